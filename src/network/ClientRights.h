#pragma once

// What each client may do on this computer's key server, and its place in the settings.

#include "network/StoredValues.h"
#include "panel/ThisSettings.h"

#include <array>

struct ClientRights
{
    static constexpr std::size_t kRightCount = 3;

    CString name{};
    std::array<bool, kRightCount> allowed{}; ///< Read, access and cancel.

    /// The name, then "ok" or " -" for each right.
    CString ToRow() const;
    static ClientRights FromRow(std::string_view row);
};

/// The rules of the list of clients. Its first row is the one for all clients that have none of their own.
class ClientRightsTable
{
public:
    /// `defaultName` is what that row is called in the user's language.
    explicit ClientRightsTable(CString defaultName) : m_defaultName(std::move(defaultName)) {}

    /// Creates the default entry, with all rights, if it is missing.
    StoredList Load(ThisSettings& settings) const;

    /// Does nothing where the user may not write.
    void Save(ThisSettings& settings, const Rows& rows) const;

    /// Whether `row` may be appended to `rows` or, with an index, may replace that row. It may not if that changed
    /// nothing, renamed the default entry, or made two rows share one stored value.
    bool Accepts(const Rows& rows, const CString& row, std::optional<std::size_t> replaced = {}) const;

    /// `row` is what the user has made of the row at `index`.
    bool CanDelete(const CString& row, std::size_t index) const;

private:
    CString m_defaultName;
};
