#include "panel/BoxFace.h"

#include "base/StringBase.h"
#include "resources/BaseIds.h"
#include "resources/PanelIds.h"

#include <array>

namespace
{

using zks::BoxEntry;
using zks::EntryKind;

struct Symbol
{
    const char* glyph; ///< in the symbol font
    const char* letter;

    const char* For(const FaceOptions& options) const { return options.symbolFont ? glyph : letter; }
};

constexpr Symbol kNoSymbol{"", ""};
constexpr Symbol kMaskedSymbol{"l", "l"};
constexpr Symbol kEntrySymbol{"o", "F"};
constexpr Symbol kMasterSymbol{"y", "M"};
constexpr Symbol kDataSymbol{"1", "D"};
constexpr Symbol kHiddenSymbol{"x", "?"};
constexpr Symbol kBadSymbol{"M", "B"};
constexpr Symbol kUnknownSymbol{"L", "?"};
constexpr Symbol kCounterSymbol{"6", "C"};
constexpr Symbol kDateSymbol{"\xD6", "T"};
constexpr Symbol kOptionsMarker{"\xF3", "m"};
constexpr Symbol kIndicatorSymbol{"n", "\xB7"};
constexpr std::array<Symbol, BoxEntry::kOptionCount> kOptionSymbols{{{"4", "s"}, {"\xC2", "c"}, {"5", "d"}}};

struct Columns
{
    int left;
    int right;
};

constexpr Columns kSymbolCell{kSymbolColumn, 7};
constexpr Columns kFirstCodeCell{8, 19};
constexpr Columns kSecondCodeCell{21, kEndColumn};
constexpr Columns kSmallValueCell{8, 12};
constexpr Columns kUserDataCell{14, 26};
constexpr Columns kDayValueCell{14, 25};
constexpr Columns kDayCountCell{21, 25};
constexpr Columns kOptionsCell{27, kEndColumn};
constexpr Columns kSerialCell{8, 20};
constexpr int kFirstIndicatorColumn = 22;
constexpr int kIndicatorPitch = 3;

using Fields = std::vector<FaceField>;

FaceField Cell(FieldKind kind, Columns columns, CString text)
{
    return {kind, columns.left, columns.right, std::move(text)};
}

FaceField Value(Columns columns, CString text)
{
    return Cell(FieldKind::Value, columns, std::move(text));
}

FaceField Value(Columns columns, std::uint32_t number)
{
    return Value(columns, std::to_string(number));
}

FaceField Text(FieldKind kind, int column, CString text)
{
    return {kind, column, column, std::move(text)};
}

FaceField SeparatorAfter(Columns cell, const char* text)
{
    return Text(FieldKind::Separator, cell.right + 1, text);
}

void Append(Fields& fields, const Fields& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
}

Symbol KindSymbol(EntryKind kind)
{
    // clang-format off
    switch (kind)
    {
    case EntryKind::Empty:    return kNoSymbol;
    case EntryKind::Entry:    return kEntrySymbol;
    case EntryKind::Master:   return kMasterSymbol;
    case EntryKind::UserData: return kDataSymbol;
    case EntryKind::Hidden:   return kHiddenSymbol;
    case EntryKind::Bad:      return kBadSymbol;
    default:                  return kUnknownSymbol;
    }
    // clang-format on
}

Fields CodeCells(CString first, CString second)
{
    return {Value(kFirstCodeCell, std::move(first)), Value(kSecondCodeCell, std::move(second))};
}

Fields EntryValues(const BoxEntry& entry)
{
    switch (entry.Kind())
    {
    case EntryKind::Empty:
        return CodeCells("", "");
    case EntryKind::Entry:
    case EntryKind::Master:
        return {Value(kFirstCodeCell, entry.firstCode), SeparatorAfter(kFirstCodeCell, ":"),
                Value(kSecondCodeCell, entry.secondCode)};
    case EntryKind::UserData:
        return {Value(kSmallValueCell, entry.SmallValue()), SeparatorAfter(kSmallValueCell, "-"),
                Value(kUserDataCell, entry.value)};
    case EntryKind::Hidden:
        return CodeCells("???", "???");
    default:
        return CodeCells(Printf("0x%06X", entry.firstCode), Printf("0x%06X", entry.secondCode));
    }
}

FaceLine EntryLine(const BoxEntry& entry, const FaceOptions& options)
{
    const bool masked = options.hideCodes && !entry.IsEmpty();
    const Symbol symbol = masked ? kMaskedSymbol : KindSymbol(entry.Kind());
    Fields fields{Text(FieldKind::Number, kNumberColumn, Printf("%u:", entry.Number() + 1)),
                  Cell(FieldKind::Symbol, kSymbolCell, symbol.For(options))};
    Append(fields, masked ? CodeCells("****", "*****") : EntryValues(entry));
    return {fields};
}

FaceField DayCountCell(std::optional<std::uint16_t> days)
{
    constexpr std::uint16_t kMostDaysShown = 999;
    if (!days)
        return Value(kDayCountCell, "---");
    if (*days > kMostDaysShown)
        return Cell(FieldKind::FullValue, kDayCountCell, Printf(">%u", kMostDaysShown));
    return Value(kDayCountCell, *days);
}

Fields LimitValues(const BoxEntry& entry, const FaceOptions& options)
{
    if (entry.ExpiresByDate())
    {
        return {Cell(FieldKind::WideValue, kFirstCodeCell, FormatExpiryDate(entry.Date(), options.currentYear)),
                SeparatorAfter(kFirstCodeCell, "/"), DayCountCell(entry.DayCount())};
    }
    if (entry.ExpiresByDays())
    {
        return {Value(kSmallValueCell, entry.SmallValue()), SeparatorAfter(kSmallValueCell, "-"),
                Value(kDayValueCell, entry.value)};
    }
    return {Value(kFirstCodeCell, entry.value)};
}

Fields ExpiryOptions(const BoxEntry& entry, const FaceOptions& options)
{
    CString symbols;
    for (unsigned index = 0; index < kOptionSymbols.size(); ++index)
    {
        if (entry.HasOption(index))
            symbols += kOptionSymbols[index].For(options);
    }
    return {Text(FieldKind::Marker, kOptionsCell.left - 1, kOptionsMarker.For(options)),
            Cell(FieldKind::Symbol, kOptionsCell, symbols)};
}

Symbol LimitSymbol(const BoxEntry& entry)
{
    if (entry.ExpiresByDays())
        return kDataSymbol;
    return entry.HasLimitCounter() ? kCounterSymbol : kDateSymbol;
}

FaceLine LimitLine(const BoxEntry& entry, const FaceOptions& options)
{
    Fields fields{Cell(FieldKind::Symbol, kSymbolCell, LimitSymbol(entry).For(options))};
    Append(fields, LimitValues(entry, options));
    if (entry.Expires())
        Append(fields, ExpiryOptions(entry, options));
    return {.fields = fields, .continuesEntry = true};
}

/// One of the equally long names that make up a text of the string table.
CString NameAt(std::uint32_t namesId, std::size_t length, std::size_t index)
{
    const CString names = dxs::StringBase::FromId(namesId);
    return index < names.size() / length ? names.substr(index * length, length) : CString(length, '?');
}

} // namespace

