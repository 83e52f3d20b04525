#include "ui/UfxOsVersion.h"

CUfxOsVersion::CUfxOsVersion()
{
    constexpr DWORD kNotNT = 0x80000000;

    const DWORD packed = ::GetVersion();
    version = MAKEWORD(HIBYTE(packed), LOBYTE(packed));
    isNT = (packed & kNotNT) == 0;
}
