#pragma once

#include "framework/Text.h"
#include "keyaccess/Setting.h"

#include <string>

namespace test
{

/// A stand-in for the names of a list's entries.
inline constexpr char kSampleCode[] = "10:13";
inline constexpr char kSampleName[] = "client";

/// The key of a setting below the product's, as the applet's store finds it; `entry` stands for each entry's own.
inline std::string KeyOf(const zks::Setting& setting, const std::string& entry = "<firm>:<user>")
{
    const SettingsLocation location = LocationOf(setting.category);
    std::string key = location.application;
    key += location.versionKey == dxs::VersionKey::Current
               ? std::string("\\CurrentVersion")
               : Printf("\\%02d.%02d", kSettingsMajorVersion, kSettingsMinorVersion);
    for (const std::string part : {location.section, setting.subsection})
    {
        if (!part.empty())
            key += "\\" + (part == zks::setting::kServedFileEntry ? entry : part);
    }
    return key;
}

/// A name under which the setting is stored: the first of a numbered list, an example of a list of any names.
inline std::string SampleNameOf(const zks::Setting& setting)
{
    switch (setting.type)
    {
    case zks::SettingType::NumberedTexts:
        return setting.name + std::string("1");
    case zks::SettingType::CodedTexts:
        return kSampleCode;
    case zks::SettingType::NamedTexts:
    case zks::SettingType::NamedNumbers:
        return kSampleName;
    default:
        return setting.name;
    }
}

} // namespace test