std::vector<FaceLine> DescribeEntries(const BoxRows& rows, const FaceOptions& options)
{
    std::vector<FaceLine> lines;
    for (const BoxRow& row : rows.Rows())
    {
        lines.push_back(EntryLine(row.entry, options));
        if (row.hasLimitLine)
            lines.push_back(LimitLine(row.entry, options));
    }
    return lines;
}

FaceLine DescribeFooter(const BoxSnapshot& box, const FaceOptions& options)
{
    Fields fields{Text(FieldKind::Caption, kSerialCell.left, dxs::StringBase::FromId(IDS_SERIAL_LABEL)),
                  Value(kSerialCell, box.serial)};
    for (std::size_t index = 0; box.indicators && index < box.indicators->size(); ++index)
    {
        const int column = kFirstIndicatorColumn + kIndicatorPitch * static_cast<int>(index);
        const Symbol symbol = box.indicators->test(index) ? kIndicatorSymbol : kNoSymbol;
        fields.push_back(Text(FieldKind::Caption, column, std::to_string(index + 1)));
        fields.push_back(Cell(FieldKind::Symbol, {column, column + 1}, symbol.For(options)));
    }
    return {fields};
}

CString FormatExpiryDate(zks::api::EntryDate date, unsigned currentYear)
{
    constexpr std::size_t kMonthLength = 3;
    constexpr std::size_t kWeekdayLength = 2;
    constexpr std::size_t kYearSuffixLength = 3; // "/08"
    constexpr int kYearsPerCentury = 100;

    const CString month = NameAt(IDS_MONTH_NAMES, kMonthLength, std::size_t{date.month} - 1);
    CString text = dxs::StringBase::FromId(IDS_DATE_PATTERN, Printf("%02d", date.year % kYearsPerCentury), month,
                                           Printf("%02u", unsigned{date.day}));
    if (date.year != currentYear)
        return text;
    return NameAt(IDS_WEEKDAY_NAMES, kWeekdayLength, date.dayOfWeek) + ", " +
           text.substr(0, text.size() - kYearSuffixLength);
}
