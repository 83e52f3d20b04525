#include "base/SeqReadFile.h"

#include "base/Exception.h"
#include "resources/ErrorIds.h"

#include <cstring>

namespace dxs
{

SeqReadFile::SeqReadFile(std::size_t lineSize) : m_line(lineSize)
{
    if (lineSize == 0)
        throw Exception(IDS_ERR_FATAL_TEXT);
}

void SeqReadFile::Open(const FileString& name)
{
    if (!name.empty())
        SetName(name);
    File::Open(FileMode::ReadShared);
}

const char* SeqReadFile::ReadLine()
{
    const std::uint64_t start = Tell();
    const std::size_t count = Read(m_line.data(), m_line.size() - 1, /*exact=*/false);
    if (count == 0)
        return nullptr;

    m_line[count] = '\0';
    const std::size_t length = std::strcspn(m_line.data(), "\r\n");
    if (m_line[length] != '\0')
    {
        m_line[length] = '\0';
        Seek(start + length);
    }
    // Also after a line that just fills the buffer: its line end would otherwise come back as an empty line.
    SkipLineEnds();
    ++m_lineNumber;
    return m_line.data();
}

void SeqReadFile::SkipLineEnds()
{
    for (char next = 0; Read(&next, sizeof next, /*exact=*/false) != 0;)
    {
        if (next != '\r' && next != '\n')
        {
            Seek(Tell() - sizeof next);
            return;
        }
    }
}

} // namespace dxs
