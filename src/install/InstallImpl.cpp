#include "install/InstallImpl.h"

#include "framework/ScopeExit.h"
#include "framework/SystemPaths.h"
#include "install/InstallManager.h"
#include "panel/ThisApp.h"

namespace
{

ExportError Run(CInstallManager& manager, const char* path, InstallMode mode)
{
    // Whatever else ends the run, the copies of the new files go too.
    const ScopeExit deleteTempFolder([&] { manager.LeaveTempFolder(); });
    try
    {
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
    }
    catch (const CUfxException& error)
    {
        manager.GetUser().TellAborted(error);
        return static_cast<ExportError>(error.GetCode());
    }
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
