#include "panel/ExportError.h"

#include "base/Exception.h"
#include "ui/UfxException.h"

#include <new>

ExportError ExportErrorFromCurrentException() noexcept
{
    try
    {
        throw;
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
