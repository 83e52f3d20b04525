#include "ui/ExeFileBase.h"

#include <utility>

namespace
{

/// All that a plain DOS program needs to have of its header.
constexpr std::size_t kShortDosHeaderSize = offsetof(IMAGE_DOS_HEADER, e_res);
constexpr std::uint32_t kNewHeaderField = offsetof(IMAGE_DOS_HEADER, e_lfanew);
constexpr std::uint32_t kParagraphSize = 16;
constexpr std::uint32_t kPageSize = 512;
constexpr std::uint32_t kRelocationSize = 4;

constexpr WORD kLxSignature = 0x584C;
constexpr BYTE kNeTargetOs2 = 1;
constexpr BYTE kNeTargetWindows = 2;
constexpr BYTE kFirstLinkerWithTarget = 5;
constexpr WORD kNeLibrary = 0x8000;

static_assert(kShortDosHeaderSize == 28 && sizeof(IMAGE_DOS_HEADER) == 64);
static_assert(sizeof(IMAGE_OS2_HEADER) == 64 && sizeof(IMAGE_NT_HEADERS32) == 248);

/// In a plain DOS program, the field that points to a new header may be part of the relocation table.
bool MayHaveNewHeader(const IMAGE_DOS_HEADER& dos)
{
    return dos.e_lfarlc == sizeof(IMAGE_DOS_HEADER) || dos.e_lfarlc + kRelocationSize * dos.e_crlc < kNewHeaderField;
}

ExeHeaders Describe(const IMAGE_OS2_HEADER& ne)
{
    // The target field of a linker before version 5 cannot be trusted, so such a file is taken for a Windows program,
    // whatever the field holds.
    const bool isOldLinker = static_cast<BYTE>(ne.ne_ver) < kFirstLinkerWithTarget;

    ExeHeaders type = ExeHeaders::Ne;
    SetFlags(type, ExeHeaders::Os2, ne.ne_exetyp == kNeTargetOs2);
    SetFlags(type, ExeHeaders::Windows16, ne.ne_exetyp == kNeTargetWindows || isOldLinker);
    SetFlags(type, ExeHeaders::Library, (ne.ne_flags & kNeLibrary) != 0);
    return type;
}

ExeHeaders Describe(const IMAGE_FILE_HEADER& pe)
{
    ExeHeaders type = ExeHeaders::Pe;
    SetFlags(type, ExeHeaders::Windows32, pe.SizeOfOptionalHeader == sizeof(IMAGE_OPTIONAL_HEADER32));
    SetFlags(type, ExeHeaders::Windows64, pe.SizeOfOptionalHeader == sizeof(IMAGE_OPTIONAL_HEADER64));
    SetFlags(type, ExeHeaders::Library, (pe.Characteristics & IMAGE_FILE_DLL) != 0);
    return type;
}

} // namespace

void CExeFileBase::Close()
{
    m_state = {};
    CUfxFile::Close();
}

const std::optional<IMAGE_DOS_HEADER>& CExeFileBase::ReadDosHeader()
{
    if (std::exchange(m_state.dosHeaderRead, true))
        return m_state.dos;

    const auto header = ReadRecordAt<IMAGE_DOS_HEADER>(0, kShortDosHeaderSize);
    if (header && header->e_magic == IMAGE_DOS_SIGNATURE)
    {
        m_state.dos = header;
        m_state.type = ExeHeaders::Dos;
    }
    return m_state.dos;
}

ExeHeaders CExeFileBase::ReadNewHeader()
{
    if (std::exchange(m_state.newHeaderRead, true))
        return m_state.type;

    if (const auto offset = FindNewHeader())
        m_state.type |= ReadHeaderAt(*offset);
    return m_state.type;
}

std::optional<std::uint32_t> CExeFileBase::FindNewHeader()
{
    const auto& shortHeader = ReadDosHeader();
    if (!shortHeader || !MayHaveNewHeader(*shortHeader))
        return std::nullopt;

    const auto header = ReadRecordAt<IMAGE_DOS_HEADER>(0);
    if (!header)
        return std::nullopt;
    m_state.dos = header;

    const auto offset = static_cast<std::uint32_t>(header->e_lfanew);
    return offset < kNewHeaderField ? std::nullopt : std::optional(offset);
}

ExeHeaders CExeFileBase::ReadHeaderAt(std::uint32_t offset)
{
    const DWORD signature = ReadRecordAt<DWORD>(offset).value_or(0);
    if (signature == IMAGE_NT_SIGNATURE)
    {
        m_state.pe = ReadRecordAt<IMAGE_NT_HEADERS32>(offset);
        return m_state.pe ? Describe(m_state.pe->FileHeader) : ExeHeaders::None;
    }

    switch (LOWORD(signature))
    {
    case IMAGE_OS2_SIGNATURE:
        m_state.ne = ReadRecordAt<IMAGE_OS2_HEADER>(offset);
        return m_state.ne ? Describe(*m_state.ne) : ExeHeaders::None;
    case IMAGE_VXD_SIGNATURE:
        return ExeHeaders::Le | ExeHeaders::VirtualDriver;
    case kLxSignature:
        return ExeHeaders::Lx | ExeHeaders::Os2;
    default:
        return ExeHeaders::None;
    }
}

const std::optional<IMAGE_OS2_HEADER>& CExeFileBase::GetNeHeader()
{
    ReadNewHeader();
    return m_state.ne;
}

const std::optional<IMAGE_NT_HEADERS32>& CExeFileBase::GetPeHeader()
{
    ReadNewHeader();
    return m_state.pe;
}

std::uint32_t CExeFileBase::GetDosImageOffset()
{
    const auto& dos = ReadDosHeader();
    return dos ? dos->e_cparhdr * kParagraphSize : 0;
}

std::uint32_t CExeFileBase::GetDosImageSize()
{
    const auto& dos = ReadDosHeader();
    if (!dos || dos->e_cp == 0)
        return 0;
    const std::uint32_t lastPageSize = dos->e_cblp == 0 ? kPageSize : dos->e_cblp;
    return (dos->e_cp - 1U) * kPageSize + lastPageSize;
}
