#include "panel/ExportError.h"

#include "base/Exception.h"
#include "ui/UfxException.h"

#include <new>

namespace
{

ExportError ResultOf(const std::function<ExportError()>& work) noexcept
{
    try
    {
        return work();
    }
    catch (const CUfxException&)
    {
        return ExportError::DialogLibrary;
    }
    catch (const CException& error)
    {
        return ExportErrorFromException(error);
    }
    catch (const dxs::Exception&)
    {
        return ExportError::BaseLibrary;
    }
    catch (const std::bad_alloc&)
    {
        return ExportError::NoRoom;
    }
    catch (...)
    {
        return ExportError::Unexpected;
    }
}

} // namespace

ExportError ExportErrorFromException(const CException& error)
{
    return dynamic_cast<const CMemoryException*>(&error) ? ExportError::NoRoom : ExportError::Unexpected;
}

bool CheckOsVersion(ExportErrorState& state, CUfxOsVersion os)
{
    const bool supported = os.isNT || os.version >= CUfxOsVersion::kWindows4;
    state.lastError = supported ? ExportError::None : ExportError::WindowsTooOld;
    return supported;
}

bool RunExport(ExportErrorState& state, const std::function<ExportError()>& work) noexcept
{
    if (CheckOsVersion(state))
        state.lastError = ResultOf(work);
    return state.lastError == ExportError::None;
}
