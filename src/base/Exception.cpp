#include "base/Exception.h"

#include "base/Application.h"
#include "base/SharedState.h"
#include "resources/ErrorIds.h"

#include <new>
#include <optional>
#include <utility>

namespace dxs
{
namespace
{

constexpr std::size_t kMaxPrefixLength = 15;
constexpr std::size_t kUsualMessageRoom = 1024;

DXS_SHARED_STATE StringBase g_prefix;
DXS_SHARED_STATE StringBase g_message;
constinit const ErrorLocation* g_innermostLocation = nullptr;

bool CarriesItsText(ErrorCode code)
{
    return code == IDS_ERR_FATAL_TEXT || code == IDS_ERR_ERROR_TEXT || code == IDS_ERR_WARNING_TEXT;
}

StringBase ErrorText(ErrorCode code, const StringBase& first, const StringBase& second, const StringBase& third)
{
    if (CarriesItsText(code))
        return StringBase::FromFormat(first, second, third);

    if (StringBase text; std::in_range<std::uint32_t>(code) && text.LoadString(static_cast<std::uint32_t>(code)))
        return StringBase::FromFormat(text, first, second, third);

    StringBase details = std::to_string(code);
    for (const StringBase& parameter : {first, second, third})
    {
        if (!parameter.empty())
            details += ", " + parameter;
    }
    return StringBase::FromId(IDS_UNDOCUMENTED_ERROR, details);
}

StringBase SeverityWord(ErrorCode code)
{
    if (code < IDS_ERR_ERROR_TEXT)
        return StringBase::FromId(IDS_SEVERITY_FATAL);
    return StringBase::FromId(code < IDS_ERR_WARNING_TEXT ? IDS_SEVERITY_ERROR : IDS_SEVERITY_WARNING);
}

StringBase ProgramName()
{
    if (const StartUp* startUp = Application::Instance() ? Application::Instance() : StartUp::Instance())
        return startUp->GetAppName();

    StringBase name = GetApplicationPath().GetName(/*withExtension=*/false);
    return name.empty() ? "<unknown>" : name;
}

// what() must not throw, and an exception leaving it would end the host.
template <typename Build>
const char* MessageOrExcuse(Build build) noexcept
{
    try
    {
        return build();
    }
    catch (const std::bad_alloc&)
    {
        return "no memory left to describe an error";
    }
}

} // namespace

ErrorLocation::ErrorLocation(StringBase text, bool joinsOuter)
    : m_text(std::move(text)), m_joinsOuter(joinsOuter), m_outer(std::exchange(g_innermostLocation, this))
{
}

ErrorLocation::~ErrorLocation()
{
    g_innermostLocation = m_outer;
}

StringBase ErrorLocation::Current()
{
    const ErrorLocation* location = g_innermostLocation;
    if (!location)
        return {};

    StringBase text = location->m_text;
    while (location->m_joinsOuter && location->m_outer)
    {
        location = location->m_outer;
        text.insert(0, location->m_text + ", ");
    }
    return text;
}

Exception::Exception() : Exception(IDS_ERR_INTERNAL) {}

Exception::Exception(ErrorCode code, StringBase first, StringBase second, StringBase third, const StringBase& context)
    : m_code(code), m_parameters{std::move(first), std::move(second), std::move(third)}
{
    std::optional<ErrorLocation> inContext;
    if (!context.empty())
        inContext.emplace(context, /*joinsOuter=*/true);
    m_location = ErrorLocation::Current();
}

const char* Exception::what() const noexcept
{
    return MessageOrExcuse(
        [this] { return BuildMessage(*this, GetParameter(0), GetParameter(1), GetParameter(2), m_location); });
}

void Exception::SetPrefix(std::string_view prefix)
{
    g_prefix = prefix.substr(0, kMaxPrefixLength);
}

const char* Exception::BuildMessage(const Exception& exception, const StringBase& first, const StringBase& second,
                                    const StringBase& third, const StringBase& location)
{
    const ErrorCode code = exception.GetCode();

    StringBase message = ProgramName();
    if (!location.empty())
        message += ", " + location;
    message += ": " + SeverityWord(code);
    if (!CarriesItsText(code))
        message += " " + g_prefix + std::to_string(code);
    message += " - " + ErrorText(code, first, second, third) + ".";

    // The text stays in place, so that whoever still holds an earlier message reads this one instead of freed memory.
    g_message.reserve(kUsualMessageRoom);
    return g_message.assign(message).c_str();
}

FileException::FileException(ErrorCode code, const StringBase& fileName, std::uint32_t systemError, StringBase first,
                             StringBase second, const StringBase& context)
    : Exception(code, std::move(first), std::move(second), {}, context), m_fileName(fileName),
      m_systemError(systemError)
{
}

const char* FileException::what() const noexcept
{
    return MessageOrExcuse([this] {
        return BuildMessage(*this, m_fileName.GetDisplayText(), GetParameter(0), GetParameter(1), GetLocation());
    });
}

} // namespace dxs
