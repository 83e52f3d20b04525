#pragma once

#include "framework/Flags.h"
#include "ui/UfxException.h"
#include "ui/UfxFile.h"

#include <optional>
#include <vector>

enum class UfxPatternFlags : UINT
{
    None = 0,
    Exclusive = 0x0100, ///< Takes no file that an earlier pattern has taken, and may match nothing.
    Missed = 0x0800,    ///< Set by the walk on a pattern that it has reported by name.
    NameOnly = 0x1000,  ///< Never searched, but reported by name in every folder.
};
DECLARE_FLAGS(UfxPatternFlags);

enum class UfxWalk : UINT
{
    None = 0,
    AllByDefault = 0x1,    ///< A list without patterns stands for "*.*".
    ReportUnmatched = 0x2, ///< A pattern that matches nothing is reported by name, from that folder on.
    EmptyFolders = 0x4,    ///< OnFolderBegin comes also for a folder without files to report.
    StopOnError = 0x8,     ///< A folder that cannot be listed ends the walk with an error.
};
DECLARE_FLAGS(UfxWalk);

/// What a walk takes besides the plain files of the start folder.
enum class UfxWalkInclude : UINT
{
    None = 0,
    Hidden = FILE_ATTRIBUTE_HIDDEN,
    System = FILE_ATTRIBUTE_SYSTEM,
    Subfolders = FILE_ATTRIBUTE_DIRECTORY,
};
DECLARE_FLAGS(UfxWalkInclude);

struct UfxFilePattern
{
    CString text;
    UfxPatternFlags flags = UfxPatternFlags::None;
};

/// Where a walk starts and what it looks for.
struct CUfxFileSpecList
{
    CString folder;
    bool withSubfolders = false;
    std::vector<UfxFilePattern> patterns = {};
};

/// Walks a folder, each folder before its subfolders, and reports the files that match. During every hook, GetName()
/// is the path of the folder or file. Whatever has a path of more than 259 characters is passed over.
class CUfxFileTreeScan : public CUfxFile
{
public:
    /// Prepares one walk.
    void Init(const CUfxFileSpecList& list, UfxWalk flags = UfxWalk::None,
              UfxWalkInclude include = UfxWalkInclude::None);

    /// Raises CInvalidArgException without a start folder. What a hook raises ends the walk and passes through.
    void Scan();

    /// Forgets the patterns; name and handle stay.
    void Clear() override;

    /// The files to report in the current folder.
    std::size_t GetFileCount() const { return m_files.size(); }
    /// The subfolders found so far.
    std::size_t GetSubfolderCount() const { return m_subfolderCount; }

protected:
    struct FoundFile
    {
        CString name;
        UfxFilePattern pattern;
    };

    /// `folder` is the folder's own name, empty for the start folder.
    virtual void OnFolderBegin(const CString& /*folder*/) {}
    virtual void OnFile(const FoundFile& /*file*/) {}
    /// Comes for every folder, with or without an OnFolderBegin.
    virtual void OnFolderEnd(const CString& /*folder*/) {}

private:
    struct Entry
    {
        CString name;
        DWORD attributes;

        bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    };

    struct Folder
    {
        CString path; ///< Ends with a backslash.
        CString name;
    };

    std::vector<Entry> List(const CString& folder, const CString& pattern);
    std::vector<Folder> ListSubfolders(const CString& folder);
    void CollectFiles(const CString& folder, UfxFilePattern& pattern);
    /// Returns whether any file matched, taken or not.
    bool TakeMatches(const CString& folder, const UfxFilePattern& pattern);
    void VisitFolder(const Folder& folder);

    CString m_startFolder;
    std::vector<UfxFilePattern> m_patterns;
    UfxWalk m_flags = UfxWalk::None;
    UfxWalkInclude m_include = UfxWalkInclude::None;
    std::vector<FoundFile> m_files;
    std::size_t m_subfolderCount = 0;
    std::optional<CUfxFileException> m_pendingError;
};
