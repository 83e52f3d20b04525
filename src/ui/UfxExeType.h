#pragma once

#include "framework/Text.h"
#include "framework/Win32.h"

enum class UfxProcessor : WORD
{
    X86,
    Mips,
    Alpha,
    PowerPc,
    SuperH,
    Arm,
    Itanium,
    X64,
    Unknown = 0xFFFF, ///< Also every file without a PE header.
};

struct UfxExeType
{
    // The type word is made of these: at most one family, one width and one role.
    static constexpr WORD kDosHeader = 0x0100;
    static constexpr WORD kOs2 = 0x0200;
    static constexpr WORD kWindows = 0x0400;
    static constexpr WORD k16Bit = 0x0020;
    static constexpr WORD k32Bit = 0x0040;
    static constexpr WORD k64Bit = 0x0060;
    static constexpr WORD kProgram = 1;
    static constexpr WORD kLibrary = 2;
    static constexpr WORD kVirtualDriver = 3;

    WORD type = 0;
    UfxProcessor processor = UfxProcessor::Unknown;
    WORD machine = 0; ///< From the PE header; 0 without one.
};

/// What the headers of the file say it is. Raises CUfxFileException only when the file cannot be read.
UfxExeType UfxReadExeType(const CString& path);
