#pragma once

// Controls that show several selected things at once. For each refresh the page calls BeginRefresh, merges the state of
// every selected thing, then their captions and values, and ends with UpdateState.

#include "framework/Controls.h"
#include "install/ports/PortControl.h"

#include <optional>
#include <vector>

enum class Refresh
{
    Full,   ///< Other things are selected.
    Values, ///< The user has changed a value of the same things.
};

/// One value out of several, which may disagree.
template <typename T>
class Merged
{
public:
    void Add(const T& value)
    {
        if (!m_first)
            m_first = value;
        m_mixed = m_mixed || value != *m_first;
    }

    bool IsMixed() const { return m_mixed; }

    /// The value that all have; `otherwise` if they disagree or there is none.
    T Or(T otherwise) const { return m_first && !m_mixed ? *m_first : otherwise; }

private:
    std::optional<T> m_first;
    bool m_mixed = false;
};

/// Sets a text only if it is another, which spares the user flicker and keeps the caret in its place.
void ShowText(WindowRef window, const CString& text);

/// Shows a window as enabled or disabled, or hides it.
void ApplyControlState(WindowRef window, ControlState state);

/// Any control, also a label or a line.
class CMulSelDlgControl
{
public:
    explicit CMulSelDlgControl(UINT controlId) : m_controlId(controlId) {}
    CMulSelDlgControl(const CMulSelDlgControl&) = delete;
    CMulSelDlgControl& operator=(const CMulSelDlgControl&) = delete;
    virtual ~CMulSelDlgControl() = default;

    UINT GetControlId() const { return m_controlId; }

    /// The caption for things whose captions differ. Without one, the control is hidden then.
    void SetDefaultCaption(CString caption) { m_defaultCaption = std::move(caption); }

    virtual void BeginRefresh(Refresh kind);

    /// The least of the merged states counts; without any the control is hidden.
    void MergeState(ControlState state) { m_state = std::min(m_state.value_or(state), state); }

    /// An empty caption leaves the control its own.
    void MergeCaption(const CString& caption);

    /// Takes what a notification of the control says; true if that gives the page a value to write back.
    virtual bool OnControlEvent(WindowRef /*page*/, UINT /*code*/) { return false; }

    /// Brings the control up to date. A hidden one gets neither caption nor value.
    virtual void UpdateState(WindowRef page);

protected:
    ControlState GetState() const { return m_state.value_or(ControlState::Hidden); }

    virtual void UpdateCaption(WindowRef control, const CString& caption) const;
    virtual void UpdateValue(WindowRef /*control*/) const {}

private:
    UINT m_controlId;
    std::optional<ControlState> m_state;
    CString m_defaultCaption;
    Merged<CString> m_caption;
};

/// A control whose caption is the label before it and, behind a tab, the label after it. The labels share its state.
class CMulSelDlgSepCaption : public CMulSelDlgControl
{
public:
    void UpdateState(WindowRef page) override;

protected:
    CMulSelDlgSepCaption(UINT controlId, bool hasLabelAfter)
        : CMulSelDlgControl(controlId), m_hasLabelAfter(hasLabelAfter)
    {
    }

    void UpdateCaption(WindowRef control, const CString& caption) const override;

private:
    bool m_hasLabelAfter;
};

/// A combo box with an edit field. Texts that differ disable it.
class CMulSelDlgEdit : public CMulSelDlgSepCaption
{
public:
    explicit CMulSelDlgEdit(UINT controlId) : CMulSelDlgSepCaption(controlId, true) {}

    void BeginRefresh(Refresh kind) override;
    void MergeText(const CString& text);
    void MergeList(const std::vector<CString>& items) { m_items.Add(items); }

    /// True when the user leaves a text that they have changed since the last refresh.
    bool OnControlEvent(WindowRef page, UINT code) override;

protected:
    void UpdateValue(WindowRef control) const override;

private:
    Merged<CString> m_text;
    Merged<std::vector<CString>> m_items;
    bool m_edited = false;
};

/// A drop-down list. Choices that differ disable it.
class CMulSelDlgComboList : public CMulSelDlgSepCaption
{
public:
    explicit CMulSelDlgComboList(UINT controlId) : CMulSelDlgSepCaption(controlId, false) {}

    void BeginRefresh(Refresh kind) override;
    void MergeInt(int item);
    int GetInt() const { return m_item.Or(kNoItem); }
    bool OnControlEvent(WindowRef page, UINT code) override;

protected:
    void UpdateValue(WindowRef control) const override;

private:
    Merged<int> m_item;
};

/// A three-state check box that is not automatic. A click reaches the third state only if the things disagreed.
class CMulSelDlgCheckBox : public CMulSelDlgControl
{
public:
    using CMulSelDlgControl::CMulSelDlgControl;

    void BeginRefresh(Refresh kind) override;
    void MergeBool(bool value);

    /// None for the third state.
    std::optional<bool> GetBool() const { return m_value; }

    bool OnControlEvent(WindowRef page, UINT code) override;

protected:
    void UpdateValue(WindowRef control) const override;

private:
    Merged<bool> m_merged;
    std::optional<bool> m_value;
    bool m_hasThirdState = false;
};

/// A picture. Bitmaps that differ hide it.
class CMulSelDlgBitmap : public CMulSelDlgControl
{
public:
    using CMulSelDlgControl::CMulSelDlgControl;

    void BeginRefresh(Refresh kind) override;

    /// The bitmap must live as long as the control shows it.
    void MergeInt(HBITMAP bitmap);

protected:
    void UpdateValue(WindowRef control) const override;

private:
    Merged<HBITMAP> m_bitmap;
};
