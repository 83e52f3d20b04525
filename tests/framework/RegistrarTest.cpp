/*
 * Applies registration scripts and compares the registry with what they describe. The helper
 * `Apply` sets up a new registrar with one replacement for each call, so runs share nothing but
 * the registry. The tests cover writing, removing, faulty scripts, denied access and scripts kept
 * as resources.
 */
#include "framework/Registrar.h"

#include "SampleIds.h"
#include "framework/Resources.h"
#include "framework/SystemPaths.h"
#include "support/RegistryValues.h"

#include <gmock/gmock.h>

using enum Registrar::Action;
using testing::ElementsAre;
using testing::Pair;

namespace
{

// Exercises the script's quoting: a doubled quote and a doubled percent sign stand for one, and a
// quoted 'val' is a key name, not the keyword.
constexpr std::string_view kScript = R"(
    HKLM
    {
        NoRemove Shared
        {
            val Owner = s 'it''s 100%% ours'
            '{0004-00}' = s 'A file type'
            {
                val Icon = s '"%Path%",1'
                val Kind = d 3
                'val' { val Empty = s '' }
            }
        }
    })";

const test::Key kShared(HKEY_LOCAL_MACHINE, "Shared");

HRESULT Apply(std::string_view script, Registrar::Action action)
{
    Registrar registrar;
    // The path contains a quote, braces and its own placeholder, so it must be inserted as it
    // stands and not be scanned again.
    registrar.AddReplacement("PATH", R"(C:\Bob's { 50% } %PATH%\a.cpl)");
    return registrar.Apply(script, action);
}

} // namespace

TEST(Registrar, WritesKeysAndValuesWithAnyPathIntact)
{
    ASSERT_EQ(Apply(kScript, Register), S_OK);

    const test::Key type = kShared / "{0004-00}";
    EXPECT_EQ(kShared.Text("Owner"), "it's 100% ours");
    EXPECT_EQ(type.Text(""), "A file type");
    EXPECT_EQ(type.Text("Icon"), R"("C:\Bob's { 50% } %PATH%\a.cpl",1)");
    EXPECT_EQ(type.Number("Kind"), 3U);
    EXPECT_EQ((type / "val").Text("Empty"), "");
}

TEST(Registrar, RemovesItsOwnEntriesAndLeavesThoseOfOthers)
{
    EXPECT_EQ(Apply(kScript, Unregister), S_OK);
    EXPECT_FALSE(kShared.Exists());

    ASSERT_EQ(Apply(kScript, Register), S_OK);
    (kShared / "Foreign").Set("Name", "kept");
    (kShared / "{0004-00}" / "Added").Create();

    // Takes "Added" away with the script's own key, but keeps the foreign key under the NoRemove
    // one. The repeat must succeed with nothing left to remove.
    EXPECT_EQ(Apply(kScript, Unregister), S_OK);
    EXPECT_EQ(Apply(kScript, Unregister), S_OK);
    EXPECT_THAT(kShared.Dump(), ElementsAre(Pair("Foreign\\Name", "kept")));
    EXPECT_FALSE((kShared / "{0004-00}").Exists());
}

TEST(Registrar, ChangesNothingForAFaultyScript)
{
    std::string tooDeep;
    // Unlimited recursion would exhaust the stack here; the registrar must answer with an error
    // instead.
    for (int level = 0; level < 100'000; ++level)
        tooDeep += "Key { ";

    for (const std::string fault :
         {"", "} HKXX { }", "'open }", "'' }", "'\\' }", "Key = x 1 }", "Key = d 1x }", "Key = d 4294967296 }",
          "Key = s %UNKNOWN% }", "Key = s 50% }", "Key { val A s 1 } }", "val A = s 1 }", tooDeep.c_str()})
    {
        // The valid beginning comes before the fault, so a registrar that wrote while still
        // parsing would leave "Shared" behind. An example of a fault is 4294967296, one more than
        // a 32-bit number holds.
        EXPECT_EQ(Apply("HKLM { Shared " + fault, Register), E_INVALIDARG) << fault.substr(0, 40);
        EXPECT_FALSE(kShared.Exists());
    }
}

TEST(Registrar, PassesOnTheRegistrysRefusal)
{
    ASSERT_EQ(Apply(kScript, Register), S_OK);
    kShared.MakeReadOnly();
    EXPECT_EQ(Apply(kScript, Register), E_ACCESSDENIED);
    EXPECT_EQ(Apply(kScript, Unregister), E_ACCESSDENIED);
}

TEST(Registrar, AppliesAScriptResourceForThisModule)
{
    EXPECT_EQ(Registrar().ApplyResource(AfxGetInstanceHandle(), IDR_SAMPLE_SCRIPT, Register), S_OK);
    EXPECT_EQ(test::Key(HKEY_CURRENT_USER, "Sample").Text(""), ModuleFileName(nullptr));
    EXPECT_TRUE(FAILED(Registrar().ApplyResource(::GetModuleHandleA("ntdll.dll"), IDR_SAMPLE_SCRIPT, Register)));
}
