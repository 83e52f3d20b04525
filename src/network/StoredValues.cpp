#include "network/StoredValues.h"

#include "framework/ScopeExit.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"

#include <algorithm>
#include <exception>
#include <ranges>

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

std::optional<dxs::Exception> ReadEachName(const SettingsSection& settings,
                                           const std::function<void(const CString& name)>& read)
{
    return TryRead([&] {
        for (const dxs::StringBase& name : settings->GetKeys())
        {
            const dxs::ErrorLocation location(name, false);
            read(name);
        }
    });
}

namespace
{

/// Runs steps until the end, although one may be refused, and raises the first error after them.
class Attempts
{
public:
    void operator()(const std::function<void()>& step)
    {
        try
        {
            step();
        }
        catch (const dxs::Exception&)
        {
            if (!m_firstError)
                m_firstError = std::current_exception();
        }
    }

    void RaiseFirstError() const
    {
        if (m_firstError)
            std::rethrow_exception(m_firstError);
    }

private:
    std::exception_ptr m_firstError;
};

dxs::StringList ListEntries(const SettingsSection& settings, StoredAs storedAs)
{
    return storedAs == StoredAs::Values ? settings->GetKeys() : settings->GetSections();
}

} // namespace

void RewriteSection(const SettingsSection& settings, std::size_t count, const std::function<void(std::size_t)>& write)
{
    if (!settings->IsWritable())
        return;

    Attempts attempt;
    // A deletion that fails has usually removed a part of the section already.
    attempt([&] { settings->DeleteSection(); });
    for (std::size_t index = 0; index < count; ++index)
        attempt([&] { write(index); });
    attempt.RaiseFirstError();
}

Rows FindUnknownEntries(const SettingsSection& settings, StoredAs storedAs, const Rows& names)
{
    Rows unknown;
    for (const dxs::StringBase& name : ListEntries(settings, storedAs))
    {
        if (!HoldsName(names, name))
            unknown.push_back(name);
    }
    return unknown;
}

void RefuseToWriteOver(const CString& name)
{
    throw dxs::Exception(IDS_ERR_ITEM_BAD_DATA, name);
}

void CheckKnownEntries(const SettingsSection& settings, StoredAs storedAs, const Rows& names, const Rows& written)
{
    if (!settings->IsWritable())
        return;

    for (const dxs::StringBase& name : ListEntries(settings, storedAs))
    {
        if (!HoldsName(names, name) && HoldsName(written, name))
            RefuseToWriteOver(name);
    }
}

void ReplaceKnownEntries(const SettingsSection& settings, StoredAs storedAs, Rows& names, const Rows& written,
                         const std::function<void(std::size_t)>& write)
{
    if (!settings->IsWritable())
        return;

    CheckKnownEntries(settings, storedAs, names, written);
    const auto isKnown = [&](std::string_view name) { return HoldsName(names, name); };
    const dxs::StringList stored = ListEntries(settings, storedAs);
    Attempts attempt;
    for (const dxs::StringBase& name : stored | std::views::filter(isKnown))
    {
        if (storedAs == StoredAs::Values)
            attempt([&] { settings->DeleteValue(name); });
        else
            attempt([&] { settings->DeleteSubsection(name); });
    }
    for (std::size_t index = 0; index < written.size(); ++index)
    {
        attempt([&] {
            write(index);
            if (std::ranges::none_of(names, [&](const CString& known) { return known == written[index]; }))
                names.push_back(written[index]);
        });
    }
    attempt.RaiseFirstError();
}

void SavePlanned(const SettingsSection& settings, StoredAs storedAs, Rows& names, const SavePlan& plan,
                 const std::function<void(std::size_t entry, const CString& name)>& write)
{
    if (!settings->IsWritable())
        return;
    CheckPlanned(settings, plan);

    std::erase_if(names, [&](const CString& name) { return std::ranges::count(plan.kept, name) != 0; });
    const ScopeExit keepNames([&] { names.insert(names.end(), plan.kept.begin(), plan.kept.end()); });
    ReplaceKnownEntries(settings, storedAs, names, plan.writtenNames,
                        [&](std::size_t index) { write(plan.written[index], plan.writtenNames[index]); });
}

void CheckPlanned(const SettingsSection& settings, const SavePlan& plan)
{
    if (settings->IsWritable() && plan.refused)
        RefuseToWriteOver(plan.refused->name);
}
