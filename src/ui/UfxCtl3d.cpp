#include "ui/UfxCtl3d.h"

#include "base/DynamicLibrary.h"
#include "framework/UniqueHandle.h"

namespace
{

UniqueModule g_library;

bool HasBuiltIn3dLook(CUfxOsVersion os)
{
    // Windows 95 tells older programs that it is version 3.95.
    constexpr BYTE kWindows95Minor = 95;
    return os.version >= CUfxOsVersion::kWindows4 || os.Minor() >= kWindows95Minor;
}

UniqueModule LoadSilently(const char* name)
{
    const UINT previousMode = ::SetErrorMode(SEM_NOOPENFILEERRORBOX);
    UniqueModule library = dxs::LoadModule(name);
    ::SetErrorMode(previousMode);
    return library;
}

void CallLibrary(const char* name, HINSTANCE instance)
{
    if (const auto function = FindExport<BOOL WINAPI(HINSTANCE)>(g_library.Get(), name))
        function(instance);
}

} // namespace

bool UfxCtl3dRegister(HINSTANCE instance, CUfxOsVersion os)
{
    if (HasBuiltIn3dLook(os))
        return false;
    if (g_library)
        return true;

    g_library = LoadSilently("CTL3D32.DLL");
    if (!g_library)
        return false;
    CallLibrary("Ctl3dRegister", instance);
    CallLibrary("Ctl3dAutoSubclass", instance);
    return true;
}

void UfxCtl3dUnregister(HINSTANCE instance)
{
    if (!g_library)
        return;
    CallLibrary("Ctl3dUnregister", instance);
    g_library.Reset();
}

bool UfxHas3dLook(CUfxOsVersion os)
{
    return HasBuiltIn3dLook(os) || g_library;
}
