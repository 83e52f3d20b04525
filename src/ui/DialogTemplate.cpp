#include "ui/DialogTemplate.h"

#include "framework/Resources.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxResources.h"

#include <array>
#include <variant>

namespace
{

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kNumberFollows = 0xFFFF;
constexpr WORD kFirstSystemClass = 0x80;
constexpr std::array kSystemClasses{"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};

struct Placement
{
    short x;
    short y;
    short width;
    short height;
};
static_assert(sizeof(Placement) == 8);

/// What DIALOGEX has between the size and the name of its font.
struct FontDetails
{
    WORD weight;
    BYTE italic;
    BYTE characterSet;
};
static_assert(sizeof(FontDetails) == 4);

using TextOrNumber = std::variant<CString, WORD>;

[[noreturn]] void ThrowMalformed()
{
    UfxThrowException1(IDS_ERR_FILE_CORRUPT, " (dialog template)");
}

class TemplateReader
{
public:
    explicit TemplateReader(ByteView bytes)
        : m_bytes(bytes), m_extended(ReadRecord<WORD>(bytes, sizeof(WORD)) == kExtendedSignature)
    {
    }

    /// Returns the number of items.
    WORD ReadHeader()
    {
        if (m_extended)
            Read<DWORD>(); // version and signature
        const DWORD style = ReadStyles().style;
        const auto count = Read<WORD>();
        Read<Placement>();
        ReadTextOrNumber(); // menu
        ReadTextOrNumber(); // class
        ReadTextOrNumber(); // caption
        if (style & DS_SETFONT)
        {
            Read<WORD>(); // size
            if (m_extended)
                Read<FontDetails>();
            ReadTextOrNumber(); // name
        }
        return count;
    }

    DialogItem ReadItem()
    {
        m_offset = (m_offset + sizeof(DWORD) - 1) / sizeof(DWORD) * sizeof(DWORD);
        DialogItem item = ReadStyles();
        const auto [x, y, width, height] = Read<Placement>();
        item.rect = {x, y, x + width, y + height};
        item.id = m_extended ? Read<DWORD>() : Read<WORD>();
        item.className = ReadClassName();
        item.title = ReadTitle();

        const auto creationDataSize = Read<WORD>();
        if (!Slice(m_bytes, m_offset, creationDataSize))
            ThrowMalformed();
        m_offset += creationDataSize;
        return item;
    }

private:
    template <typename Record>
    Record Read()
    {
        const std::optional<Record> record = ReadRecord<Record>(m_bytes, m_offset);
        if (!record)
            ThrowMalformed();
        m_offset += sizeof(Record);
        return *record;
    }

    // The header begins like an item.
    DialogItem ReadStyles()
    {
        if (m_extended)
            Read<DWORD>(); // help id
        const auto first = Read<DWORD>();
        const auto second = Read<DWORD>();
        return {.style = m_extended ? second : first, .exStyle = m_extended ? first : second};
    }

    TextOrNumber ReadTextOrNumber()
    {
        auto unit = Read<WORD>();
        if (unit == kNumberFollows)
            return Read<WORD>();
        std::wstring text;
        for (; unit != 0; unit = Read<WORD>())
            text += static_cast<wchar_t>(unit);
        return ToAnsi(text);
    }

    CString ReadClassName()
    {
        const TextOrNumber name = ReadTextOrNumber();
        const WORD* number = std::get_if<WORD>(&name);
        if (!number)
            return std::get<CString>(name);
        const auto index = static_cast<std::size_t>(*number - kFirstSystemClass);
        if (index >= kSystemClasses.size())
            ThrowMalformed();
        return kSystemClasses[index];
    }

    CString ReadTitle()
    {
        const TextOrNumber title = ReadTextOrNumber();
        const WORD* number = std::get_if<WORD>(&title);
        return number ? UfxLoadString(*number) : std::get<CString>(title);
    }

    ByteView m_bytes;
    bool m_extended;
    std::size_t m_offset = 0;
};

} // namespace

std::vector<DialogItem> ParseDialogItems(ByteView dialogTemplate)
{
    TemplateReader reader(dialogTemplate);
    std::vector<DialogItem> items;
    for (WORD remaining = reader.ReadHeader(); remaining > 0; --remaining)
        items.push_back(reader.ReadItem());
    return items;
}

std::vector<DialogItem> LoadDialogItems(UINT templateId)
{
    const auto bytes = LoadModuleResource(AfxFindResourceHandle(templateId, RT_DIALOG), templateId, RT_DIALOG);
    if (!bytes)
        throw CResourceException();
    return ParseDialogItems(*bytes);
}
