#include "framework/Resources.h"

#include "framework/Exception.h"
#include "framework/Text.h"

// The linker's name for the start of the module being linked.
extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier): the linker chose it

namespace
{

HINSTANCE g_resourceModule = nullptr;

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceModule ? g_resourceModule : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceModule = module;
}

HINSTANCE AfxFindResourceHandle(UINT id, const char* type)
{
    const HINSTANCE module = AfxGetResourceHandle();
    return ::FindResourceA(module, MAKEINTRESOURCEA(id), type) ? module : AfxGetInstanceHandle();
}

std::optional<ByteView> LoadModuleResource(HINSTANCE module, UINT id, const char* type)
{
    const HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
    const void* data = resource ? ::LockResource(::LoadResource(module, resource)) : nullptr;
    if (!data)
        return std::nullopt;
    return ByteView(static_cast<const std::uint8_t*>(data), ::SizeofResource(module, resource));
}

std::string LoadModuleString(HINSTANCE module, UINT id)
{
    // Asked for no characters, the wide form points at the text itself, so no buffer limits its length.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? ToAnsi({text, static_cast<std::size_t>(length)}) : std::string();
}

std::string AfxLoadString(UINT id)
{
    std::string text = LoadModuleString(AfxGetResourceHandle(), id);
    return text.empty() ? LoadModuleString(AfxGetInstanceHandle(), id) : text;
}

HICON AfxLoadIcon(UINT id)
{
    return ::LoadIconA(AfxFindResourceHandle(id, RT_GROUP_ICON), MAKEINTRESOURCEA(id));
}

UniqueBitmap AfxLoadBitmap(UINT id)
{
    UniqueBitmap bitmap(::LoadBitmapA(AfxFindResourceHandle(id, RT_BITMAP), MAKEINTRESOURCEA(id)));
    if (!bitmap)
        throw CResourceException();
    return bitmap;
}
