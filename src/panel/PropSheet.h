#pragma once

#include "framework/PropertySheet.h"
#include "panel/PageType.h"
#include "panel/ThisBoxTree.h"

#include <memory>
#include <span>
#include <vector>

/// The applet's sheet, for one run. Owns its pages and the one box tree that the Contents and Test pages share, and
/// carries out the commands of the tree's menus.
class CPropSheet : public CPropertySheet
{
public:
    explicit CPropSheet(HWND parent);
    ~CPropSheet() override;

    /// Makes those of the pages that are in the mask; false if that is none.
    [[nodiscard]] bool AddPages(std::span<const PageType> pageTypes, PageBits mask);
    void RemovePages();

    /// False if the sheet has no such page; it then starts on its first.
    bool SelectStartPage(PageBits bit);

    CThisBoxTree& GetBoxTree() { return m_tree; }

    /// Brings the tree up to date, puts it in the place of the page's own IDC_BOX_TREE, and from then on raises its
    /// events to the page.
    void AttachBoxTree(CPropPage& page, CThisBoxTree::Events events);

    /// Sets and clears selection flags of the boxes at and below the tree's selected node.
    void MarkSelectedBoxes(BoxSelection set, BoxSelection clear);

protected:
    bool OnInitDialog() override;
    void OnActivateApp(bool active) override;
    void OnSysCommand(UINT id) override;
    bool OnCommand(const Command& command) override;
    void OnUpdateCommand(CCmdUI& item) override;

private:
    struct Page
    {
        PageBits bit;
        std::unique_ptr<CPropPage> page;
    };

    // The tree's menus are only at hand on the page that hosts it.
    void OnReadBoxes() { m_tree.AskForScan(ScanRange::Local); }
    void OnFindServers() { m_tree.AskForScan(ScanRange::Network); }
    void OnProperties();
    void OnUpdateProperties(CCmdUI& item);
    void OnContextHelp();

    std::vector<Page> m_ownedPages;
    CThisBoxTree m_tree;
};
