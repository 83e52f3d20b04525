#include "panel/ThisBoxTree.h"

#include "support/Driver.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

/// "PORT" for a placeholder, else "PORT KIND-SERIAL".
std::string Describe(CThisBox& box)
{
    const std::string port = box.GetThisPort().GetName();
    return box.IsPlaceholder() ? port : port + " " + box.GetSerialText();
}

/// A tree on a window of its own, filled from the simulator, that writes down the events it raises.
class BoxTreeEvents : public testing::Test
{
protected:
    BoxTreeEvents()
    {
        ::InitCommonControls();
        parent.SubclassWindow(::CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 100, 50, 300, 300,
                                              nullptr, nullptr, nullptr, nullptr));
        tree.SubclassWindow(::CreateWindowA(WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 300, 300,
                                            parent, nullptr, nullptr, nullptr));
        tree.Fill(ScanRange::Local);
        tree.SetEvents({
            .boxChosen = [this](CThisBox* box) { heard.push_back(box ? Describe(*box) : "none"); },
            .scanAsked =
                [this](ScanRange range) {
                    heard.push_back(range == ScanRange::Network ? "scan network" : "scan local");
                },
            .menuAsked = [this](CMenu&, POINT) { heard.emplace_back("menu"); },
        });
    }

    ~BoxTreeEvents() override { parent.DestroyWindow(); }

    test::Window Tree() const { return test::Window(tree); }

    test::Simulator simulator{"port LPT1\n box 3-1\n box 3-2\nport COM1\n"};
    CDlgShowScan scanDialog;
    ThisApiInfo apiInfo;
    ThisSettings settings;
    ThisBoxTable table{scanDialog, apiInfo, settings, {}};
    CWnd parent;
    CThisBoxTree tree{table};
    std::vector<std::string> heard;
};

TEST_F(BoxTreeEvents, TellTheFirstBoxAtTheNodeThatTheUserSelects)
{
    Tree().Select("3-2");
    Tree().Select("LPT1");
    Tree().Select("COM1");
    Tree().Select("My Computer");
    EXPECT_THAT(heard, ElementsAre("LPT1 3-2", "LPT1 3-1", "COM1", "none"));
}

TEST_F(BoxTreeEvents, AreNotRaisedForANodeThatThePageSelects)
{
    tree.SelectShownNode(table.FirstBox()->Next()->GetTreeItem());
    test::Settle();
    EXPECT_THAT(Tree().Selection(), ElementsAre("3-2"));
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(BoxTreeEvents, AskForTheMenuOfANodeThatHasOne)
{
    Tree().RightClick("My Computer");
    Tree().RightClick("3-2");
    EXPECT_THAT(heard, ElementsAre("none", "menu", "LPT1 3-2"));
}

TEST_F(BoxTreeEvents, AskForAScanOnceWhenTheNetworkIsOpenedOrAMenuWantsOne)
{
    Tree().DoubleClick("Network");
    EXPECT_THAT(heard, ElementsAre("none", "scan local"));

    heard.clear();
    const test::HeldKey shift(VK_SHIFT);
    Tree().DoubleClick("Network");
    tree.AskForScan(ScanRange::Local);
    EXPECT_THAT(heard, ElementsAre("scan network", "scan local"));
}

} // namespace
