#include "network/ListBoxZkLan.h"

#include "framework/Resources.h"
#include "framework/UniqueHandle.h"
#include "resources/ErrorIds.h"
#include "resources/NetworkIds.h"
#include "support/Errors.h"
#include "support/NetworkSettings.h"

namespace
{

using test::kUserSearchList;
using test::Values;

TEST(ListBoxZkLan, PassesOnAFailedWriteAndStaysModified)
{
    const UniqueHandle<HWND, ::DestroyWindow> page{::CreateWindowExA(
        0, WC_DIALOG, "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, AfxGetInstanceHandle(), nullptr)};
    for (const auto& [windowClass, id] : {std::pair{"LISTBOX", IDC_SEARCH_LIST}, std::pair{"EDIT", IDC_SEARCH_NAME}})
        ::CreateWindowExA(0, windowClass, "", WS_CHILD, 0, 0, 200, 20, page.Get(),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    kUserSearchList.Set("Server1", "a");

    // The registry refuses a value whose name is that long, after the list itself has been written.
    bool isRefused = true;
    ThisSettings settings;
    CListBoxZkLan list(settings, [&](ThisSettings& store, SettingsScope scope, const Rows& servers) {
        SaveSearchList(store, scope, servers);
        if (isRefused)
            store.Select(zks::setting::kServerList, scope)->WriteString(CString(20000, 'x'), "refused");
    });
    list.SubclassDlgItem(IDC_SEARCH_LIST, page.Get());
    list.Load();
    WindowRef(page.Get()).SetDlgItemText(IDC_SEARCH_NAME, "b");
    list.HandleCommand({IDC_SEARCH_ADD});

    EXPECT_THAT([&] { list.Save(); }, test::Raises(IDS_ERR_REG_ACCESS));
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(kUserSearchList.Dump(), (Values{{"Server1", "a"}, {"Server2", "b"}}));

    // What is stored meanwhile is written over by the next save.
    kUserSearchList.Set("Server2", "other");
    isRefused = false;
    list.Save();
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(kUserSearchList.Dump(), (Values{{"Server1", "a"}, {"Server2", "b"}}));
}

} // namespace
