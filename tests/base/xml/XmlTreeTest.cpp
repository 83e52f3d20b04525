#include "base/xml/AccessObjGen.h"
#include "base/xml/SettingsAccess.h"
#include "base/xml/XmlException.h"
#include "base/xml/XmlReader.h"
#include "base/xml/XmlWriter.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Xml
{
namespace
{

using test::Raises;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

std::unique_ptr<XmlElement> Parse(const std::string& document, const std::string& encoding = {})
{
    std::istringstream input(document);
    XmlReader reader;
    reader.CreateParser(encoding);
    return reader.Parse(input);
}

std::string Written(const XmlElement& element)
{
    std::ostringstream output;
    XmlWriter::WriteElement(element, output);
    return output.str();
}

std::string Nested(std::size_t depth)
{
    std::string starts;
    std::string ends;
    for (std::size_t level = 0; level < depth; ++level)
    {
        starts += "<a>";
        ends += "</a>";
    }
    return starts + "<a/>" + ends;
}

TEST(XmlTree, IsReadWithItsTypesAndUntrimmedTexts)
{
    const auto root = Parse("<r type='kind' b='2'>\r\n <c type=''> x\ry&amp;<![CDATA[<z>]]></c><!-- - -->\n</r>");

    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->GetType(), "kind");
    EXPECT_EQ(root->GetAttributes().at("b"), "2");
    EXPECT_EQ(root->GetText(), "\n \n");
    ASSERT_EQ(root->GetChildren().size(), 1U);
    const XmlElement& child = *root->GetChildren().front();
    EXPECT_EQ(child.GetParent(), root.get());
    EXPECT_EQ(child.GetType(), "AnyType");
    EXPECT_EQ(child.GetText(), " x\ny&<z>");
}

TEST(XmlTree, IsReadWhateverTheLengthOfTheDocument)
{
    for (const std::size_t length : {4093, 4094, 4095, 4096, 2 * 4094})
    {
        const std::string text(length - std::string_view("<r></r>").size(), 'x');
        EXPECT_EQ(Parse("<r>" + text + "</r>")->GetText(), text) << length;
    }
}

TEST(XmlTree, IsReadInTheEncodingThatIsDeclaredOrGiven)
{
    EXPECT_EQ(Parse("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE4</r>")->GetText(), "\xC3\xA4");
    EXPECT_EQ(Parse("<r>\xE4</r>", "ISO-8859-1")->GetText(), "\xC3\xA4");
}

TEST(XmlTree, IsNotReadFromAMalformedDocument)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1, column : 0no element found"},
        {"<r>\n<a>\n   </b>", "line 3, column : 5mismatched tag"},
        {"<r>\xFF</r>", "line 1, column : 3not well-formed (invalid token)"},
        {"<r/><r/>", "line 1, column : 4junk after document element"},
    };
    for (const auto& bad : cases)
        EXPECT_THAT([&] { Parse(bad.first); }, ThrowsMessage<Exception>(StrEq(bad.second)));

    std::istringstream failed("<r/>");
    failed.setstate(std::ios::badbit);
    XmlReader reader;
    reader.CreateParser();
    EXPECT_THAT([&] { reader.Parse(failed); }, ThrowsMessage<Exception>(StrEq("")));
}

