#include "network/BlmFile.h"

#include "base/Parsing.h"
#include "base/formats/DaxoBiffFile.h"
#include "resources/ErrorIds.h"

namespace
{

constexpr dxs::FileTypeDescriptor kBlmFileType{
    .flags = dxs::FileTypeFlags::GuidOptional | dxs::FileTypeFlags::TextMustMatch,
    .text = "Bulk License Management (BLM) control file",
    .fileType = GUID{0x00040000, 0x0000, 0x1101, {0x80, 0x02, 0x00, 0x00, 0xD7, 0xE2, 0xA9, 0x4B}},
    .version = {2, 50},
};

constexpr dxs::BiffTopicType kBlmTopic{0x4040};

bool HasBlmTopic(dxs::DaxoBiffFile& file)
{
    for (const dxs::BiffTopic* topic = file.FirstTopic(); topic; topic = dxs::DaxoBiffFile::NextTopic(topic))
    {
        if (topic->type == kBlmTopic)
            return true;
    }
    return false;
}

} // namespace

void VerifyBlmFile(const CString& typedName)
{
    const dxs::FileString path =
        dxs::Parsing(typedName.c_str()).ScanFileName(dxs::ScanFlags::RestOfText).name.GetFullPath();

    // Shared, since a running server has the file open.
    dxs::DaxoBiffFile file(kBlmFileType);
    file.Open(path, dxs::FileMode::ReadShared);
    if (!HasBlmTopic(file))
    {
        dxs::Exception error(IDS_ERR_FILE_CORRUPT);
        error.SetLocation(path);
        throw error;
    }
    file.VerifyContentsCrc();
}
