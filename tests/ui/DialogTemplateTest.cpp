#include "ui/DialogTemplate.h"

#include "SampleIds.h"
#include "framework/Exception.h"
#include "resources/ErrorIds.h"
#include "resources/UiIds.h"
#include "support/Mutation.h"
#include "support/UfxErrors.h"

namespace
{

Bytes TemplateBytes(UINT id)
{
    const HRSRC resource = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG);
    const auto* data = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(nullptr, resource)));
    return {data, data + ::SizeofResource(nullptr, resource)};
}

/// Two items; the first has a class and a title given by number, and creation data.
std::vector<WORD> HandMadeTemplate(WORD classNumber)
{
    // clang-format off
    return {
        0, 0, 0, 0, 2, 0, 0, 9, 9, 0xFFFF, 7, 0, 0, 0,
        5, 0, 6, 0, 1, 2, 3, 4, 77, 0xFFFF, classNumber, 0xFFFF, IDS_FILE_CONTEXT, 2, 0xABCD, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 78, 'X', 0, 'y', 0, 0,
    };
    // clang-format on
}

std::vector<DialogItem> Parse(const std::vector<WORD>& words)
{
    return ParseDialogItems({reinterpret_cast<const std::uint8_t*>(words.data()), words.size() * sizeof(WORD)});
}

} // namespace

TEST(DialogTemplate, ResolvesNumbersAndPassesOverCreationData)
{
    using testing::_;
    using testing::FieldsAre;
    EXPECT_THAT(Parse(HandMadeTemplate(0x84)),
                testing::ElementsAre(FieldsAre(5, 6, FieldsAre(1, 2, 4, 6), 77, "ScrollBar", "file \"%1\""),
                                     FieldsAre(0, 0, _, 78, "X", "y")));
}

TEST(DialogTemplate, RefusesWhatIsMissingCutShortOrOfNoClass)
{
    EXPECT_THROW(LoadDialogItems(1), CResourceException);

    for (const WORD classNumber : {0x7F, 0x86})
        EXPECT_THAT([&] { Parse(HandMadeTemplate(classNumber)); }, test::RaisesUfx(IDS_ERR_FILE_CORRUPT));

    for (const UINT id : {IDD_CLASSIC_PAGE, IDD_EXTENDED_PAGE})
    {
        const Bytes whole = TemplateBytes(id);
        EXPECT_EQ(ParseDialogItems(whole).size(), 4U);
        for (std::size_t size = 0; size < whole.size(); ++size)
        {
            EXPECT_THAT([&] { ParseDialogItems(ByteView(whole).first(size)); }, test::RaisesUfx(IDS_ERR_FILE_CORRUPT))
                << id << " cut at " << size;
        }
    }
}

TEST(DialogTemplate, GivesItemsOrANumberedErrorForMutatedTemplates)
{
    for (const UINT id : {IDD_CLASSIC_PAGE, IDD_EXTENDED_PAGE})
    {
        test::ForEachMutation(TemplateBytes(id), 2000, [](ByteView bytes) {
            if (const auto error = test::Raised<CUfxException>([&] { ParseDialogItems(bytes); }))
            {
                EXPECT_EQ(error->GetCode(), UINT{IDS_ERR_FILE_CORRUPT});
            }
        });
    }
}
