// Plays a virtual device driver that an older system has loaded: the device "\\.\DARADIV.VXD", which answers the
// question for its version with four 16-bit words, major, minor, build and revision, or with as many of its first
// bytes as the tests have asked for.
// In C, because MinGW's driver headers do not compile as C++.

#include <wdm.h>

#include "support/LoadedVxd.h"

static const USHORT kVersion[4] = {LOADED_VXD_MAJOR, LOADED_VXD_MINOR, LOADED_VXD_BUILD, LOADED_VXD_REVISION};

static ULONG g_replySize = sizeof(kVersion);

static UNICODE_STRING g_deviceName = RTL_CONSTANT_STRING(L"\\Device\\LoadedVxd");
static UNICODE_STRING g_linkName = RTL_CONSTANT_STRING(L"\\DosDevices\\DARADIV.VXD");

static NTSTATUS Complete(IRP* irp, NTSTATUS status, ULONG_PTR size)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = size;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS NTAPI Open(DEVICE_OBJECT* device, IRP* irp)
{
    UNREFERENCED_PARAMETER(device);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI Control(DEVICE_OBJECT* device, IRP* irp)
{
    UNREFERENCED_PARAMETER(device);
    const IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
    if (stack->Parameters.DeviceIoControl.IoControlCode == LOADED_VXD_SET_REPLY_SIZE)
    {
        ULONG size = 0;
        if (stack->Parameters.DeviceIoControl.InputBufferLength != sizeof(size))
            return Complete(irp, STATUS_INVALID_PARAMETER, 0);
        RtlCopyMemory(&size, irp->AssociatedIrp.SystemBuffer, sizeof(size));
        if (size > sizeof(kVersion))
            return Complete(irp, STATUS_INVALID_PARAMETER, 0);
        g_replySize = size;
        return Complete(irp, STATUS_SUCCESS, 0);
    }
    if (stack->Parameters.DeviceIoControl.IoControlCode != LOADED_VXD_GET_VERSION)
        return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    if (stack->Parameters.DeviceIoControl.OutputBufferLength < sizeof(kVersion))
        return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, kVersion, g_replySize);
    return Complete(irp, STATUS_SUCCESS, g_replySize);
}

static void NTAPI Unload(DRIVER_OBJECT* driver)
{
    IoDeleteSymbolicLink(&g_linkName);
    IoDeleteDevice(driver->DeviceObject);
}

NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registryPath)
{
    UNREFERENCED_PARAMETER(registryPath);

    DEVICE_OBJECT* device = NULL;
    NTSTATUS status = IoCreateDevice(driver, 0, &g_deviceName, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
    if (!NT_SUCCESS(status))
        return status;
    status = IoCreateSymbolicLink(&g_linkName, &g_deviceName);
    if (!NT_SUCCESS(status))
    {
        IoDeleteDevice(device);
        return status;
    }

    driver->MajorFunction[IRP_MJ_CREATE] = Open;
    driver->MajorFunction[IRP_MJ_CLEANUP] = Open;
    driver->MajorFunction[IRP_MJ_CLOSE] = Open;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = Control;
    driver->DriverUnload = Unload;
    return STATUS_SUCCESS;
}
