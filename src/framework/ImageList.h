#pragma once

#include "framework/UniqueHandle.h"

#include <commctrl.h>

/// Owner of a list of equally sized pictures with transparent parts.
class CImageList
{
public:
    /// Raises CResourceException.
    explicit CImageList(SIZE imageSize);

    HIMAGELIST GetSafeHandle() const { return m_handle.Get(); }

    /// Appends a bitmap resource, whose pixels of the colour `mask` become transparent. Raises CResourceException.
    void Add(UINT bitmapId, COLORREF mask);

private:
    UniqueHandle<HIMAGELIST, ::ImageList_Destroy> m_handle;
};
