#include "install/InstallComponent.h"

#include "base/StringBase.h"
#include "install/DriverFiles.h"

#include <algorithm>

InstallOptions InstallComponent::GetOptions() const
{
    return InstallOptions::UsageList |
           (kind == ComponentKind::Product ? InstallOptions::ProductVersion : InstallOptions::None);
}

std::unique_ptr<CInstallFile> InstallComponent::MakeFile(const CString& sourceFolder, CUfxOsVersion os) const
{
    switch (kind)
    {
    case ComponentKind::KernelDriver:
        return std::make_unique<CIfZkSys>(name, sourceFolder, installedFolder, os);
    case ComponentKind::PnpDriver:
        return std::make_unique<CIfZkSys2>(name, sourceFolder, installedFolder, os);
    case ComponentKind::VirtualDriver:
        return std::make_unique<CIfZkVxd>(name, sourceFolder, installedFolder, os);
    case ComponentKind::ComServer:
        return std::make_unique<CIfZkCom>(name, sourceFolder, installedFolder, os);
    default:
        return std::make_unique<CInstallFile>(name, sourceFolder, installedFolder, os);
    }
}

std::vector<InstallComponent> MakeComponentTable(ComponentOrder order)
{
    using enum ComponentId;
    using Kind = ComponentKind;
    const auto text = [](UINT id) -> CString { return dxs::StringBase::FromId(id); };

    std::vector<InstallComponent> table = {
        {.id = Applet,
         .name = "RURIRU64.CPL",
         .packedName = "RURIRU64.CP_",
         .kind = Kind::Product,
         .mayHaveLanguageModule = true},
        {KernelDriver, kKernelDriverName, "DARADIV64.SY_", Kind::KernelDriver, text(IDS_COMPONENT_KERNEL_DRIVER)},
        {PnpDriver, "RUDIZID2_64.SYS", "RUDIZID2_64.SY_", Kind::PnpDriver, text(IDS_COMPONENT_PNP_DRIVER)},
        {.id = ApiLibrary,
         .name = "ZIDUD64.DLL",
         .packedName = "ZIDUD64.DL_",
         .kind = Kind::Product,
         .description = text(IDS_COMPONENT_API_LIBRARY),
         .mayHaveLanguageModule = true},
        {.id = AppletGerman,
         .name = "RURIRU64.LDE",
         .packedName = "RURIRU64._DE",
         .kind = Kind::Product,
         .translates = Applet},
        {.id = ApiLibraryGerman,
         .name = "ZIDUD64.LDE",
         .packedName = "ZIDUD64._DE",
         .kind = Kind::Product,
         .description = text(IDS_COMPONENT_API_GERMAN),
         .translates = ApiLibrary},
        {Extension, "ZKEXT64.dll", "ZKEXT64._DL", Kind::Product, "DAXO-KEY Extension DLL"},
    };

    // The API library moves before the drivers, so that it is removed after them.
    if (order == ComponentOrder::Removal)
    {
        const auto library = std::ranges::find(table, ApiLibrary, &InstallComponent::id);
        std::rotate(std::ranges::find(table, KernelDriver, &InstallComponent::id), library, library + 1);
    }
    return table;
}
