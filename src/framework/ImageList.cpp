#include "framework/ImageList.h"

#include "framework/Exception.h"
#include "framework/Resources.h"

CImageList::CImageList(SIZE imageSize)
    : m_handle(::ImageList_Create(imageSize.cx, imageSize.cy, ILC_COLOR24 | ILC_MASK, 0, 1))
{
    if (!m_handle)
        throw CResourceException();
}

void CImageList::Add(UINT bitmapId, COLORREF mask)
{
    if (::ImageList_AddMasked(m_handle.Get(), AfxLoadBitmap(bitmapId).Get(), mask) < 0)
        throw CResourceException();
}
