#pragma once

#include "install/InstallFile.h"

#include <memory>
#include <optional>
#include <vector>

inline constexpr char kKernelDriverName[] = "DARADIV64.SYS";

enum class ComponentId
{
    Applet,
    KernelDriver,
    PnpDriver,
    ApiLibrary,
    AppletGerman,
    ApiLibraryGerman,
    Extension,
};

/// How a component's file is installed.
enum class ComponentKind
{
    Data,
    Product, ///< A program file that must have a version.
    KernelDriver,
    PnpDriver,
    VirtualDriver,
    ComServer,
};

enum class ComponentOrder
{
    Install,
    Removal, ///< Walked from its end.
};

/// One file of the product, and what a run has found out about it.
struct InstallComponent
{
    ComponentId id;
    CString name;
    CString packedName;
    ComponentKind kind;
    CString description = {};
    bool mayHaveLanguageModule = false;
    std::optional<ComponentId> translates = {}; ///< For a language module: the component that it lies beside.

    bool applicable = false; ///< Takes part in the runs and in the page's list.
    CString installedFolder = {};
    CString installedPath = {};
    CString temporaryPath = {};

    bool exists = false;
    bool corrupt = false;          ///< The installed file's version or size cannot be read.
    bool deletedAtRestart = false; ///< A removal has left the installed file for the next restart to delete.
    UfxVersion installedVersion = {};
    std::uint64_t size = 0;

    /// Whether the installed file is there, and stays.
    bool IsInstalled() const { return exists && !deletedAtRestart; }
    InstallOptions GetOptions() const;
    std::unique_ptr<CInstallFile> MakeFile(const CString& sourceFolder, CUfxOsVersion os) const;
};

/// Every component, none of them applicable yet.
std::vector<InstallComponent> MakeComponentTable(ComponentOrder order);
