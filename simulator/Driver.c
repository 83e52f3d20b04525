// A kernel driver that can be started and stopped, and does nothing in between.
// In C, because MinGW's driver headers do not compile as C++.

#include <wdm.h>

static void NTAPI Unload(DRIVER_OBJECT* driver)
{
    UNREFERENCED_PARAMETER(driver);
}

NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registryPath)
{
    UNREFERENCED_PARAMETER(registryPath);

    // A driver without an unload routine cannot be stopped.
    driver->DriverUnload = Unload;
    return STATUS_SUCCESS;
}
