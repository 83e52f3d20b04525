#include "bench/PlainSheet.h"

#include "framework/WindowRef.h"
#include "keyaccess/ZkApi.h"
#include "panel/BoxPainter.h"
#include "resources/BoxTreeIds.h"
#include "resources/InstallIds.h"
#include "resources/NetworkIds.h"
#include "resources/PanelIds.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace zks::api;

constexpr int kPictureCount = 11;
constexpr int kPictureSize = 16;

// The box view's class, as the resource compiler stores it in the template, and the floor's of the same length, so that
// the template keeps its layout.
constexpr std::wstring_view kBoxViewClass = L"DAXOBOX";
constexpr char kFloorViewClass[] = "FloorBx";
static_assert(std::size(kFloorViewClass) == kBoxViewClass.size() + 1);

HMODULE g_applet = nullptr;
std::vector<Handle> g_servers;
/// Lives as long as the Contents page, as the applet's lives as long as its sheet.
std::optional<BoxPainter> g_painter;

/// Paints what the applet's view shows while it has no box, through the same painter and off screen as it does.
LRESULT CALLBACK FloorViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message != WM_PAINT || !g_painter)
        return ::DefWindowProcA(window, message, wParam, lParam);

    const CPaintDC screen(window);
    RECT client{};
    ::GetClientRect(window, &client);
    const UniqueBitmap picture(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    CMemoryDC dc(screen, picture.Get());
    g_painter->Paint(dc, g_painter->Measure({client.right, client.bottom}), BoxSnapshot(), false);
    ::BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    return 0;
}

/// The applet's Contents page with the floor's view in place of its box view, which the applet makes only while its own
/// sheet is open. Empty if the template holds no box view.
std::vector<std::uint8_t> ContentsTemplate()
{
    static const bool registered = [] {
        const WNDCLASSA floorView = {.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW,
                                     .lpfnWndProc = FloorViewProc,
                                     .hInstance = ::GetModuleHandleA(nullptr),
                                     .lpszClassName = kFloorViewClass};
        return ::RegisterClassA(&floorView) != 0;
    }();

    const HRSRC resource = ::FindResourceA(g_applet, MAKEINTRESOURCEA(IDD_CONTENTS), RT_DIALOG);
    const auto* const begin = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(g_applet, resource)));
    std::vector<std::uint8_t> bytes(begin, begin + ::SizeofResource(g_applet, resource));

    // Class names are UTF-16, and the case of their letters does not count.
    std::span<const std::uint8_t> name(reinterpret_cast<const std::uint8_t*>(kBoxViewClass.data()),
                                       kBoxViewClass.size() * sizeof(wchar_t));
    const auto alike = [](std::uint8_t left, std::uint8_t right) { return std::toupper(left) == right; };
    const auto found = std::ranges::search(bytes, name, alike);
    if (!registered || found.empty())
        return {};
    for (std::size_t index = 0; index < kBoxViewClass.size(); ++index)
        found[index * sizeof(wchar_t)] = static_cast<std::uint8_t>(kFloorViewClass[index]);
    return bytes;
}

