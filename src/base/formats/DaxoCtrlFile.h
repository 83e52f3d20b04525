#pragma once

#include "base/Exception.h"
#include "base/File.h"
#include "base/FileString.h"
#include "base/formats/FileTypeDescriptor.h"
#include "base/settings/Profiling.h"

#include <functional>
#include <optional>

namespace dxs
{

/// A control file (*.dxc): sections of key=value lines, of which the first announces the type of the file.
///
/// Call Create, write through GetSettings, and pass each error of those writes through TranslateError.
class DaxoCtrlFile
{
public:
    explicit DaxoCtrlFile(const FileTypeDescriptor& descriptor);
    DaxoCtrlFile(const DaxoCtrlFile&) = delete;
    DaxoCtrlFile& operator=(const DaxoCtrlFile&) = delete;
    /// Flushes the settings.
    virtual ~DaxoCtrlFile();

    /// The file as a settings store, ready for use. It writes no defaults back.
    Profiling& GetSettings() { return m_settings; }

    /// Replaces the file by one that holds just the header section, and leaves that section selected.
    /// An empty name stands for the one used before.
    void Create(const FileString& name);

    /// The line that begins a section, ended by CR LF.
    static StringBase SectionLine(const StringBase& name);
    /// Like Create, but after the header `writeSections` writes the rest of the file itself: for each section a
    /// SectionLine and then its lines, each ended by CR LF, which need no equals sign. So a file of many sections is
    /// written in one pass, which the settings cannot do: they read and write the whole file again for each section.
    /// The settings are left bound to no file, since the system would read all of it again when they are flushed.
    /// Raises dxs::FileException.
    void CreateWithSections(const FileString& name, const std::function<void(File&)>& writeSections);

    /// Checks the file that the settings are bound to against the descriptor. Raises the error of the first key that
    /// does not fit.
    virtual void ReadHeader();
    /// What ReadHeader found, as far as it came.
    const std::optional<GUID>& GetFileType() const { return m_fileType; }
    const StringBase& GetSpecification() const { return m_specification; }

    /// Rewords an error of the settings, which speaks of the registry, so that it names this file, the current section
    /// and the value being written, if any.
    void TranslateError(Exception& error, const StringBase& valueName = {});

protected:
    enum class HeaderKey
    {
        Guid = 1,
        Specification,
        Version,
    };

    /// Reads and checks one key of the header section. A key that is missing or empty passes.
    virtual void HandleHeaderKey(HeaderKey key, const StringBase& keyName);
    virtual void WriteHeader();

private:
    StringList HeaderLines() const;
    void HandleGuid(const StringBase& value);
    void HandleSpecification(const StringBase& value);
    StringBase ReadHeaderValue(const StringBase& keyName);
    StringBase DescribeLocation(const StringBase& valueName);

    FileTypeDescriptor m_descriptor;
    FileString m_fileName;
    Profiling m_settings{ProfilingType::WinIni};
    std::optional<GUID> m_fileType;
    StringBase m_specification;
};

} // namespace dxs
