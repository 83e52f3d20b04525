/*
 * Draws a box view in layers: background, shadow, body, sunken face, then the entry lines and a
 * footer. The painter takes a digit width and a line height from the dialog's font once, when it
 * is made, and Measure combines them with a client size into the positions that drawing and hit
 * testing share. The drawing helpers set colours through the DC pen, so they work only after Paint
 * has selected it.
 */
#include "panel/BoxPainter.h"

#include "base/DateTime.h"
#include "ui/UfxCtl3d.h"
#include "ui/UfxWindow.h"

#include <algorithm>
#include <array>

namespace
{

constexpr const char* kSymbolFace = "WINGDINGS";
constexpr int kFaceLines = 12;
// Of these 4 pixels, kCellGap leaves 2 between cells and a cell's border takes 2: text 16 high
// gives lines of 20, cells of 18 and 16 inside the border.
constexpr int kLineSpacing = 4;
constexpr int kCellGap = 2;

struct Ratio
{
    int numerator;
    int denominator;
};

constexpr Ratio kOutlinePerFace{6, 5};
constexpr Ratio kShadowPerDigit{2, 3};
constexpr Ratio kConnectorGapPerDigit{1, 4};

// A body with two lugs on each side.
constexpr SIZE kOutlineSpace{4400, 6300};
// clang-format off
constexpr std::array<POINT, 20> kOutline{{
    {0, 500},     {200, 500},   {200, 0},     {4200, 0},    {4200, 500},
    {4400, 500},  {4400, 1300}, {4200, 1300}, {4200, 5000}, {4400, 5000},
    {4400, 5800}, {4200, 5800}, {4200, 6300}, {200, 6300},  {200, 5800},
    {0, 5800},    {0, 5000},    {200, 5000},  {200, 1300},  {0, 1300},
}};
// clang-format on

constexpr std::array<WORD, 8> kBodyPattern{0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55};

enum class Relief
{
    Raised,
    Sunken,
};

// MulDiv rounds to the nearest pixel instead of cutting off: a digit 7 wide gives a shadow of 14 /
// 3, so 5, and a connector gap of 7 / 4, so 2.
int Scale(int length, Ratio ratio)
{
    return ::MulDiv(length, ratio.numerator, ratio.denominator);
}

// A size larger than the area sticks out on both sides: 120 in an area from 0 to 100 starts at
// -10.
RECT Centered(SIZE size, const RECT& area)
{
    const LONG left = area.left + (area.right - area.left - size.cx) / 2;
    const LONG top = area.top + (area.bottom - area.top - size.cy) / 2;
    return {left, top, left + size.cx, top + size.cy};
}

RECT Shrunk(RECT rect)
{
    ::InflateRect(&rect, -1, -1);
    return rect;
}

CString SelectedFace(const CDC& dc)
{
    std::array<char, LF_FACESIZE> face{};
    ::GetTextFaceA(dc, face.size(), face.data());
    return face.data();
}

UniqueFont MakeFont(LONG height, const CString& face)
{
    // A positive height means the whole cell, as GetTextExtent measures it; a negative one would
    // mean the characters without their internal leading.
    LOGFONTA description{.lfHeight = height, .lfWeight = FW_NORMAL, .lfCharSet = DEFAULT_CHARSET};
    CopyTruncated(description.lfFaceName, face);
    return UniqueFont(::CreateFontIndirectA(&description));
}

UniqueFont MakeSymbolFont(LONG height)
{
    UniqueFont font = MakeFont(height, kSymbolFace);
    // Declared after the font, so that the DC goes first: a font must not be deleted while a DC
    // has it selected.
    CClientDC screen(nullptr);
    screen.SelectObject(font.Get());

    // For a face that it does not have, the system silently takes another.
    return EqualsNoCase(SelectedFace(screen), kSymbolFace) ? std::move(font) : UniqueFont();
}

// On a screen with few colours the shadow may come out as the face colour.
COLORREF ShadowColor(const CDC& dc)
{
    const COLORREF shadow = ::GetNearestColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    return shadow == ::GetNearestColor(dc, ::GetSysColor(COLOR_BTNFACE)) ? InvertColor(shadow) : shadow;
}

void DrawPath(CDC& dc, COLORREF color, std::initializer_list<POINT> points)
{
    ::SetDCPenColor(dc, color);
    ::Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

// Polyline leaves out its last point, so the two paths meet without overlap. In a rectangle from 0
// to 10 the first runs from (0, 8) over (0, 0) to (8, 0), the second from (9, 0) over (9, 9) to
// (0, 9).
void Draw3dFrame(CDC& dc, const RECT& rect, Relief relief)
{
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ShadowColor(dc);
    const auto [left, top, right, bottom] = rect;
    DrawPath(dc, relief == Relief::Raised ? light : dark, {{left, bottom - 2}, {left, top}, {right - 1, top}});
    DrawPath(dc, relief == Relief::Raised ? dark : light,
             {{right - 1, top}, {right - 1, bottom - 1}, {left - 1, bottom - 1}});
}

void DrawPanel(CDC& dc, const RECT& rect, Relief relief)
{
    dc.FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    Draw3dFrame(dc, rect, relief);
    Draw3dFrame(dc, Shrunk(rect), relief);
}

void DrawOutline(CDC& dc, const RECT& rect, HBRUSH brush, COLORREF edge)
{
    // A copy, mapped in place from the outline's own space to pixels. In a rectangle 440 wide, x
    // 200 lands 20 pixels from the left.
    auto points = kOutline;
    for (POINT& point : points)
    {
        point = {rect.left + ::MulDiv(point.x, rect.right - rect.left, kOutlineSpace.cx),
                 rect.top + ::MulDiv(point.y, rect.bottom - rect.top, kOutlineSpace.cy)};
    }
    dc.SelectObject(brush);
    ::SetDCPenColor(dc, edge);
    ::Polygon(dc, points.data(), points.size());
}

// A bracket that joins an entry's line to the line of its limit, which begins at `top`.
void DrawConnector(CDC& dc, const BoxMetrics& metrics, int top)
{
    const int spine = metrics.X(kNumberColumn) + Scale(metrics.digitWidth, kConnectorGapPerDigit);
    const int cell = metrics.X(kSymbolColumn);
    const int from = top - metrics.lineHeight;
    // The last pixel row of the limit's cell. As Polyline omits the end point, the lower arm stops
    // at cell - 2, like the upper one.
    const int to = top + metrics.CellHeight() - 1;
    DrawPath(dc, ::GetSysColor(COLOR_BTNTEXT), {{cell - 2, from}, {spine, from}, {spine, to}, {cell - 1, to}});
}

/// How far a field's text ends before its right column; none if it is centred.
std::optional<int> RightMargin(FieldKind kind, int digitWidth)
{
    // clang-format off
    switch (kind)
    {
    case FieldKind::Number:    return 0;
    case FieldKind::Caption:   return digitWidth / 2;
    case FieldKind::Value:     return digitWidth / 2 + 2;
    case FieldKind::WideValue: return 2;
    case FieldKind::FullValue: return 1;
    default:                   return std::nullopt;
    }
    // clang-format on
}

} // namespace

BoxMetrics::BoxMetrics(SIZE clientSize, int digit, int line)
    : digitWidth(digit), lineHeight(line), client{0, 0, clientSize.cx, clientSize.cy}
{
    // The body is a fifth larger than the face in each direction: a face 240 high gets an outline
    // of 288, which leaves 24 above and below.
    const auto withRim = [](int length) { return Scale(length, kOutlinePerFace); };
    const SIZE faceSize{kFaceColumns * digitWidth, kFaceLines * lineHeight};
    outline = Centered({withRim(faceSize.cx), withRim(faceSize.cy)}, client);
    face = Centered(faceSize, outline);
}

int BoxMetrics::FooterTop() const
{
    return LineTop(kBoxLines) + lineHeight / 4;
}

int BoxMetrics::CellHeight() const
{
    return lineHeight - kCellGap;
}

RECT BoxMetrics::FocusMark(int line) const
{
    return {face.left + digitWidth / 2, LineTop(line), X(kNumberColumn) + 1, LineTop(line) + CellHeight()};
}

std::optional<int> BoxMetrics::LineAt(POINT point) const
{
    const RECT lines{FocusMark(0).left, LineTop(0), X(kEndColumn), LineTop(kBoxLines)};
    return ::PtInRect(&lines, point) ? std::optional((point.y - lines.top) / lineHeight) : std::nullopt;
}

// The order of the members makes the pattern before the brush that needs it. With one bit per
// pixel, the brush takes the DC's text and background colours when it paints.
BoxPainter::BoxPainter(HFONT dialogFont)
    : m_pattern(::CreateBitmap(kBodyPattern.size(), kBodyPattern.size(), 1, 1, kBodyPattern.data())),
      m_bodyBrush(::CreatePatternBrush(m_pattern.Get()))
{
    CClientDC screen(nullptr);
    screen.SelectObject(dialogFont);
    const LONG height = screen.GetTextExtent("0").cy;
    m_textFont = MakeFont(height, SelectedFace(screen));
    m_symbolFont = MakeSymbolFont(height);

    screen.SelectObject(m_textFont.Get());
    m_lineHeight = screen.GetTextExtent("0").cy + kLineSpacing;
    for (char digit = '0'; digit <= '9'; ++digit)
        m_digitWidth = std::max<int>(m_digitWidth, screen.GetTextExtent({&digit, 1}).cx);
}

void BoxPainter::Paint(CDC& dc, const BoxMetrics& metrics, const BoxSnapshot& box, bool hideCodes) const
{
    dc.SelectObject(::GetStockObject(DC_PEN));
    DrawBackground(dc, metrics);

    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    ::SetBkMode(dc, TRANSPARENT);
    const FaceOptions options{hideCodes, static_cast<bool>(m_symbolFont), dxs::DateTime().EnsureSystemTime().wYear};
    int index = 0;
    for (const FaceLine& line : DescribeEntries(box.rows, options))
        DrawLine(dc, metrics, line, metrics.LineTop(index++));
    DrawLine(dc, metrics, DescribeFooter(box, options), metrics.FooterTop());
}

// Each layer covers part of the one before, so the order must stay: background, shadow, body,
// face.
void BoxPainter::DrawBackground(CDC& dc, const BoxMetrics& metrics) const
{
    if (UfxHas3dLook())
        DrawPanel(dc, metrics.client, Relief::Raised);
    else
        dc.FillSolidRect(metrics.client, ::GetSysColor(COLOR_WINDOW));

    const int depth = Scale(metrics.digitWidth, kShadowPerDigit);
    const SIZE scale = UfxGetScreenScale().value_or(SIZE{1, 1});
    RECT shadow = metrics.outline;
    ::OffsetRect(&shadow, depth, ::MulDiv(depth, scale.cy, scale.cx));
    DrawOutline(dc, shadow, ::GetSysColorBrush(COLOR_BTNSHADOW), ShadowColor(dc));
    DrawOutline(dc, metrics.outline, m_bodyBrush.Get(), ::GetSysColor(COLOR_BTNTEXT));
    DrawPanel(dc, metrics.face, Relief::Sunken);
}

void BoxPainter::DrawLine(CDC& dc, const BoxMetrics& metrics, const FaceLine& line, int top) const
{
    if (line.continuesEntry)
        DrawConnector(dc, metrics, top);
    for (const FaceField& field : line.fields)
        DrawField(dc, metrics, field, top);
}

void BoxPainter::DrawField(CDC& dc, const BoxMetrics& metrics, const FaceField& field, int top) const
{
    const RECT cell{metrics.X(field.left), top, metrics.X(field.right), top + metrics.CellHeight()};
    // A field whose columns coincide is only an anchor for text: it gets no frame and is not
    // clipped, as its cell has no width.
    const bool framed = field.left != field.right;
    if (framed)
        Draw3dFrame(dc, cell, Relief::Sunken);

    const bool isSymbol = field.kind == FieldKind::Symbol || field.kind == FieldKind::Marker;
    dc.SelectObject(isSymbol && m_symbolFont ? m_symbolFont.Get() : m_textFont.Get());

    const RECT inside = Shrunk(cell);
    const SIZE size = dc.GetTextExtent(field.text);
    const std::optional<int> margin = RightMargin(field.kind, metrics.digitWidth);
    // Text too wide for a right-aligned cell loses its beginning, not its end. Otherwise, with the
    // right column at 100, a margin of 3 and text 20 wide, it starts at 77.
    const int x = margin ? cell.right - *margin - size.cx : Centered(size, cell).left;
    ::ExtTextOutA(dc, x, inside.top, framed ? ETO_CLIPPED : 0, &inside, field.text.data(),
                  static_cast<UINT>(field.text.size()), nullptr);
}
