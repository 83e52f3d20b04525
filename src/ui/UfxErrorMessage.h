#pragma once

#include "framework/Flags.h"
#include "ui/UfxException.h"

#include <span>
#include <string_view>

/// Follows from the message number: below 2000 fatal, up to 3999 an error, from 4000 a warning.
enum class UfxSeverity : int
{
    Warning = -1,
    Error = 0,
    Fatal = 1,
};

/// Where a message goes and how it is worded. Without `Console` or `NoOutput` it goes to a message box.
enum class UfxMessageFormat : UINT
{
    None = 0,
    Console = 0x01,
    NoOutput = 0x02,
    OneLine = 0x08,      ///< No line breaks, and no capitals forced.
    ProgramName = 0x10,  ///< The executable's name leads the message.
    BuiltInTexts = 0x20, ///< Texts come from the message tables, not from the string table.
};
DECLARE_FLAGS(UfxMessageFormat);

/// Built-in texts of one severity.
struct UfxMessageTable
{
    struct Entry
    {
        UINT code;
        std::string_view text;
    };

    std::span<const Entry> entries;
    UfxSeverity severity;
};

struct UfxMessageOptions
{
    UINT boxStyle = MB_OK; ///< Only the buttons count; the icon follows from the severity.
    UfxMessageFormat format = UfxMessageFormat::None;
    std::span<const UfxMessageTable> tables = {};
    CString defaultContext = {}; ///< For an exception that has none.
    CString codePrefix = {};     ///< Stands directly before the message number.
};

/// Turns a CUfxException into the one message that the user sees: context, severity, number and text.
class CUfxErrorMessage
{
public:
    explicit CUfxErrorMessage(UfxMessageOptions options = {});
    virtual ~CUfxErrorMessage() = default;

    /// Builds the message, at most 1023 characters, and puts it out. Returns it unless it went to a message box.
    /// Lack of memory is reported without allocating, and always in a box.
    virtual CString Report(const CUfxException& exception);

    /// After Report: the button chosen when the box style asked for buttons, otherwise the UfxSeverity as a number.
    int GetResult() const { return m_result; }

protected:
    virtual void ShowMessageBox(const char* text);
    virtual void Print(const CString& text);

    /// The text of the code being reported; empty when there is none.
    virtual CString GetText();
    virtual void AppendPrefix(CString& message, const CString& context);
    virtual void AppendSeverity(CString& message);

private:
    bool Has(UfxMessageFormat flag) const { return HasAny(m_options.format, flag); }
    CString Compose(const CUfxException& exception);
    CString GetFallbackText() const;
    void ReportLackOfMemory();

    UfxMessageOptions m_options;
    UINT m_code = 0;
    int m_result = 0;
};

/// Shows the exception in a message box. Returns the button chosen, or with MB_OK the UfxSeverity as a number.
int UfxShowException(const CUfxException& exception, UINT style = MB_OK);

/// For use inside the handler that caught `exception`: hands it to the application's error handler when its code lies
/// between `minimumCode` and 6000, and otherwise raises it again.
void UfxAppReportError(const CUfxException& exception, UINT minimumCode);
