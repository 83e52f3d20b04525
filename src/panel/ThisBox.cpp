#include "panel/ThisBox.h"

#include "framework/DC.h"

namespace
{

CString FitText(CString text, HWND window, int maxWidth)
{
    const CClientDC dc(window);
    const std::size_t fullLength = text.size();
    while (!text.empty() && dc.GetTextExtent(text).cx > maxWidth)
        text.pop_back();
    return text.size() < fullLength ? text + ".." : text;
}

} // namespace

CThisBox::CThisBox(const List& list, CThisPort& port, int index)
    : m_list(list), m_position(list.size()), m_thisPort(port),
      m_selection(index == kPlaceholder ? BoxSelection::None : BoxSelection::All)
{
    Attach(port, index);
}

CThisBox* CThisBox::Prev() const
{
    for (std::size_t position = m_position; position-- > 0;)
    {
        if (!m_list[position]->IsPlaceholder())
            return m_list[position].get();
    }
    return nullptr;
}

CThisBox* CThisBox::Next() const
{
    for (std::size_t position = m_position + 1; position < m_list.size(); ++position)
    {
        if (!m_list[position]->IsPlaceholder())
            return m_list[position].get();
    }
    return nullptr;
}

CThisBox* CThisBox::NextWithFlags(BoxSelection mask) const
{
    CThisBox* box = Next();
    while (box && !box->IsSelected(mask))
        box = box->Next();
    return box;
}

void CThisBox::BeginTest(int line)
{
    m_testLine = line;
    m_errorCount = 0;
}

CString CThisBox::GetSerialText() const
{
    const auto id = GetId();
    return id && HasValidId() ? Printf("%u-%u", id->kind, id->serial) : "-------------";
}

CString CThisBox::GetListText(HWND window, int maxWidth) const
{
    const CString computer = m_thisPort.GetOwner().GetDisplayName();
    return Printf("%s\t%s:%u\t%s", window ? FitText(computer, window, maxWidth) : computer, m_thisPort.GetName(),
                  GetIndex() + 1, GetSerialText());
}

CString CThisBox::GetTestListText(HWND window, int maxWidth) const
{
    return Printf("%s\t%u", GetListText(window, maxWidth), m_errorCount);
}
