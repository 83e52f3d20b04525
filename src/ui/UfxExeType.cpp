#include "ui/UfxExeType.h"

#include "ui/ExeFileBase.h"

namespace
{

UfxProcessor ProcessorOf(WORD machine)
{
    switch (machine)
    {
    case IMAGE_FILE_MACHINE_I386:
        return UfxProcessor::X86;
    case IMAGE_FILE_MACHINE_R3000:
    case IMAGE_FILE_MACHINE_R4000:
    case IMAGE_FILE_MACHINE_R10000:
    case IMAGE_FILE_MACHINE_WCEMIPSV2:
    case IMAGE_FILE_MACHINE_MIPS16:
    case IMAGE_FILE_MACHINE_MIPSFPU:
    case IMAGE_FILE_MACHINE_MIPSFPU16:
        return UfxProcessor::Mips;
    case IMAGE_FILE_MACHINE_ALPHA:
        return UfxProcessor::Alpha;
    case IMAGE_FILE_MACHINE_POWERPC:
        return UfxProcessor::PowerPc;
    case IMAGE_FILE_MACHINE_SH3:
    case IMAGE_FILE_MACHINE_SH3E:
    case IMAGE_FILE_MACHINE_SH4:
        return UfxProcessor::SuperH;
    case IMAGE_FILE_MACHINE_ARM:
        return UfxProcessor::Arm;
    case IMAGE_FILE_MACHINE_IA64:
        return UfxProcessor::Itanium;
    case IMAGE_FILE_MACHINE_AMD64:
        return UfxProcessor::X64;
    default:
        return UfxProcessor::Unknown;
    }
}

/// Family and width; 0 when the headers tell neither.
WORD PlatformOf(ExeHeaders headers)
{
    if (HasAny(headers, ExeHeaders::Windows64))
        return UfxExeType::kWindows | UfxExeType::k64Bit;
    if (HasAny(headers, ExeHeaders::Windows32 | ExeHeaders::VirtualDriver))
        return UfxExeType::kWindows | UfxExeType::k32Bit;
    if (HasAny(headers, ExeHeaders::Windows16))
        return UfxExeType::kWindows | UfxExeType::k16Bit;
    if (HasAny(headers, ExeHeaders::Os2))
        return UfxExeType::kOs2 | (HasAny(headers, ExeHeaders::Lx) ? UfxExeType::k32Bit : UfxExeType::k16Bit);
    return 0;
}

WORD RoleOf(ExeHeaders headers)
{
    if (HasAny(headers, ExeHeaders::VirtualDriver))
        return UfxExeType::kVirtualDriver;
    const bool isLibrary = HasAny(headers, ExeHeaders::Library) && PlatformOf(headers) != 0;
    return isLibrary ? UfxExeType::kLibrary : UfxExeType::kProgram;
}

} // namespace

UfxExeType UfxReadExeType(const CString& path)
{
    CExeFileBase file(path);
    file.Open();
    const ExeHeaders headers = file.ReadNewHeader();
    if (!HasAny(headers, ExeHeaders::Dos))
        return {};

    const auto& pe = file.GetPeHeader();
    const WORD machine = pe ? pe->FileHeader.Machine : IMAGE_FILE_MACHINE_UNKNOWN;
    return {static_cast<WORD>(UfxExeType::kDosHeader | PlatformOf(headers) | RoleOf(headers)), ProcessorOf(machine),
            machine};
}
