#include "ui/UfxFileTreeScan.h"

#include "resources/ErrorIds.h"
#include "ui/UfxPath.h"

#include <set>

namespace
{

constexpr const char* kEverything = "*.*";

/// `path` without its final backslash, unless it is the root of a drive.
CString FolderDisplayPath(const CString& path)
{
    return path.ends_with(":\\") ? path : path.substr(0, path.size() - 1);
}

} // namespace

void CUfxFileTreeScan::Init(const CUfxFileSpecList& list, UfxWalk flags, UfxWalkInclude include)
{
    Clear();
    m_flags = flags;
    m_include = list.withSubfolders ? include | UfxWalkInclude::Subfolders : include;

    m_startFolder = list.folder;
    if (!m_startFolder.empty() && !m_startFolder.ends_with('\\'))
        m_startFolder += '\\';
    SetName(m_startFolder);

    m_patterns = list.patterns;
    if (m_patterns.empty() && HasAny(flags, UfxWalk::AllByDefault))
        m_patterns.push_back({kEverything, UfxPatternFlags::Exclusive});
}

void CUfxFileTreeScan::Clear()
{
    m_patterns.clear();
}

void CUfxFileTreeScan::Scan()
{
    if (m_startFolder.empty() || m_startFolder == "\\")
        throw CInvalidArgException();
    m_pendingError.reset();
    m_subfolderCount = 0;

    std::vector<Folder> waiting = {{m_startFolder, {}}};
    while (!waiting.empty() && !m_pendingError)
    {
        const Folder folder = std::move(waiting.back());
        waiting.pop_back();

        const std::vector<Folder> subfolders = ListSubfolders(folder.path);
        waiting.insert(waiting.end(), subfolders.rbegin(), subfolders.rend());
        m_subfolderCount += subfolders.size();
        VisitFolder(folder);
    }
    if (m_pendingError)
        throw CUfxFileException(*m_pendingError);
}

std::vector<CUfxFileTreeScan::Entry> CUfxFileTreeScan::List(const CString& folder, const CString& pattern)
{
    std::vector<Entry> entries;
    WIN32_FIND_DATAA found{};
    const CString search = folder + pattern;
    const UniqueFind find(::FindFirstFileA(search.c_str(), &found));
    for (bool more = static_cast<bool>(find); more; more = ::FindNextFileA(find.Get(), &found))
        entries.push_back({found.cFileName, found.dwFileAttributes});

    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES && HasAny(m_flags, UfxWalk::StopOnError))
        m_pendingError = UfxMakeFileException(folder, IDS_ERR_ACCESS_DENIED, error);
    return entries;
}

std::vector<CUfxFileTreeScan::Folder> CUfxFileTreeScan::ListSubfolders(const CString& folder)
{
    std::vector<Folder> subfolders;
    if (!HasAny(m_include, UfxWalkInclude::Subfolders) || !UfxFitsPath((folder + kEverything).size()))
        return subfolders;

    // The limit on the length also ends a cycle of links.
    for (const Entry& entry : List(folder, kEverything))
    {
        if (entry.IsFolder() && entry.name != "." && entry.name != ".." && UfxFitsPath((folder + entry.name).size()))
            subfolders.push_back({folder + entry.name + '\\', entry.name});
    }
    return subfolders;
}

void CUfxFileTreeScan::VisitFolder(const Folder& folder)
{
    m_files.clear();
    for (UfxFilePattern& pattern : m_patterns)
        CollectFiles(folder.path, pattern);

    if (!m_files.empty() || HasAny(m_flags, UfxWalk::EmptyFolders))
    {
        SetName(FolderDisplayPath(folder.path));
        OnFolderBegin(folder.name);
    }
    if (!m_pendingError)
    {
        for (const FoundFile& file : m_files)
        {
            SetName(folder.path + file.name);
            OnFile(file);
        }
    }
    SetName(FolderDisplayPath(folder.path));
    OnFolderEnd(folder.name);
}

void CUfxFileTreeScan::CollectFiles(const CString& folder, UfxFilePattern& pattern)
{
    if (!UfxFitsPath(folder.size() + pattern.text.size()))
        return;

    const bool reportUnmatched = HasAny(m_flags, UfxWalk::ReportUnmatched);
    const bool knownByName = HasAny(pattern.flags, UfxPatternFlags::NameOnly) ||
                             (reportUnmatched && HasAny(pattern.flags, UfxPatternFlags::Missed));
    if (!knownByName)
    {
        const bool matched = TakeMatches(folder, pattern);
        if (matched || !reportUnmatched || HasAny(pattern.flags, UfxPatternFlags::Exclusive))
            return;
    }
    pattern.flags |= UfxPatternFlags::Missed;
    m_files.push_back({pattern.text, pattern});
}

bool CUfxFileTreeScan::TakeMatches(const CString& folder, const UfxFilePattern& pattern)
{
    const DWORD unwanted = ToUnderlying((UfxWalkInclude::Hidden | UfxWalkInclude::System) & ~m_include);
    std::set<CString> taken;
    if (HasAny(pattern.flags, UfxPatternFlags::Exclusive))
    {
        for (const FoundFile& file : m_files)
            taken.insert(ToUpper(file.name));
    }

    bool matched = false;
    for (const Entry& entry : List(folder, pattern.text))
    {
        if (entry.IsFolder())
            continue;
        matched = true;
        if ((entry.attributes & unwanted) == 0 && !taken.contains(ToUpper(entry.name)) &&
            UfxFitsPath(folder.size() + entry.name.size()))
        {
            m_files.push_back({entry.name, pattern});
        }
    }
    return matched;
}
