#include "base/formats/DaxoBiffFile.h"
#include "base/settings/Profiling.h"
#include "base/xml/XmlException.h"
#include "support/ContainerBuilder.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/Mutation.h"

namespace
{

/// Reads all that a settings file holds, then adds to it.
void UseSettings(dxs::ProfilingType type, const std::string& path)
{
    dxs::Profiling settings(type);
    settings.SetFile(path);
    settings.SetSection("Ports");
    for (const dxs::StringBase& key : settings.GetKeys())
        test::Raised([&] { return settings.ReadString(key).size() + settings.GetUInt(key, 0); });
    for (const dxs::StringBase& name : settings.GetSections())
        const dxs::ScopedSection section(settings, name);
    settings.WriteString("Added", "value");
    EXPECT_TRUE(settings.Flush());
}

void Exercise(dxs::ProfilingType type, std::string_view sample)
{
    int loaded = 0;
    test::ForEachMutation(TextBytes(sample), 1000, [&](ByteView damaged) {
        const std::string path = test::PutFile("settings", AsText(damaged));
        test::Raised<Xml::Exception>([&] { loaded += !test::Raised([&] { UseSettings(type, path); }); });
    });
    EXPECT_GT(loaded, 0) << "no damaged sample got past the parser";
}

TEST(HostileFiles, IniFiles)
{
    Exercise(dxs::ProfilingType::Ini,
             "[Ports]\r\nName=LPT1\r\nCount = 4294967295\r\n\r\n[Ports/Sub]\r\nList=1,2,3\r\nk=v=w\r\n");
}

TEST(HostileFiles, XmlFiles)
{
    {
        dxs::Profiling sound(dxs::ProfilingType::Xml);
        sound.SetFile(test::TempPath("sound.xml"));
        sound.SetSection("Ports");
        sound.WriteString("Name", "<LPT1> & a text long enough to take some of the damage and leave the markup whole");
        sound.WriteUInt("Count", 4);
        sound.PushSection("Sub");
        sound.WriteString("Key", "value");
        ASSERT_TRUE(sound.Flush());
    }
    Exercise(dxs::ProfilingType::Xml, test::FileContents("sound.xml"));
}

TEST(HostileFiles, Containers)
{
    const GUID fileType = {1, 2, 3, {4}};
    const std::string sample = test::ContainerBuilder()
                                   .FileType(fileType)
                                   .Specification("Sample")
                                   .Version(2, 50)
                                   .Topic(0x4040, "data")
                                   .Contents("contents")
                                   .Build();

    test::ForEachMutation(TextBytes(sample), 2000, [&](ByteView damaged) {
        test::Raised([&] {
            dxs::DaxoBiffFile file({.text = "Sample", .fileType = fileType, .version = {2, 50}});
            file.Open(test::PutFile("damaged.dxb", AsText(damaged)));
            for (const dxs::BiffTopic* topic = file.FirstTopic(); topic;)
                topic = file.NextTopic(topic);
            file.VerifyContentsCrc();
        });
    });
}

} // namespace
