#pragma once

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "ui/UfxVersion.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// A copy of a file's version resource, safe to query however malformed it is. The system reads the resource only from
/// bytes that were checked: from a private copy of the file, or, where the folder for temporary files takes none, from
/// the file itself, held open meanwhile so that nobody can write, rename or delete it.
class CUfxVersionResource
{
public:
    /// The largest file that has a version; the product's files have a few megabytes.
    static constexpr std::uint64_t kMaxCopySize = 64 * 1024 * 1024;

    /// A file that cannot be read, or whose resource cannot be reached, counts as having none; so do one that cannot be
    /// opened without sharing it for writing or deleting, and one larger than kMaxCopySize.
    explicit CUfxVersionResource(const CString& path);

    bool Exists() const { return m_size != 0; }

    /// Raises IDS_ERR_FILE_CORRUPT when the fixed part has the wrong size.
    std::optional<UfxVersion> FindFileVersion();

    std::optional<CString> FindString(std::string_view key, std::string_view language);

private:
    std::optional<ByteView> Query(const CString& subBlock);

    Bytes m_buffer;
    std::size_t m_size = 0; ///< The rest of the buffer is a margin of zeros.
};
