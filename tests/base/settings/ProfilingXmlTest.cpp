#include "base/settings/ProfilingXml.h"

#include "base/xml/XmlException.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace dxs
{
namespace
{

using namespace std::string_literals;
using test::Raises;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kName[] = "settings.xml";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

class XmlSettings : public testing::Test
{
protected:
    void SetUp() override { m_store.SetFile(kName); }

    void Load(std::string_view contents) { m_store.SetFile(test::PutFile(kName, contents)); }

    std::string Saved()
    {
        EXPECT_TRUE(m_store.Flush());
        return test::FileContents(kName);
    }

    void Select(const StringList& path)
    {
        m_store.SetSection(path.front());
        for (const StringBase& name : std::span(path).subspan(1))
            m_store.PushSection(name);
    }

    ProfilingXml m_store;
};

TEST_F(XmlSettings, WritesOneElementToALine)
{
    m_store.SetVersion(3, 0);
    m_store.SetProduct("Product");
    m_store.SetApplication("App");
    m_store.WriteString("P", "3");
    m_store.PushSection("W");
    m_store.WriteUInt("L", 10);
    EXPECT_FALSE(test::Exists(kName));

    EXPECT_EQ(Saved(), kDeclaration + "<settings application=\"App\" product=\"Product\" version=\"03.00\">\r\n"
                                      "<General type=\"topic\">\r\n"
                                      "<P>3</P>\r\n"
                                      "<W type=\"topic\">\r\n"
                                      "<L>10</L>\r\n"
                                      "</W>\r\n"
                                      "</General>\r\n"
                                      "</settings>\r\n");
}

TEST_F(XmlSettings, StartsAfreshWithEachFile)
{
    m_store.SetApplication("App");
    m_store.WriteString("Unsaved", "1");

    Load("");
    m_store.WriteString("Saved", "2");

    EXPECT_EQ(Saved(), kDeclaration + "<settings>\r\n<General type=\"topic\">\r\n<Saved>2</Saved>\r\n</General>\r\n"
                                      "</settings>\r\n");
}

TEST_F(XmlSettings, WritesItsFileOnlyWhenTheDocumentChanged)
{
    const std::string handWritten = "<r>\r\n  <S>\r\n    <Key>1</Key>\r\n  </S>\r\n</r>\r\n";
    Load(handWritten);
    m_store.SetSection("S");
    EXPECT_EQ(m_store.GetString("Key"), "1");
    EXPECT_THAT(m_store.GetSections(), IsEmpty());
    m_store.WriteString("Key", "1");
    EXPECT_EQ(Saved(), handWritten);

    m_store.GetString("Read");
    EXPECT_THAT(Saved(), HasSubstr("<Read/>"));
    const auto lock = test::LockFile(kName, FILE_SHARE_READ);
    EXPECT_TRUE(m_store.Flush()) << "saved already";

    m_store.SetFile("missing.xml");
    EXPECT_TRUE(m_store.Flush());
    EXPECT_FALSE(test::Exists("missing.xml"));
}

TEST_F(XmlSettings, KeepsWhatItDidNotChangeEvenOutsideTheCodePage)
{
    const std::string before = "<own note=\"\xD0\x96\">\r\n<S>\r\n<\xD0\x96>\xE6\x97\xA5</\xD0\x96>\r\n";
    const std::string after = "</S>\r\n</own>\r\n";
    Load(before + "<Gone>" + std::string(200, 'x') + "</Gone>" + after);
    m_store.SetSection("S");

    m_store.DeleteValue("Gone");

    EXPECT_EQ(Saved(), kDeclaration + before + after);
}

TEST_F(XmlSettings, StoresTheCodePageAsUtf8AndKeepsLineEnds)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "needs the Western code page";
    m_store.WriteString("Gr\xF6\xDF"s + "e", "5 \x80");
    m_store.WriteString("Lines", "a\r\nb\nc\td\re");
    EXPECT_THAT(Saved(), HasSubstr("<Gr\xC3\xB6\xC3\x9F"s + "e>5 \xE2\x82\xAC<"));

    m_store.SetFile(kName);

    EXPECT_EQ(m_store.GetString("Gr\xF6\xDF"s + "e"), "5 \x80");
    EXPECT_EQ(m_store.GetString("Lines"), "a\r\nb\nc\td\re");
    EXPECT_THAT(m_store.GetKeys(), ElementsAre("Gr\xF6\xDF"s + "e", "Lines"));
}

TEST_F(XmlSettings, CreatesWhatIsReadButNotWhatIsAskedFor)
{
    Select({"Asked", "Below"});
    EXPECT_FALSE(m_store.HasSection());
    EXPECT_FALSE(m_store.HasValue("Key"));
    m_store.SetSection("read");
    EXPECT_EQ(m_store.GetUInt("Key"), 0U);
    EXPECT_TRUE(m_store.HasValue("Key"));
    EXPECT_FALSE(m_store.HasValue("KEY"));
    m_store.SetSection("Read");
    EXPECT_THAT(m_store.GetKeys(), IsEmpty());
    m_store.SetSection("");
    m_store.DeleteValue("Key");

    m_store.PopSection();

    EXPECT_FALSE(m_store.HasSection());
    EXPECT_THAT(m_store.GetKeys(), IsEmpty());
    EXPECT_THAT(m_store.GetSections(), ElementsAre("General", "Read", "read"));
    EXPECT_EQ(m_store.GetSection(), "General");
}

TEST_F(XmlSettings, LeavesASectionByDeletingIt)
{
    Load("<r><A><B><C><v/></C></B><D><v/></D></A><Z/></r>");

    Select({"A", "B", "Missing"});
    m_store.DeleteSection();
    EXPECT_THAT(m_store.GetSections(), ElementsAre("C"));

    m_store.DeleteSection();
    EXPECT_EQ(m_store.GetSection(), "A");
    EXPECT_THAT(m_store.GetSections(), ElementsAre("D"));
    m_store.PushSection("B");
    EXPECT_FALSE(m_store.HasSection());
    m_store.PopSection();

    m_store.DeleteSection();
    EXPECT_FALSE(m_store.HasSection());
    EXPECT_EQ(Saved(), kDeclaration + "<r>\r\n<Z/>\r\n</r>\r\n");
}

TEST_F(XmlSettings, KeepsAnEmptiedSubsectionApartFromAValueOfItsName)
{
    Load("<r><A><B>1</B><B><v/></B></A></r>");
    Select({"A", "B"});
    m_store.DeleteValue("v");

    Load(Saved());

    m_store.SetSection("A");
    EXPECT_THAT(m_store.GetSections(), ElementsAre("B"));
    EXPECT_EQ(m_store.GetString("B"), "1");
}

TEST_F(XmlSettings, ReadsANegativeNumberAsItsThirtyTwoBitsWhenUnsigned)
{
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"-1", 4294967295}, {"-5000000000", 2147483648}, {"5000000000", 5000000000}, {" +12abc", 12}};
    for (const auto& [text, number] : cases)
    {
        m_store.WriteString("Key", text);
        EXPECT_EQ(m_store.GetUInt("Key"), number) << text;
    }
}

