#include "install/InstallImpl.h"

#include "framework/SystemPaths.h"
#include "install/InstallManager.h"
#include "panel/ThisApp.h"

namespace
{

ExportError Run(CInstallManager& manager, const char* path, InstallMode mode)
{
    const UINT error = manager.RunToEnd([&] {
        if (mode == InstallMode::Install || mode == InstallMode::Update)
        {
            ThisApp().UnloadApi();
            manager.Install(path ? path : QueryText(::GetCurrentDirectoryA));
            manager.DeleteTempFolder();
        }
        else if (mode == InstallMode::Remove)
        {
            ThisApp().UnloadApi();
            manager.Remove();
        }
    });
    if (error != 0)
        return static_cast<ExportError>(error);
    return manager.AnnounceRestart() ? ExportError::RestartNeeded : ExportError::None;
}

} // namespace

bool InstallImpl(ExportErrorState& state, const char* path, InstallMode mode, std::uint32_t flags) noexcept
{
    return RunExport(state, [&] {
        CInstallManager manager(flags & kQuietInstall ? InstallUser() : InstallUser::Interactive());
        return Run(manager, path, mode);
    });
}
