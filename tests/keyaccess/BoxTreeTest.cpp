#include "keyaccess/BoxTree.h"

#include "framework/UniqueHandle.h"
#include "support/Items.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using test::ReadNodeText;
using testing::ElementsAre;
using testing::IsEmpty;
using zks::NodeType;

namespace
{

/// Writes down what an owner of the tree hears.
class ListeningTree : public zks::BoxTree
{
public:
    std::vector<std::string> TakeHeard() { return std::exchange(m_heard, {}); }

    bool refusesToExpand = false;

protected:
    void OnSelChanged(HTREEITEM item) override { Hear("select", item); }
    void OnRightClick(HTREEITEM item, POINT cursor) override { Hear("right", item, cursor); }
    void OnDoubleClick(HTREEITEM item, POINT cursor) override { Hear("double", item, cursor); }
    bool OnItemExpanding(HTREEITEM) override { return refusesToExpand; }
    void OnBeginDrag(HTREEITEM item) override { Hear("drag", item); }
    void OnDeleteItem(HTREEITEM item) override { Hear("delete", item); }
    bool HasChildren(HTREEITEM item) const override { return GetNodeType(item) == NodeType::Network; }

    void OnDrop(HTREEITEM item, WindowRef target, POINT point) override
    {
        Hear(target.GetSafeHwnd() == GetSafeHwnd() ? "drop" : "drop elsewhere", item, point);
    }

private:
    void Hear(const std::string& what, HTREEITEM item) { m_heard.push_back(what + ' ' + ReadNodeText(*this, item)); }

    void Hear(const std::string& what, HTREEITEM item, POINT point)
    {
        Hear(what, item);
        m_heard.back() += Printf(" %ld,%ld", point.x, point.y);
    }

    std::vector<std::string> m_heard;
};

class BoxTree : public testing::Test
{
protected:
    BoxTree()
    {
        ::InitCommonControls();
        m_parent.SubclassWindow(::CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 100, 50, 300, 300,
                                                nullptr, nullptr, nullptr, nullptr));
        m_tree.SubclassWindow(NewControl());
        m_desktop = m_tree.InsertItem(NodeType::Desktop);
        m_myComputer = m_tree.InsertItem(NodeType::MyComputer, "", m_desktop);
        m_network = m_tree.InsertItem(NodeType::Network, "", m_desktop);
        m_port = m_tree.InsertItem(NodeType::Port, "USB", m_myComputer);
        m_tree.InsertItem(NodeType::UsbBox, "9-1", m_port);
        m_tree.InsertItem(NodeType::UsbBox, "9-2", m_port);
        for (HTREEITEM item : {m_desktop, m_myComputer, m_port})
            m_tree.ExpandItem(item);
    }

    ~BoxTree() override { m_parent.DestroyWindow(); }

    HWND NewControl() const
    {
        return ::CreateWindowA(WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 300, 300, m_parent,
                               nullptr, nullptr, nullptr);
    }

    int ChildrenOf(HTREEITEM item) const
    {
        TVITEMA fields{.mask = TVIF_CHILDREN, .hItem = item};
        m_tree.SendMessage(TVM_GETITEMA, 0, &fields);
        return fields.cChildren;
    }

    POINT PointOn(HTREEITEM item) const
    {
        union {
            HTREEITEM item;
            RECT label;
        } query{item};
        m_tree.SendMessage(TVM_GETITEMRECT, true, &query);
        return {query.label.left + 2, query.label.top + 2};
    }

    HTREEITEM DropTarget() const
    {
        return reinterpret_cast<HTREEITEM>(m_tree.SendMessage(TVM_GETNEXTITEM, TVGN_DROPHILITE));
    }

    static HIMAGELIST PicturesOf(HWND tree)
    {
        return reinterpret_cast<HIMAGELIST>(WindowRef(tree).SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL));
    }

    /// Moves the cursor to a point of the tree and plays the mouse messages there.
    void Mouse(POINT point, std::initializer_list<UINT> messages)
    {
        const POINT onScreen = m_tree.ClientToScreen(point);
        ::SetCursorPos(onScreen.x, onScreen.y);
        for (const UINT message : messages)
            m_tree.PostMessage(message, 0, MAKELPARAM(point.x, point.y));
        for (MSG message; ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            ::DispatchMessageA(&message);
    }

    static std::string At(const char* what, POINT point) { return Printf("%s %ld,%ld", what, point.x, point.y); }

    CWnd m_parent;
    ListeningTree m_tree;
    HTREEITEM m_desktop, m_myComputer, m_network, m_port;
};

} // namespace

