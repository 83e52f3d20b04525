#pragma once

#include "base/DynamicLibrary.h"
#include "base/StringBase.h"
#include "framework/ScopeExit.h"
#include "keyaccess/ZkApi.h"

#include <array>

/// Loads the API library at its first use and binds its functions by ordinal, each once per load.
///
/// The program owns one, which must outlive everything that calls the API. The bound functions below go through the
/// newest living instance; without any, the library counts as missing. Nothing here raises.
class CCallZkModule
{
public:
    /// Stands for a function of any signature.
    using Function = void();

    CCallZkModule();

    /// Null when there is none.
    static CCallZkModule* Current() { return s_current; }

    /// Replaces the loaded library with the one at `path`.
    [[nodiscard]] bool Load(const dxs::StringBase& path);
    /// Loads the API library by its name unless a library is loaded. The current folder is not searched.
    [[nodiscard]] bool LoadDefault();
    /// Frees the library and forgets its functions. The load error stays.
    void Unload();

    /// Null when the library or the function is missing; the load error then says which.
    Function* GetFunction(zks::api::Ordinal ordinal);
    /// The outcome of the last GetFunction: None, LibraryMissing or FunctionMissing.
    zks::api::Error GetLoadError() const { return m_loadError; }

private:
    static inline CCallZkModule* s_current = nullptr;

    zks::api::Error m_loadError = zks::api::Error::None;
    std::array<Function*, zks::api::kOrdinalCount> m_functions{};
    dxs::DynamicLibrary m_library;
    ScopedValue<CCallZkModule*> m_registration;
};

/// Frees the API library, so that its file can be replaced. The next API call loads it again, and releasing a server
/// is such a call: close the subsystems first.
void UnloadZkApi();

/// Why the last API call failed: LibraryMissing or FunctionMissing if it could not be made, else the API's own code.
zks::api::Error ZkbGetLastError();

namespace zks
{

/// Calls the API function with the given ordinal; answers 0 when the library or the function is missing.
template <api::Ordinal kOrdinal, typename Signature>
struct BoundFunction;

template <api::Ordinal kOrdinal, typename Result, typename... Arguments>
struct BoundFunction<kOrdinal, Result(Arguments...)>
{
    Result operator()(Arguments... arguments) const
    {
        CCallZkModule* const library = CCallZkModule::Current();
        CCallZkModule::Function* const function = library ? library->GetFunction(kOrdinal) : nullptr;
        return function ? reinterpret_cast<Result (*)(Arguments...)>(function)(arguments...) : Result{};
    }
};

} // namespace zks

inline constexpr zks::BoundFunction<zks::api::Ordinal::GetVersion2, zks::api::GetVersion2Function> ZkbGetVersion2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::Open2, zks::api::Open2Function> ZkbOpen2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::Close2, zks::api::Close2Function> ZkbClose2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::Crypt2, zks::api::Crypt2Function> ZkbCrypt2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::ListPort2, zks::api::ListPort2Function> ZkbListPort2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::ListBox2, zks::api::ListBox2Function> ZkbListBox2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::UnSelect2, zks::api::UnSelect2Function> ZkbUnSelect2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::QueryPort2, zks::api::QueryPort2Function> ZkbQueryPort2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::QueryStatus2, zks::api::QueryStatus2Function> ZkbQueryStatus2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::Diagnose2, zks::api::Diagnose2Function> ZkbDiagnose2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::Access2, zks::api::Access2Function> ZkbAccess2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::Release2, zks::api::Release2Function> ZkbRelease2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::QueryEntry2, zks::api::QueryEntry2Function> ZkbQueryEntry2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::EnumPorts2, zks::api::EnumPorts2Function> ZkbEnumPorts2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::QuerySystem2, zks::api::QuerySystem2Function> ZkbQuerySystem2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::EnumServers2, zks::api::EnumServers2Function> ZkbEnumServers2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::ControlSystem2, zks::api::ControlSystem2Function>
    ZkbControlSystem2;
inline constexpr zks::BoundFunction<zks::api::Ordinal::QueryInfo2, zks::api::QueryInfo2Function> ZkbQueryInfo2;