TEST_F(XmlSettings, RefusesWhatCouldNotBeLoadedAgainBeforeAnythingChanges)
{
    Load("<r><Old><Key>1</Key></Old></r>");
    const std::string before = Saved();

    for (const char* section : {"Old", "New"})
    {
        for (const std::string& name : {""s, "a b"s, "1a"s, "a\\b"s, "a x='1'"s, "a/><b"s, "a "s, "a\0"s, "\xD7"s})
        {
            SCOPED_TRACE(name);
            m_store.SetSection(section);
            EXPECT_THAT([&] { m_store.WriteString(name, "1"); }, Raises(IDS_ERR_REG_BAD_DATA, name, name));
            EXPECT_THAT([&] { m_store.GetString(name); }, Raises(IDS_ERR_REG_BAD_DATA, name, name));
            m_store.PushSection(name);
            EXPECT_THAT([&] { m_store.WriteString("Key", "1"); }, Raises(IDS_ERR_REG_BAD_DATA, name, name));
        }
        m_store.SetSection(section);
        for (const char* key : {"Key", "Other"})
            EXPECT_THAT([&] { m_store.WriteString(key, "a\x1B"); }, Raises(IDS_ERR_REG_BAD_DATA, key, "a\x1B"));
    }
    EXPECT_THAT([&] { m_store.SetProduct("\x01"); }, Raises(IDS_ERR_REG_BAD_DATA, "product", "\x01"));

    EXPECT_EQ(Saved(), before);
}

TEST_F(XmlSettings, NestsOnlyAsDeepAsItCanLoad)
{
    const StringList deepest(Xml::kMaxDepth - 1, "S");
    Select(deepest);
    m_store.WriteString("Key", "1");
    m_store.PushSection("S");
    EXPECT_THAT([&] { m_store.WriteString("Key", "2"); }, Raises(IDS_ERR_REG_BAD_DATA));
    ASSERT_TRUE(m_store.Flush());

    m_store.SetFile(kName);

    Select(deepest);
    EXPECT_EQ(m_store.GetString("Key"), "1");
}

TEST_F(XmlSettings, NeverOverwritesAFileThatItCouldNotLoad)
{
    const auto expectUntouched = [&](const std::string& contents) {
        EXPECT_THAT(m_store.GetSections(), IsEmpty());
        m_store.WriteString("Key", "1");
        EXPECT_FALSE(m_store.Flush());
        EXPECT_EQ(test::FileContents(kName), contents);
    };

    for (const char* malformed : {"<r><S></r>", "\x1A binary", "<r/>\x1A<more/>"})
    {
        EXPECT_THROW(Load(malformed), Xml::Exception);
        expectUntouched(malformed);
    }

    EXPECT_THAT([&] { Load("<r><S/><S/></r>"); }, Raises(IDS_ERR_FILE_EXISTS));
    expectUntouched("<r><S/><S/></r>");

    {
        const auto lock = test::LockFile(test::PutFile(kName, "<r><S/></r>"));
        m_store.SetFile(kName);
    }
    expectUntouched("<r><S/></r>");

    EXPECT_FALSE(ProfilingXml().Flush());
}

TEST_F(XmlSettings, KeepsFileAndChangesWhenItCannotSave)
{
    Load("<r/>");
    m_store.WriteString("Key", "1");
    {
        const auto lock = test::LockFile(kName, FILE_SHARE_READ);
        EXPECT_FALSE(m_store.Flush());
    }
    EXPECT_EQ(test::FileContents(kName), "<r/>");

    EXPECT_THAT(Saved(), HasSubstr("<Key>1</Key>"));
}

} // namespace
} // namespace dxs
