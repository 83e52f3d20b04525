#include "ui/UfxException.h"

#include "base/FileError.h"
#include "resources/ErrorIds.h"
#include "resources/UiIds.h"
#include "ui/UfxPath.h"
#include "ui/UfxResources.h"

#include <algorithm>

namespace
{

bool MessageNamesFile(UINT code)
{
    constexpr auto kCodes = std::to_array<UINT>({
        IDS_ERR_FILE_NOT_FOUND,
        IDS_ERR_FOLDER_NOT_FOUND,
        IDS_ERR_FILE_OPEN,
        IDS_ERR_FILE_CREATE,
        IDS_ERR_FILE_CLOSE,
        IDS_ERR_FILE_DELETE,
        IDS_ERR_FILE_READ,
        IDS_ERR_FILE_WRITE,
        IDS_ERR_ACCESS_DENIED,
        IDS_ERR_FILE_LOCKED,
        IDS_ERR_FILE_EXISTS,
    });
    return std::ranges::find(kCodes, code) != kCodes.end();
}

} // namespace

CUfxException::CUfxException(UINT code, CString insert1, CString insert2, CString insert3, CString context)
    : m_code(code), m_inserts{std::move(insert1), std::move(insert2), std::move(insert3)}, m_context(std::move(context))
{
}

CUfxFileException::CUfxFileException(UINT code, CString insert, CString fileName, DWORD osError)
    : CUfxException(code, std::move(insert)), m_osError(osError), m_fileName(std::move(fileName))
{
}

void UfxThrowException(UINT code)
{
    throw CUfxException(code);
}

void UfxThrowException1(UINT code, const CString& insert1)
{
    throw CUfxException(code, insert1);
}

void UfxThrowException2(UINT code, const CString& insert1, const CString& insert2)
{
    throw CUfxException(code, insert1, insert2);
}

void UfxThrowException3(UINT code, const CString& insert1, const CString& insert2, const CString& insert3)
{
    throw CUfxException(code, insert1, insert2, insert3);
}

void UfxThrowExceptionCtx(UINT code, const CString& context, const CString& insert1, const CString& insert2)
{
    throw CUfxException(code, insert1, insert2, {}, context);
}

CUfxFileException UfxMakeFileException(const CString& fileName, UINT code, DWORD osError)
{
    const dxs::FileError error = dxs::ExplainFileError(osError == kUfxLastError ? ::GetLastError() : osError, code);
    const bool aboutDrive = error.subject == dxs::FileErrorSubject::Drive;
    CUfxFileException exception(static_cast<UINT>(error.code),
                                aboutDrive ? UfxExtractPath(fileName, UfxPathPart::Drive) : UfxDisplayPath(fileName),
                                fileName, error.systemError);
    if (!MessageNamesFile(exception.GetCode()))
        UfxSetFileContext(fileName, exception);
    return exception;
}

void UfxThrowFileException(const CString& fileName, UINT code, DWORD osError)
{
    throw UfxMakeFileException(fileName, code, osError);
}

void UfxSetFileContext(const CString& fileName, CUfxException& exception)
{
    const CString shown = UfxDisplayPath(fileName, kUfxWholePath, UfxPathDisplay::Relative | UfxPathDisplay::NoQuotes);
    exception.SetContext(UfxFormatPlaceholdersV(UfxLoadString(IDS_FILE_CONTEXT), shown));
}
