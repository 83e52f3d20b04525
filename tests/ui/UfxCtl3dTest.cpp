#include "ui/UfxCtl3d.h"

#include <gtest/gtest.h>

namespace
{

TEST(UfxCtl3d, LoadsTheLibraryOnlyOnWindowsNt3)
{
    constexpr CUfxOsVersion kNt351 = {MAKEWORD(51, 3), true};
    HINSTANCE instance = ::GetModuleHandleA(nullptr);

    EXPECT_FALSE(UfxCtl3dRegister(instance));
    EXPECT_TRUE(UfxHas3dLook());
    EXPECT_TRUE(UfxHas3dLook({MAKEWORD(95, 3), false}));
    EXPECT_FALSE(UfxHas3dLook(kNt351));

    EXPECT_TRUE(UfxCtl3dRegister(instance, kNt351));
    EXPECT_TRUE(UfxCtl3dRegister(instance, kNt351));
    EXPECT_TRUE(UfxHas3dLook(kNt351));

    UfxCtl3dUnregister(instance);
    EXPECT_FALSE(UfxHas3dLook(kNt351));
    EXPECT_EQ(::GetModuleHandleA("CTL3D32.DLL"), nullptr);
}

} // namespace