TEST_F(BoxTree, NamesTheFixedNodesAndGivesParentsAButton)
{
    EXPECT_EQ(ReadNodeText(m_tree, m_desktop), "Desktop");
    EXPECT_EQ(ReadNodeText(m_tree, m_myComputer), "My Computer");
    EXPECT_EQ(ReadNodeText(m_tree, m_network), "Network");
    EXPECT_EQ(ReadNodeText(m_tree, m_tree.InsertItem(NodeType::Network, "LAN")), "LAN");
    EXPECT_EQ(ChildrenOf(m_network), 0);

    const HTREEITEM nameless = m_tree.InsertItem(NodeType::Computer, "", m_network);
    EXPECT_EQ(ReadNodeText(m_tree, nameless), "");
    EXPECT_EQ(m_tree.GetNodeType(nameless), NodeType::Computer);
    EXPECT_EQ(ChildrenOf(m_network), 1);
}

TEST_F(BoxTree, MarksTheParentAtEveryInsertionBelowIt)
{
    // Wine's tree keeps the count on its own, so only the messages show what the tree is told.
    static HWND watched = nullptr;
    static std::vector<HTREEITEM> marked;
    watched = m_tree.GetSafeHwnd();
    marked.clear();
    const auto watch = [](int code, WPARAM sent, LPARAM message) -> LRESULT {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(message);
        if (call.hwnd == watched && call.message == TVM_SETITEMA)
        {
            const auto& fields = *reinterpret_cast<const TVITEMA*>(call.lParam);
            if ((fields.mask & TVIF_CHILDREN) && fields.cChildren == 1)
                marked.push_back(fields.hItem);
        }
        return ::CallNextHookEx(nullptr, code, sent, message);
    };
    const UniqueHandle<HHOOK, ::UnhookWindowsHookEx> hook(
        ::SetWindowsHookExA(WH_CALLWNDPROC, watch, nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(hook);

    m_tree.InsertItem(NodeType::Computer, "atlas", m_network);
    m_tree.InsertItem(NodeType::Computer, "borea", m_network);
    m_tree.InsertItem(NodeType::Group, "other");
    m_tree.InsertItem(NodeType::Port, "COM1", m_myComputer);
    m_tree.InsertItem(NodeType::Computer, "cetus", m_network);
    EXPECT_THAT(marked, ElementsAre(m_network, m_network, m_myComputer, m_network));
}

TEST_F(BoxTree, KeepsTheDataOfAnItem)
{
    ASSERT_TRUE(m_tree.SetItemData(m_port, 0x12345678));
    EXPECT_EQ(m_tree.GetItemData(m_port), 0x12345678);
    TVITEMA fields{.mask = TVIF_PARAM, .hItem = m_port};
    m_tree.SendMessage(TVM_GETITEMA, 0, &fields);
    EXPECT_EQ(fields.lParam, 0x12345678);
    EXPECT_EQ(m_tree.GetItemData(m_network), 0);
}

TEST_F(BoxTree, LendsItsPicturesOnlyWhileItLivesAndCanServeAnotherWindow)
{
    m_tree.DestroyWindow();
    m_tree.SubclassWindow(NewControl());
    EXPECT_EQ(::ImageList_GetImageCount(PicturesOf(m_tree)), 11);
    EXPECT_TRUE(m_tree.GetStyle() & TVS_DISABLEDRAGDROP);

    const HWND survivor = NewControl();
    zks::BoxTree().SubclassWindow(survivor);
    EXPECT_EQ(PicturesOf(survivor), nullptr);
}

TEST_F(BoxTree, AnnouncesChildrenBeforeTheirParentAndKeepsFurtherRoots)
{
    const HTREEITEM secondRoot = m_tree.InsertItem(NodeType::Group, "other");
    m_tree.DeleteAllItems();
    EXPECT_THAT(m_tree.TakeHeard(), ElementsAre("delete 9-1", "delete 9-2", "delete USB", "delete My Computer",
                                                "delete Network", "delete Desktop"));
    EXPECT_EQ(m_tree.GetRootItem(), secondRoot);

    m_tree.DeleteAllItems();
    m_tree.DeleteAllItems();
    EXPECT_THAT(m_tree.TakeHeard(), ElementsAre("delete other"));
}

TEST_F(BoxTree, CollapsingWithResetDeletesJustTheChildren)
{
    ASSERT_TRUE(m_tree.IsExpanded(m_port));
    m_tree.ExpandItem(m_port, TVE_COLLAPSERESET);
    EXPECT_THAT(m_tree.TakeHeard(), ElementsAre("delete 9-1", "delete 9-2"));
    EXPECT_FALSE(m_tree.IsExpanded(m_port));
    EXPECT_EQ(m_tree.GetChildItem(m_port), nullptr);
    EXPECT_EQ(m_tree.GetChildItem(m_myComputer), m_port);
}

TEST_F(BoxTree, AsksItsOwnerAboutExpandingAndChildren)
{
    for (HTREEITEM item : {m_network, m_port})
    {
        TVITEMA fields{.mask = TVIF_CHILDREN, .hItem = item, .cChildren = I_CHILDRENCALLBACK};
        m_tree.SendMessage(TVM_SETITEMA, 0, &fields);
    }
    EXPECT_EQ(ChildrenOf(m_network), 1);
    EXPECT_EQ(ChildrenOf(m_port), 0);

    m_tree.InsertItem(NodeType::Computer, "atlas", m_network);
    m_tree.refusesToExpand = true;
    m_tree.ExpandItem(m_network);
    EXPECT_FALSE(m_tree.IsExpanded(m_network));
}

TEST_F(BoxTree, ReportsSelectionsAndClicksOnItemsButNotOnEmptySpace)
{
    m_tree.SelectItem(m_network);
    EXPECT_THAT(m_tree.TakeHeard(), ElementsAre("select Network"));

    const POINT onNetwork = PointOn(m_network);
    const POINT onScreen = m_tree.ClientToScreen(onNetwork);
    Mouse(onNetwork, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    EXPECT_THAT(m_tree.TakeHeard(), ElementsAre(At("right Network", onScreen), At("double Network", onScreen)));

    Mouse({150, 280}, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    EXPECT_THAT(m_tree.TakeHeard(), IsEmpty());
}

TEST_F(BoxTree, ADragHighlightsItsTargetAndEndsWithTheDrop)
{
    m_tree.SelectItem(m_port);
    NMTREEVIEWA start{.hdr = {m_tree, 0, TVN_BEGINDRAGA}, .itemNew = {.hItem = m_port}, .ptDrag = PointOn(m_port)};
    m_parent.SendMessage(WM_NOTIFY, 0, &start);
    const POINT target = PointOn(m_network);
    Mouse(target, {WM_MOUSEMOVE});
    EXPECT_EQ(::GetCapture(), m_tree.GetSafeHwnd());
    EXPECT_EQ(DropTarget(), m_network);

    Mouse(target, {WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONUP});
    EXPECT_THAT(m_tree.TakeHeard(), ElementsAre("select USB", "drag USB", At("drop USB", target)));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(DropTarget(), nullptr);
}

TEST(BoxNodeType, ABoxLooksLikeTheKindOfItsPort)
{
    const std::pair<int, NodeType> cases[] = {
        {-1, NodeType::ParallelBox}, {31, NodeType::ParallelBox}, {32, NodeType::PcCardBox},
        {39, NodeType::PcCardBox},   {40, NodeType::SerialBox},   {47, NodeType::SerialBox},
        {48, NodeType::UsbBox},      {55, NodeType::UsbBox},      {56, NodeType::ParallelBox}};
    for (const auto& [port, type] : cases)
        EXPECT_EQ(zks::BoxNodeType(port), type) << port;
}
