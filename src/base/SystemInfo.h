#pragma once

#include "base/StringBase.h"
#include "base/WindowsVersion.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace dxs
{

/// The characters with which the user writes numbers.
struct NumberFormat
{
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
    /// The digits after each thousands separator. It is not read from the user's settings.
    std::uint32_t groupSize = 0;
};

/// What is known of one Windows, shared by the SystemInfo objects that answer for it. The running Windows has one
/// record per process, asked for once, since it does not change while the process runs.
class SystemInfoImpl
{
public:
    explicit SystemInfoImpl(WindowsVersion version) : m_version(std::move(version)) {}

    /// The running Windows' record, filled at the first call from any thread.
    [[nodiscard]] static const std::shared_ptr<const SystemInfoImpl>& Instance();

    [[nodiscard]] const WindowsVersion& GetVersion() const { return m_version; }
    /// Built at the first call, and again at the next after a failure.
    [[nodiscard]] const std::optional<StringBase>& GetWindowsVersionText() const;

private:
    /// Asks the running Windows.
    static std::shared_ptr<const SystemInfoImpl> Init();

    WindowsVersion m_version;
    mutable std::mutex m_textGuard;
    mutable std::optional<StringBase> m_versionText;
};

/// Answers questions about a Windows: the running one, or the one that a version record describes. Copies are cheap
/// and share what they have found out.
class SystemInfo
{
public:
    /// The running Windows.
    SystemInfo();
    explicit SystemInfo(WindowsVersion version);

    [[nodiscard]] const WindowsVersion& GetVersion() const { return m_record->GetVersion(); }

    [[nodiscard]] bool IsNT() const;
    [[nodiscard]] bool IsNT5OrLater() const;
    [[nodiscard]] bool IsWin9x() const;
    /// Windows 98 or Me, but nothing of the NT family.
    [[nodiscard]] bool IsWin98OrLater() const;

    /// "Microsoft Windows XP Professional Service Pack 2 (Build 2600)\n", or nothing when it cannot be told.
    /// A text that has been built is kept.
    [[nodiscard]] const std::optional<StringBase>& GetWindowsVersionText() const;
    [[nodiscard]] static std::optional<StringBase> BuildWindowsVersionText(const WindowsVersion& version);

    /// The separators as they were at the first call; later changes go unnoticed.
    [[nodiscard]] static NumberFormat GetNumberFormat();
    /// Reads the user's separators. One that is not exactly one character is replaced by its default.
    [[nodiscard]] static NumberFormat LoadSeparators();

    [[nodiscard]] static bool AreFileApisAnsi();
    [[nodiscard]] static std::uint32_t GetLastError();

private:
    std::shared_ptr<const SystemInfoImpl> m_record;
};

} // namespace dxs
