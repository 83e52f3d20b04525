#pragma once

#include "framework/Flags.h"
#include "ui/UfxFile.h"

#include <optional>

/// What the headers of a file say about it.
enum class ExeHeaders : UINT
{
    None = 0,
    Dos = 0x0001,
    Ne = 0x0002,
    Le = 0x0004,
    Lx = 0x0008,
    Pe = 0x0010,
    Os2 = 0x0020,
    VirtualDriver = 0x0040,
    Windows16 = 0x0080,
    Windows32 = 0x0100,
    Windows64 = 0x0200,
    Library = 0x1000,
};
DECLARE_FLAGS(ExeHeaders);

/// Tells from the headers of an open file what kind of executable it is. Each header is read once. A file that ends
/// before a header does is not of that kind, which is no error.
class CExeFileBase : public CUfxFile
{
public:
    using CUfxFile::CUfxFile;

    /// Also forgets the headers.
    void Close() override;

    /// Of the DOS header only the part up to the overlay number is filled in until ReadNewHeader has needed the rest.
    const std::optional<IMAGE_DOS_HEADER>& ReadDosHeader();
    /// Reads the header to which the DOS header points, and returns all that is known of the file.
    ExeHeaders ReadNewHeader();
    const std::optional<IMAGE_OS2_HEADER>& GetNeHeader();
    /// Of a 64-bit file only the signature and the file header have this layout.
    const std::optional<IMAGE_NT_HEADERS32>& GetPeHeader();

    /// Where the DOS program begins and ends in the file; 0 without a DOS header.
    std::uint32_t GetDosImageOffset();
    std::uint32_t GetDosImageSize();

private:
    struct State
    {
        bool dosHeaderRead = false;
        bool newHeaderRead = false;
        ExeHeaders type = ExeHeaders::None;
        std::optional<IMAGE_DOS_HEADER> dos;
        std::optional<IMAGE_OS2_HEADER> ne;
        std::optional<IMAGE_NT_HEADERS32> pe;
    };

    std::optional<std::uint32_t> FindNewHeader();
    ExeHeaders ReadHeaderAt(std::uint32_t offset);

    State m_state;
};
