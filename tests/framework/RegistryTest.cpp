/*
 * Checks reading, listing, deleting and opening of registry keys at their limits: wrong types,
 * long or unterminated data, nested trees and refused access. The keys are prepared through the
 * test support and then read or changed through the functions under test.
 */
#include "framework/Registry.h"

#include "support/RegistryValues.h"

#include <gmock/gmock.h>

namespace
{

TEST(Registry, TellsAnAbsentValueFromOneOfAnotherType)
{
    const test::Key key = test::UserKey("Values");
    // "short" claims to be a DWORD but has two bytes instead of four, so it must not be read as a
    // number.
    key.Set("text", "7").Set("short", REG_DWORD, TextBytes("ab"));

    EXPECT_TRUE(key.Value("missing").IsAbsent());
    EXPECT_FALSE(key.Value("text").IsAbsent());
    EXPECT_EQ(key.Number("text"), std::nullopt);
    EXPECT_EQ(key.Number("short"), std::nullopt);
}

TEST(Registry, ReadsLongAndUnterminatedTextsWhole)
{
    const std::string longText(70'000, 'x');
    const test::Key key = test::UserKey("Values");
    // Stores three characters without a closing zero, which the registry permits.
    key.Set("long", longText).Set("bare", REG_SZ, TextBytes(std::string_view("abcdef", 3)));

    EXPECT_EQ(key.Text("long"), longText);
    EXPECT_EQ(key.Text("bare"), "abc");
}

TEST(Registry, DeletesATreeButNeverItsParent)
{
    const auto parent = registry::CreateKey(HKEY_CURRENT_USER, "Parent", KEY_ALL_ACCESS);
    (test::Key(parent.Get(), "a") / "b").Set("value", 1);
    test::Key(parent.Get(), "c").Create();

    EXPECT_NE(registry::DeleteTree(parent.Get(), ""), ERROR_SUCCESS);
    EXPECT_EQ(registry::DeleteTree(parent.Get(), "a"), ERROR_SUCCESS);
    EXPECT_THAT(registry::ListSubkeys(parent.Get()).names, testing::ElementsAre("c"));
}

TEST(Registry, ReportsARefusedOpen)
{
    test::Key(HKEY_LOCAL_MACHINE, "Locked").MakeReadOnly();

    EXPECT_EQ(registry::OpenKey(HKEY_LOCAL_MACHINE, "Locked", KEY_WRITE).status, ERROR_ACCESS_DENIED);
    // Only writing is refused; the same key still opens for reading.
    EXPECT_TRUE(registry::OpenKey(HKEY_LOCAL_MACHINE, "Locked", KEY_READ));
}

} // namespace
