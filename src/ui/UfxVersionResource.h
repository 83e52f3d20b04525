#pragma once

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "ui/UfxVersion.h"

#include <optional>
#include <string_view>

/// A copy of a file's version resource, safe to query however malformed it is, and however the file changes while it
/// is read.
class CUfxVersionResource
{
public:
    /// A file that cannot be read, or whose resource cannot be reached, counts as having none. Raises
    /// CUfxFileException when the folder for temporary files takes no copy of the file.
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
