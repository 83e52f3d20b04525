#include "keyaccess/CallZkModule.h"

#include "framework/Flags.h"

namespace api = zks::api;

CCallZkModule::CCallZkModule() : m_registration(s_current, this) {}

bool CCallZkModule::Load(const dxs::StringBase& path)
{
    Unload();
    return m_library.Load(path, /*replaceExtension=*/false);
}

bool CCallZkModule::LoadDefault()
{
    return m_library.IsLoaded() || Load(api::kLibraryName);
}

void CCallZkModule::Unload()
{
    m_library.Free();
    m_functions = {};
}

CCallZkModule::Function* CCallZkModule::GetFunction(api::Ordinal ordinal)
{
    Function*& function = m_functions[ToUnderlying(ordinal)];
    if (!function && LoadDefault())
        function = m_library.GetProcByOrdinal<Function*>(ToUnderlying(ordinal));

    if (function)
        m_loadError = api::Error::None;
    else
        m_loadError = m_library.IsLoaded() ? api::Error::FunctionMissing : api::Error::LibraryMissing;
    return function;
}

void UnloadZkApi()
{
    if (CCallZkModule* const library = CCallZkModule::Current())
        library->Unload();
}

api::Error ZkbGetLastError()
{
    constexpr zks::BoundFunction<api::Ordinal::GetLastError, api::GetLastErrorFunction> askLibrary;

    const CCallZkModule* const library = CCallZkModule::Current();
    if (!library)
        return api::Error::LibraryMissing;
    // Looking the function up would wipe out a pending load error.
    if (library->GetLoadError() != api::Error::None)
        return library->GetLoadError();

    const api::Error error = askLibrary();
    return error != api::Error::None ? error : library->GetLoadError();
}
