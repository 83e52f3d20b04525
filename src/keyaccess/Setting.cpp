#include "keyaccess/Setting.h"

#include "base/Exception.h"
#include "resources/ErrorIds.h"

#include <string_view>

namespace zks
{

namespace
{

std::uint64_t ReadOrRaise(dxs::Profiling& store, const Setting& setting)
{
    if (!setting.storesDefault && !store.HasValue(setting.name))
        return setting.defaultNumber;
    return store.GetUIntInRange(setting.name, setting.defaultNumber, setting.maximum);
}

bool IsNotFound(const dxs::Exception& error)
{
    return error.GetCode() == IDS_ERR_REG_VALUE_NOT_FOUND || error.GetCode() == IDS_ERR_REG_KEY_NOT_FOUND;
}

} // namespace

SettingsSection SectionOf(dxs::Profiling& store, const Setting& setting, dxs::ProfilingMode mode)
{
    const std::string_view subsection = setting.subsection;
    return {store, setting.category, mode,
            subsection == setting::kServedFileEntry ? dxs::StringBase() : dxs::StringBase(subsection)};
}

std::optional<std::uint64_t> TryReadNumber(const SettingsSection& section, const Setting& setting)
{
    try
    {
        return ReadOrRaise(*section, setting);
    }
    catch (const dxs::Exception& error)
    {
        if (IsNotFound(error))
            throw;
        return std::nullopt;
    }
}

std::uint64_t ReadNumber(const SettingsSection& section, const Setting& setting)
{
    if (!setting.whenUnreadable)
        return ReadOrRaise(*section, setting);
    return TryReadNumber(section, setting).value_or(*setting.whenUnreadable);
}

void WriteNumber(const SettingsSection& section, const Setting& setting, std::uint64_t number)
{
    section->WriteUInt(setting.name, number);
}

std::optional<dxs::StringBase> TryReadText(const SettingsSection& section, const Setting& setting)
{
    try
    {
        if (!section->HasValue(setting.name))
            return std::nullopt;
        return section->ReadString(setting.name);
    }
    catch (const dxs::Exception& error)
    {
        if (IsNotFound(error))
            throw;
        return std::nullopt;
    }
}

void WriteText(const SettingsSection& section, const Setting& setting, const dxs::StringBase& text,
               OverNumber overNumber)
{
    if (overNumber == OverNumber::AsText)
        section->WriteAsText(setting.name, text);
    else
        section->WriteString(setting.name, text);
}

} // namespace zks
