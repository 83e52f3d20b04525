#include "ui/UfxEventSource.h"

#include "framework/Registry.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"

namespace
{

void Check(const CUfxEventSource& source, LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        UfxThrowException2(IDS_ERR_SERVICE_REGISTRY, source.name, std::to_string(status));
}

UniqueKey CreateKey(const CUfxEventSource& source, HKEY parent, const CString& path)
{
    CString keyClass = "SubKey";
    UniqueKey key;
    Check(source, ::RegCreateKeyExA(parent, path.c_str(), 0, keyClass.data(), REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                    nullptr, key.Put(), nullptr));
    return key;
}

// Returns the log's key.
UniqueKey RemoveFromLog(const CUfxEventSource& source)
{
    // An empty name would stand for the log itself.
    Check(source, source.name.empty() ? ERROR_INVALID_NAME : ERROR_SUCCESS);

    UniqueKey machine;
    Check(source, ::RegConnectRegistryA(source.computerPrefix.empty() ? nullptr : source.computerPrefix.c_str(),
                                        HKEY_LOCAL_MACHINE, machine.Put()));

    const CString logs = R"(System\CurrentControlSet\Services\EventLog\)";
    UniqueKey log = CreateKey(source, machine.Get(), logs + (source.systemLog ? "System" : "Application"));
    if (const LSTATUS status = ::RegDeleteKeyA(log.Get(), source.name.c_str()); status != ERROR_FILE_NOT_FOUND)
        Check(source, status);
    return log;
}

} // namespace

void UfxRegisterEventSource(const CUfxEventSource& source)
{
    constexpr DWORD kEventTypes = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;

    const UniqueKey log = RemoveFromLog(source);
    const UniqueKey key = CreateKey(source, log.Get(), source.name);
    Check(source, registry::WriteText(key.Get(), "EventMessageFile", source.messageFile));
    Check(source, registry::WriteNumber(key.Get(), "TypesSupported", kEventTypes));
    Check(source, ::RegFlushKey(key.Get()));
}

void UfxRemoveEventSource(const CUfxEventSource& source)
{
    RemoveFromLog(source);
}
