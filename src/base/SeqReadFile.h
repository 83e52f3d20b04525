#pragma once

#include "base/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dxs
{

/// Reads a text file line by line through a buffer of fixed size.
class SeqReadFile : public File
{
public:
    /// `lineSize` includes the terminating NUL; 0 raises an Exception.
    explicit SeqReadFile(std::size_t lineSize);

    /// Opens for reading; others may read too. An empty name stands for the current one.
    void Open(const FileString& name);

    /// The next line, valid until the next call, or null at the end of the file. A whole run of carriage returns
    /// and line feeds ends one line, so blank lines are swallowed. A line too long for the buffer comes in pieces.
    const char* ReadLine();
    /// What ReadLine returned last.
    const char* GetLine() const { return m_line.data(); }
    /// How many lines this reader has returned.
    std::uint64_t GetLineNumber() const { return m_lineNumber; }

private:
    void SkipLineEnds();

    std::vector<char> m_line;
    std::uint64_t m_lineNumber = 0;
};

} // namespace dxs
