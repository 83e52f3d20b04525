#pragma once

#include "framework/UniqueHandle.h"

/// While it lives, new windows get the controls that this module's own manifest asks for, whatever the host program
/// uses. Every export that may show a window holds one. Without a manifest it does nothing.
class [[nodiscard]] VisualStyleScope
{
public:
    VisualStyleScope() noexcept;
    VisualStyleScope(const VisualStyleScope&) = delete;
    VisualStyleScope& operator=(const VisualStyleScope&) = delete;
    ~VisualStyleScope();

private:
    UniqueHandle<HANDLE, ::ReleaseActCtx> m_context;
    ULONG_PTR m_cookie = 0;
};
