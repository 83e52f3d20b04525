#include "network/StoredValues.h"

#include "resources/ErrorIds.h"
#include "ui/UfxException.h"

#include <exception>

std::optional<dxs::Exception> TryRead(const std::function<void()>& read)
{
    try
    {
        read();
        return std::nullopt;
    }
    catch (const dxs::Exception& error)
    {
        if (error.GetCode() == IDS_ERR_REG_VALUE_NOT_FOUND || error.GetCode() == IDS_ERR_REG_KEY_NOT_FOUND)
            throw;
        return error;
    }
}

bool TryReadCodedEntry(const std::function<void()>& read)
{
    try
    {
        return !TryRead(read);
    }
    catch (const CUfxException&)
    {
        return false;
    }
}

std::optional<std::uint32_t> TryReadNumber(dxs::Profiling& settings, const CString& name,
                                           std::optional<std::uint32_t> missing)
{
    std::optional<std::uint32_t> number;
    TryRead([&] {
        number =
            static_cast<std::uint32_t>(missing ? settings.GetUInt(name, *missing) : settings.GetUIntRequired(name));
    });
    return number;
}

std::optional<dxs::Exception> ReadEachName(dxs::Profiling& settings,
                                           const std::function<void(const CString& name)>& read)
{
    return TryRead([&] {
        for (const dxs::StringBase& name : settings.GetKeys())
        {
            const dxs::ErrorLocation location(name, false);
            read(name);
        }
    });
}

void RewriteSection(dxs::Profiling& settings, std::size_t count, const std::function<void(std::size_t)>& write)
{
    if (!settings.IsWritable())
        return;

    std::exception_ptr firstError;
    const auto attempt = [&](const auto& step) {
        try
        {
            step();
        }
        catch (const dxs::Exception&)
        {
            if (!firstError)
                firstError = std::current_exception();
        }
    };

    // A deletion that fails has usually removed a part of the section already.
    attempt([&] { settings.DeleteSection(); });
    for (std::size_t index = 0; index < count; ++index)
        attempt([&] { write(index); });
    if (firstError)
        std::rethrow_exception(firstError);
}

void RewriteNamedTexts(dxs::Profiling& settings, const std::vector<NamedText>& entries)
{
    RewriteSection(settings, entries.size(),
                   [&](std::size_t index) { settings.WriteString(entries[index].name, entries[index].text); });
}
