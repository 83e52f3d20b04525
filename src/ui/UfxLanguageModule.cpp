#include "ui/UfxLanguageModule.h"

#include "framework/Ascii.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxFileVersion.h"
#include "ui/UfxPath.h"

namespace
{

/// What `read` returns. Whatever goes wrong in it means that the version information is invalid.
template <typename Read>
auto ReadOrRaiseInvalid(Read read)
{
    try
    {
        return read();
    }
    catch (CUfxException& error)
    {
        error.SetCode(IDS_ERR_LANGUAGE_MODULE_INVALID);
        throw;
    }
}

CString FormatRange(const UfxVersionRange& range)
{
    const CString lowest = range.lowest.Format();
    return range.lowest == range.highest ? lowest : lowest + " - " + range.highest.Format();
}

} // namespace

CString UfxLanguageModuleBase(std::string_view path)
{
    // Leaves room for "16" in a name of eight characters.
    constexpr std::size_t kMaxLength = 6;

    std::string_view name = UfxGetPathPart(path, UfxPathPart::Name).substr(0, kMaxLength);
    while (name.size() > 1 && DigitValue(name.back(), kDecimal))
        name.remove_suffix(1);
    return UfxAppendPath(UfxGetPathPart(path, UfxPathPart::Location), name);
}

CString MakeLanguageModuleName(std::string_view path, std::string_view languageCode, bool shortForm)
{
    CString name = shortForm ? UfxLanguageModuleBase(path) + "16" : UfxExtractPath(path, UfxPathPart::AllButExtension);
    return name.append(".l").append(languageCode);
}

CString UfxVerifyLanguageModule(const CString& programFile, std::string_view languageCode,
                                std::string_view expectedName, bool shortForm)
{
    CString path = MakeLanguageModuleName(programFile, languageCode, shortForm);
    if (!UfxFileExists(path))
        return path;

    const auto accepted = ReadOrRaiseInvalid([&] { return CUfxFileVersion(programFile).GetLanguageVersion(); });

    CUfxFileVersion languageModule(path);
    const CString name = ReadOrRaiseInvalid([&] { return languageModule.QueryString("OriginalFilename"); });
    if (!EqualsNoCase(name, MakeLanguageModuleName(expectedName, languageCode, shortForm)))
        UfxThrowException1(IDS_ERR_LANGUAGE_MODULE_NAME, name);

    const UfxRelease release = ReadOrRaiseInvalid([&] { return languageModule.Read().GetRelease(); });
    if (release.major > MAXBYTE || release.minor > MAXBYTE)
        UfxThrowException(IDS_ERR_LANGUAGE_MODULE_INVALID);
    if (!languageModule.IsInRange(accepted))
        UfxThrowException2(IDS_ERR_LANGUAGE_MODULE_VERSION, release.Format(), FormatRange(accepted));
    return path;
}
