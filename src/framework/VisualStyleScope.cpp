#include "framework/VisualStyleScope.h"

#include "framework/Resources.h"
#include "resources/FrameworkIds.h"

#include <array>

VisualStyleScope::VisualStyleScope() noexcept
{
    // The wide forms, because the module's path need not fit the ANSI code page.
    std::array<wchar_t, MAX_PATH + 1> path{};
    ::GetModuleFileNameW(AfxGetInstanceHandle(), path.data(), MAX_PATH);

    const ACTCTXW request{
        .cbSize = sizeof(request),
        .dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID,
        .lpSource = path.data(),
        .lpResourceName = MAKEINTRESOURCEW(IDR_MANIFEST),
        .hModule = AfxGetInstanceHandle(),
    };
    m_context.Reset(::CreateActCtxW(&request));
    if (m_context && !::ActivateActCtx(m_context.Get(), &m_cookie))
        m_context.Reset();
}

VisualStyleScope::~VisualStyleScope()
{
    if (m_context)
        ::DeactivateActCtx(0, m_cookie);
}