template <Ordinal kOrdinal, typename Function>
Function* Api()
{
    static auto* const function = FindExport<Function>(::LoadLibraryA("ZiDud64.dll"), MAKEINTRESOURCEA(kOrdinal));
    return function;
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, CString text)
{
    TVINSERTSTRUCTA item = {.hParent = parent, .hInsertAfter = TVI_LAST};
    item.item = {.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, .pszText = text.data()};
    return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

template <typename Fetch>
std::vector<CString> FetchNames(Fetch fetch)
{
    CString list(fetch(nullptr, 0), '\0');
    fetch(list.data(), list.size());
    const auto names = Split(list.c_str(), '|');
    return {names.begin(), names.end()};
}

struct Scan
{
    HWND tree;
    HWND progress;
    HTREEITEM firstBox = nullptr;

    void Show(const CString& computer, const CString& port, const CString& box) const
    {
        ::SetDlgItemTextA(progress, IDC_SCAN_PROGRESS,
                          Printf("System: %s\nPort: %s\nDAXO-BOX: %s", computer, port, box).c_str());
    }

    void Port(Handle system, const CString& computer, const CString& name, HTREEITEM parent)
    {
        constexpr std::size_t kMostBoxes = 64;

        const PortArgument port = PortByName(name.c_str());
        PortNumberRecord number;
        Api<Ordinal::QueryPort2, QueryPort2Function>()(system, PortQuery::NumberOfName, port, &number, sizeof(number));
        Show(computer, name, "...");
        struct
        {
            BoxListHeader header;
            std::array<BoxId, kMostBoxes> ids;
        } list;
        Api<Ordinal::ListPort2, ListPort2Function>()(system, PortListing::ByName, port, &list, sizeof(list));

        const HTREEITEM node = Insert(tree, parent, name);
        for (int index = 0; index < list.header.count; ++index)
        {
            Show(computer, name, std::to_string(index + 1));
            const BoxId& id = list.ids[index];
            EntryBlock entries;
            BoxHeader header;
            Api<Ordinal::ListBox2, ListBox2Function>()(system, BoxListing::Entries, port, &id, &entries,
                                                       sizeof(entries));
            Api<Ordinal::ListBox2, ListBox2Function>()(system, BoxListing::Header, port, &id, &header, sizeof(header));
            const HTREEITEM box = Insert(tree, node, Printf("%u-%u", id.kind, id.serial));
            firstBox = firstBox ? firstBox : box;
        }
    }

    void Computer(Handle system, const CString& name, HTREEITEM node)
    {
        Api<Ordinal::GetVersion2, GetVersion2Function>()(system);
        Show(name, "...", "...");
        const auto fetch = [&](char* buffer, std::uint32_t size) {
            return Api<Ordinal::EnumPorts2, EnumPorts2Function>()(system, kNoSubCode, buffer, size);
        };
        for (const CString& port : FetchNames(fetch))
            Port(system, name, port, node);
    }

    void Servers(HTREEITEM network)
    {
        const auto fetch = [](char* buffer, std::uint32_t size) {
            return Api<Ordinal::EnumServers2, EnumServers2Function>()(ServerListing::Names, buffer, size);
        };
        for (const CString& name : FetchNames(fetch))
        {
            const AccessRecord record = {.clientName = "bench", .server = name.c_str()};
            g_servers.push_back(Api<Ordinal::Access2, Access2Function>()(AccessMode::Server, &record));
            Computer(g_servers.back(), name, Insert(tree, network, name));
        }
        WindowRef(tree).SendMessage(TVM_EXPAND, TVE_EXPAND, network);
    }
};

void ReleaseServers()
{
    for (const Handle server : std::exchange(g_servers, {}))
        Api<Ordinal::Release2, Release2Function>()(server);
}

void Rescan(HWND page, bool withServers)
{
    Scan scan = {::GetDlgItem(page, IDC_BOX_TREE),
                 ::CreateDialogParamA(g_applet, MAKEINTRESOURCEA(IDD_SCAN), ::GetParent(page), nullptr, 0)};
    ::ShowWindow(scan.progress, SW_SHOWNOACTIVATE);
    ::UpdateWindow(scan.progress);
    ReleaseServers();
    WindowRef(scan.tree).SendMessage(TVM_DELETEITEM, 0, TVI_ROOT);

    const HTREEITEM desktop = Insert(scan.tree, TVI_ROOT, "Desktop");
    const HTREEITEM myComputer = Insert(scan.tree, desktop, "My Computer");
    const HTREEITEM network = Insert(scan.tree, desktop, "Network");
    scan.Computer(kLocalHandle, "(Local)", myComputer);
    if (withServers)
        scan.Servers(network);

    ::DestroyWindow(scan.progress);
    WindowRef(scan.tree).SendMessage(TVM_SELECTITEM, TVGN_CARET, scan.firstBox);
    ::InvalidateRect(::GetDlgItem(page, IDC_BOX_VIEW), nullptr, FALSE);
}

INT_PTR CALLBACK ContentsProc(HWND page, UINT message, WPARAM wParam, LPARAM)
{
    const WindowRef tree = WindowRef(page).GetDlgItem(IDC_BOX_TREE);
    if (message == WM_INITDIALOG)
    {
        const HIMAGELIST pictures =
            ::ImageList_Create(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, kPictureCount, 0);
        for (int index = 0; index < kPictureCount; ++index)
        {
            const HBITMAP picture = ::LoadBitmapA(g_applet, MAKEINTRESOURCEA(IDB_TREE_DESKTOP + index));
            ::ImageList_AddMasked(pictures, picture, CLR_DEFAULT);
            ::DeleteObject(picture);
        }
        tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, pictures);
        g_painter.emplace(reinterpret_cast<HFONT>(::SendMessageA(page, WM_GETFONT, 0, 0)));
        Rescan(page, false);
    }
    else if (message == WM_COMMAND && wParam == ID_FIND_SERVERS)
    {
        Rescan(page, true);
    }
    else if (message == WM_DESTROY)
    {
        ReleaseServers();
        g_painter.reset();
        ::ImageList_Destroy(reinterpret_cast<HIMAGELIST>(tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL)));
    }
    return FALSE;
}

} // namespace

void RunPlainSheet(HMODULE applet, const char* title)
{
    g_applet = applet;
    const std::vector<std::uint8_t> contents = ContentsTemplate();
    if (contents.empty())
        return;

    std::vector<PROPSHEETPAGEA> pages;
    for (const UINT id : {IDD_CONTENTS, IDD_NETWORK, IDD_INSTALL, IDD_ABOUT})
    {
        PROPSHEETPAGEA& page =
            pages.emplace_back(PROPSHEETPAGEA{.dwSize = sizeof(page), .dwFlags = PSP_HASHELP, .hInstance = applet});
        if (id == IDD_CONTENTS)
        {
            page.dwFlags |= PSP_DLGINDIRECT;
            page.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(contents.data());
            page.pfnDlgProc = ContentsProc;
        }
        else
        {
            page.pszTemplate = MAKEINTRESOURCEA(id);
        }
    }

    PROPSHEETHEADERA sheet = {.dwSize = sizeof(sheet), .dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP};
    sheet.pszCaption = title;
    sheet.nPages = pages.size();
    sheet.ppsp = pages.data();
    ::PropertySheetA(&sheet);
}
