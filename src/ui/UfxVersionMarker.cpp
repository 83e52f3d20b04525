#include "ui/UfxVersionMarker.h"

#include <array>

namespace
{

using namespace std::string_view_literals;

constexpr char kMarkerStart = '\xF0';

// The file is searched in windows that overlap by more than the length of a marker.
constexpr std::size_t kOverlap = 512;
constexpr std::size_t kWindowSize = 4096 + kOverlap;

struct NarrowData
{
    static constexpr auto kOpening = "\xF0"sv;
    static constexpr auto kClosing = "\x0F"sv;

    BYTE year, month, day, major, minor, reserved;
    WORD revision, build;
};
static_assert(sizeof(NarrowData) == 10);

struct WideData
{
    static constexpr auto kOpening = "\xF0\0"sv;
    static constexpr auto kClosing = "\x0F\0"sv;

    WORD year, month, day, major, minor, build, revision;
};
static_assert(sizeof(WideData) == 14);

WORD FullYear(WORD year)
{
    constexpr WORD kPivot = 70;
    constexpr WORD kCenturyBelowPivot = 2000;
    constexpr WORD kCenturyFromPivot = 1900;
    return static_cast<WORD>(year + (year < kPivot ? kCenturyBelowPivot : kCenturyFromPivot));
}

/// The marker with which `bytes` begin, if it has this form and this name.
template <typename Data>
std::optional<UfxVersionMarker> ReadMarker(std::string_view bytes, std::string_view name)
{
    for (const std::string_view expected : {Data::kOpening, name, Data::kClosing})
    {
        if (!bytes.starts_with(expected))
            return std::nullopt;
        bytes.remove_prefix(expected.size());
    }

    const auto data = ReadRecord<Data>(TextBytes(bytes));
    if (!data)
        return std::nullopt;
    return UfxVersionMarker{{FullYear(data->year), LOBYTE(data->month), LOBYTE(data->day)},
                            {data->major, data->minor, data->build, data->revision}};
}

std::optional<UfxVersionMarker> FindInWindow(std::string_view window, std::string_view name)
{
    for (auto at = window.find(kMarkerStart); at != std::string_view::npos; at = window.find(kMarkerStart, at + 1))
    {
        if (const auto marker = ReadMarker<NarrowData>(window.substr(at), name))
            return marker;
        if (const auto marker = ReadMarker<WideData>(window.substr(at), name))
            return marker;
    }
    return std::nullopt;
}

} // namespace

std::optional<UfxVersionMarker> UfxFindVersionMarker(CUfxFile& file, std::string_view name)
{
    std::array<std::uint8_t, kWindowSize> window{};
    for (std::uint64_t offset = 0;; offset += kWindowSize - kOverlap)
    {
        file.Seek(offset);
        const std::size_t size = file.ReadSome(window);
        const auto marker = FindInWindow(AsText(std::span(window).first(size)), name);
        if (marker || size < window.size())
            return marker;
    }
}
