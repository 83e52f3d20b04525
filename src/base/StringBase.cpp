#include "base/StringBase.h"

#include "base/SharedState.h"
#include "base/StartUp.h"
#include "framework/Ascii.h"
#include "framework/Resources.h"

#include <algorithm>

namespace dxs
{
namespace
{

constexpr std::size_t kMaxTableTextLength = 511;

DXS_SHARED_STATE const StringBase g_empty;
DXS_SHARED_STATE const StringBase g_newLine = "\r\n";

HINSTANCE TranslatedModule()
{
    const StartUp* startUp = StartUp::Instance();
    if (startUp && startUp->GetResourceHandle() != startUp->GetModuleHandle())
        return startUp->GetResourceHandle();
    return AfxGetResourceHandle();
}

} // namespace

const StringBase& StringBase::Empty()
{
    return g_empty;
}

const StringBase& StringBase::NewLine()
{
    return g_newLine;
}

bool StringBase::LoadString(std::uint32_t id)
{
    *this = TableText(id);
    return !empty();
}

StringBase& StringBase::AppendLong(std::int32_t number)
{
    return AppendInt64(number);
}

StringBase& StringBase::AppendInt64(std::int64_t number)
{
    append(std::to_string(number));
    return *this;
}

StringBase& StringBase::AppendUInt64(std::uint64_t number)
{
    append(std::to_string(number));
    return *this;
}

StringBase& StringBase::MakeUpper()
{
    return *this = ToUpper(*this);
}

StringBase& StringBase::MakeLower()
{
    std::ranges::transform(*this, begin(), ToLowerAscii);
    return *this;
}

int StringBase::CompareNoCase(const StringBase& other) const
{
    return ToUpper(*this).compare(ToUpper(other));
}

StringBase StringBase::Left(std::size_t count) const
{
    return substr(0, count);
}

StringBase StringBase::Right(std::size_t count) const
{
    return substr(size() - std::min(count, size()));
}

std::size_t StringBase::ReplaceAll(const StringBase& pattern, const StringBase& replacement)
{
    if (pattern.empty())
        return 0;

    StringBase result;
    std::size_t count = 0;
    std::size_t done = 0;
    for (std::size_t found = find(pattern); found != npos; found = find(pattern, done))
    {
        result.append(*this, done, found - done).append(replacement);
        done = found + pattern.size();
        ++count;
    }
    result.append(*this, done);
    swap(result);
    return count;
}

void StringBase::ReleaseBuffer(std::int64_t length)
{
    resize(std::min(length < 0 ? find('\0') : static_cast<std::size_t>(length), size()));
}

StringBase StringBase::TableText(std::uint32_t id)
{
    // Windows looks at the low word only and would answer a larger number with another id's text.
    if (id > MAXWORD)
        return {};

    for (HINSTANCE module : {TranslatedModule(), AfxGetInstanceHandle()})
    {
        if (const StringBase text = LoadModuleString(module, id); !text.empty())
            return text.Left(kMaxTableTextLength);
    }
    return {};
}

StringBase StringBase::Substitute(StringBase text, std::initializer_list<StringBase> arguments)
{
    char digit = '1';
    for (const StringBase& argument : arguments)
    {
        if (digit > '9' || text.ReplaceAll(std::string{'%', digit}, argument) == 0)
            break;
        ++digit;
    }
    return text;
}

} // namespace dxs