TEST(XmlTree, IsNotReadFromADocumentThatWouldExhaustTheStackOrTheMemory)
{
    EXPECT_NO_THROW(XmlConfElemAccess::Of(*Parse(Nested(kMaxDepth))));
    for (const std::size_t depth : {kMaxDepth + 1, std::size_t{200'000}})
        EXPECT_THAT([&] { Parse(Nested(depth)); }, ThrowsMessage<Exception>(HasSubstr("nested too deeply")));

    std::string entities = "<!ENTITY e0 '" + std::string(1000, 'x') + "'>";
    for (int level = 1; level <= 40; ++level)
        entities += Printf("<!ENTITY e%d '&e%d;&e%d;'>", level, level - 1, level - 1);
    EXPECT_THROW(Parse("<!DOCTYPE r [" + entities + "]><r>&e40;</r>"), Exception);
}

TEST(XmlTree, IsWrittenOneTagOrValueToALine)
{
    XmlElement root("r", {{"b", "1"}});
    root.SetAttribute("b", "2");
    root.SetAttribute("Z", "<&\">");
    root.SetType("unwritten");
    root.SetText("unwritten");
    root.AddSubElement("empty");
    XmlElement& removed = root.AddSubElement("removed");
    removed.AddSubElement("below");
    root.AddSubElement("text").SetText("<&\">");
    root.RemoveSubElement(removed);
    root.RemoveSubElement(XmlElement("empty"));

    std::ostringstream output;
    XmlWriter writer;
    writer.SetVersionAndEncoding("1.0", "UTF-8");
    writer.WriteDocument(root, output);

    EXPECT_EQ(output.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<r Z=\"&lt;&amp;&quot;>\" b=\"2\">\n"
                            "<empty/>\n"
                            "<text>&lt;&amp;\"&gt;</text>\n"
                            "</r>\n");
}

TEST(XmlTree, ComesBackAsItWasWritten)
{
    const std::string text = " ]]> &amp; <'\">\t\n\r\n\ra\rb";
    XmlElement root("r", {{"a", text}});
    root.SetText(text);

    const auto read = Parse(Written(root));

    EXPECT_EQ(read->GetText(), text);
    EXPECT_EQ(read->GetAttributes(), root.GetAttributes());
}

TEST(XmlAccess, TellsSectionsFromValues)
{
    const auto root = Parse("<any>\n<Empty/>\n<S> <v> 1 </v><sub><k/></sub><bare/><marked type='topic'/>"
                            "<key type='topickey'/><V/></S></any>");
    XmlConfElemAccess& settings = XmlConfElemAccess::Of(*root);
    XmlTopicElemAccess& section = settings.GetTopic("S");

    EXPECT_THAT(settings.GetTopicNames(), ElementsAre("Empty", "S"));
    EXPECT_THAT(section.GetSubTopicNames(), ElementsAre("marked", "sub"));
    EXPECT_THAT(section.GetKeyNames(), ElementsAre("V", "bare", "key", "v"));
    EXPECT_EQ(section.ReadKey("v", "default"), " 1 ");
    EXPECT_EQ(section.GetParentTopic(), nullptr);
    EXPECT_EQ(section.GetSubTopic("sub").GetParentTopic(), &section);
    EXPECT_FALSE(root->HasText());
}

TEST(XmlAccess, RefusesADocumentThatBreaksTheRules)
{
    const std::pair<const char*, dxs::ErrorCode> cases[] = {
        {"<r>word</r>", IDS_ERR_REG_BAD_DATA},
        {"<r><S>word</S></r>", IDS_ERR_REG_BAD_DATA},
        {"<r><v type='topickey'/></r>", IDS_ERR_REG_BAD_DATA},
        {"<r><S><x type='settings'/></S></r>", IDS_ERR_REG_BAD_DATA},
        {"<r><S><v type='topickey'><x/></v></S></r>", IDS_ERR_REG_BAD_DATA},
        {"<r><S><v/><v/></S></r>", IDS_ERR_REG_BAD_DATA},
        {"<r><S/><S/></r>", IDS_ERR_FILE_EXISTS},
        {"<r><S><T><v/></T><T type='topic'/></S></r>", IDS_ERR_FILE_EXISTS},
    };
    for (const auto& bad : cases)
        EXPECT_THAT([&] { XmlConfElemAccess::Of(*Parse(bad.first)); }, Raises(bad.second, "", "")) << bad.first;

    EXPECT_THAT([] { Parse("<r type='topic'/>")->GetAccess(); }, Raises(IDS_ERR_REG_BAD_DATA));
    EXPECT_THAT([] { XmlConfElemAccess::Of(*Parse("<r><s/></r>")->GetChildren().front()); },
                Raises(IDS_ERR_REG_BAD_DATA));
}

TEST(XmlAccess, CreatesEachNameOnce)
{
    XmlElement root("r");
    XmlConfElemAccess& settings = XmlConfElemAccess::Of(root);
    XmlTopicElemAccess& section = settings.CreateTopic("S");
    section.CreateSubTopic("n");
    EXPECT_EQ(section.ReadKey("n", "default"), "default");

    EXPECT_THAT([&] { settings.CreateTopic("S"); }, Raises(IDS_ERR_FILE_EXISTS));
    EXPECT_THAT([&] { section.CreateSubTopic("n"); }, Raises(IDS_ERR_FILE_EXISTS));
    EXPECT_THAT([&] { section.CreateKey("n", "other"); }, Raises(IDS_ERR_REG_BAD_DATA));
    EXPECT_EQ(Written(root), "<r>\n<S type=\"topic\">\n<n type=\"topic\"/>\n<n>default</n>\n</S>\n</r>\n");
}

TEST(XmlAccess, IsMadeByTheFirstGeneratorOfTheType)
{
    struct OwnAccess : XmlElemAccess
    {
        using XmlElemAccess::XmlElemAccess;
    };
    const auto isOwn = [](const char* type) {
        XmlElement element("e", {{"type", type}});
        return dynamic_cast<OwnAccess*>(&element.GetAccess()) != nullptr;
    };

    RegisterElemAccessGenerator("own", std::make_unique<AccessObjGenT<OwnAccess>>());
    RegisterElemAccessGenerator(kTopicKeyType, std::make_unique<AccessObjGenT<OwnAccess>>());

    EXPECT_TRUE(isOwn("own"));
    EXPECT_FALSE(isOwn(kTopicKeyType));
    EXPECT_FALSE(isOwn("unknown"));
}

} // namespace
} // namespace Xml
