#include "ui/UfxErrorMessage.h"

#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "resources/ErrorIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxPath.h"
#include "ui/UfxResources.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{

constexpr std::size_t kMaxMessageLength = 1023;
constexpr UINT kHighestReportedCode = 6000;

/// The message numbers from `firstCode` up to the next range. That first number carries its text in the exception.
struct CodeRange
{
    UfxSeverity severity;
    UINT firstCode;
    UINT wordId;
    const char* builtInWord;
};

constexpr CodeRange kFatalErrors = {UfxSeverity::Fatal, IDS_ERR_FATAL_TEXT, IDS_SEVERITY_FATAL, "fatal error"};
constexpr CodeRange kErrors = {UfxSeverity::Error, IDS_ERR_ERROR_TEXT, IDS_SEVERITY_ERROR, "error"};
constexpr CodeRange kWarnings = {UfxSeverity::Warning, IDS_ERR_WARNING_TEXT, IDS_SEVERITY_WARNING, "warning"};

const CodeRange& RangeOf(UINT code)
{
    if (code >= kWarnings.firstCode)
        return kWarnings;
    return code >= kErrors.firstCode ? kErrors : kFatalErrors;
}

void CapitalizeLines(std::span<char> text)
{
    bool atLineStart = true;
    for (char& character : text)
    {
        if (atLineStart)
            ::CharUpperBuffA(&character, 1);
        atLineStart = character == '\n';
    }
}

using StackText = std::array<char, 128>;

StackText LoadWithoutAllocating(UINT id)
{
    StackText text{};
    for (HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()})
    {
        if (::LoadStringA(module, id, text.data(), static_cast<int>(text.size())) > 0)
            break;
    }
    return text;
}

} // namespace

CUfxErrorMessage::CUfxErrorMessage(UfxMessageOptions options) : m_options(std::move(options)) {}

CString CUfxErrorMessage::Report(const CUfxException& exception)
{
    m_code = exception.GetCode();
    m_result = ToUnderlying(RangeOf(m_code).severity);
    if (m_code == IDS_ERR_OUT_OF_MEMORY)
    {
        ReportLackOfMemory();
        return {};
    }

    CString message = Compose(exception);
    message.resize(std::min(message.size(), kMaxMessageLength));
    if (!Has(UfxMessageFormat::OneLine))
        CapitalizeLines(message);

    if (Has(UfxMessageFormat::NoOutput))
        return message;
    if (Has(UfxMessageFormat::Console))
    {
        Print(message);
        return message;
    }
    ShowMessageBox(message.c_str());
    return {};
}

CString CUfxErrorMessage::Compose(const CUfxException& exception)
{
    const auto& [first, second, third] = exception.GetInserts();
    const UINT genericCode = RangeOf(m_code).firstCode;
    const bool carriesText = m_code == genericCode;
    const CString format = carriesText ? first : GetText();

    CString message;
    AppendPrefix(message, exception.GetContext().empty() ? m_options.defaultContext : exception.GetContext());
    AppendSeverity(message);
    if (!carriesText)
        message += Printf("%s%u ", m_options.codePrefix, format.empty() ? genericCode : m_code);
    message += Has(UfxMessageFormat::OneLine) ? "- " : "- \n";

    if (format.empty())
        message += GetFallbackText();
    else if (carriesText)
        message += UfxFormatPlaceholders(format, {second, third, third});
    else
        message += UfxFormatPlaceholders(format, {first, second, third});
    return message + '.';
}

CString CUfxErrorMessage::GetText()
{
    if (!Has(UfxMessageFormat::BuiltInTexts))
        return UfxLoadString(m_code);

    for (const UfxMessageTable& table : m_options.tables)
    {
        const auto entry = std::ranges::find(table.entries, m_code, &UfxMessageTable::Entry::code);
        if (table.severity == RangeOf(m_code).severity && entry != table.entries.end())
            return CString(entry->text);
    }
    return {};
}

CString CUfxErrorMessage::GetFallbackText() const
{
    if (Has(UfxMessageFormat::BuiltInTexts))
        return Printf("undocumented/internal (%u)", m_code);
    return UfxFormatPlaceholdersV(UfxLoadString(IDS_UNDOCUMENTED_ERROR), std::to_string(m_code));
}

void CUfxErrorMessage::AppendPrefix(CString& message, const CString& context)
{
    CString prefix;
    if (Has(UfxMessageFormat::ProgramName))
        prefix = UfxExtractPath(UfxGetModuleFileName(AfxGetInstanceHandle()), UfxPathPart::Name);
    if (!prefix.empty() && !context.empty())
        prefix += ", ";
    prefix += context;

    if (!prefix.empty())
        message += prefix + (Has(UfxMessageFormat::OneLine) ? ": " : ":\n");
}

void CUfxErrorMessage::AppendSeverity(CString& message)
{
    const CodeRange& range = RangeOf(m_code);
    message += Has(UfxMessageFormat::BuiltInTexts) ? range.builtInWord : UfxLoadString(range.wordId);
    message += ' ';
}

void CUfxErrorMessage::ReportLackOfMemory()
{
    StackText text{};
    if (std::snprintf(text.data(), text.size(), "%s %s%u - %s.", LoadWithoutAllocating(kFatalErrors.wordId).data(),
                      m_options.codePrefix.c_str(), m_code, LoadWithoutAllocating(m_code).data()) > 0)
    {
        ::CharUpperBuffA(text.data(), 1);
    }
    ShowMessageBox(text.data());
}

void CUfxErrorMessage::ShowMessageBox(const char* text)
{
    const UINT icon = RangeOf(m_code).severity == UfxSeverity::Fatal ? MB_ICONHAND : MB_ICONEXCLAMATION;
    const UINT kind = m_code == IDS_ERR_OUT_OF_MEMORY ? MB_SYSTEMMODAL : m_options.boxStyle & MB_TYPEMASK;
    const int answer = AfxMessageBox(text, icon | kind);
    if (std::exchange(m_options.boxStyle, MB_OK) != MB_OK)
        m_result = answer;
}

void CUfxErrorMessage::Print(const CString& text)
{
    std::printf("%s\n", text.c_str());
}

int UfxShowException(const CUfxException& exception, UINT style)
{
    CUfxErrorMessage message({.boxStyle = style});
    message.Report(exception);
    return message.GetResult();
}

void UfxAppReportError(const CUfxException& exception, UINT minimumCode)
{
    if (exception.GetCode() < minimumCode || exception.GetCode() > kHighestReportedCode)
        throw;
    UfxGetAppValues().errorHandler(exception, minimumCode);
}
