#pragma once

#include "base/formats/DaxoCtrlFile.h"

#include <cstdint>
#include <functional>
#include <vector>

/// A control file for the support, written from top to bottom. Every value is in the file at once; a write that is
/// refused raises dxs::Exception, which names the file, the section and the key.
///
/// No name or value can begin a line of its own, and no name can open a section or a comment or end its key or
/// section early, so a stored text cannot forge or hide a part of the report. A name that the reader would not give
/// back as it is, or would take for a key already written in the section, goes between quotes, where a backslash
/// escapes a quote, a backslash, CR and LF, and "=" in a key or "]" in a section's name; a name that begins with a
/// quote is quoted too, so that no two names are written alike. A quoted key that the section holds already, in any
/// case, gets "#" and a number behind its quotes, so that every key of a section reads back on its own.
class ReportFile
{
public:
    /// Replaces the file by one that holds just the header.
    ReportFile(const dxs::FileTypeDescriptor& type, const CString& path);

    /// Begins a section, which is in the file even if it stays empty.
    void SetSection(const CString& name);

    void ReportWriteString(const CString& key, const CString& value);
    void ReportWriteNumber(const CString& key, std::uint64_t number);

    /// Writes a section of bare lines, each ended by CR LF.
    void WriteDiagnosisSection(const CString& name, const CString& lines);

private:
    CString AsKey(const CString& name);
    void Write(const CString& key, const std::function<void(dxs::Profiling&)>& write);

    dxs::DaxoCtrlFile m_file;
    std::vector<CString> m_keys; ///< Those written in the current section.
};

/// `text` with a blank for each CR and LF.
CString OnOneLine(CString text);
