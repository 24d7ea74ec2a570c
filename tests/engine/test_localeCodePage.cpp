// Binding a locale build sets the code page of the text files, and the texts a build puts
// into files (a new zone's heat pump, the fluid names, "Untitled") are held by that code
// page, so every build can save what it makes.

#include "engine/modResource.h"
#include "platform/codepage.h"
#include "tests/support/programFolder.h"

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

class LocaleCodePage : public ::testing::Test
{
protected:
    void TearDown() override { UnloadLocalLibrary(); }
};

} // namespace

TEST_F(LocaleCodePage, EachTranslatedBuildBindsItsCodePageAndCanWriteItsOwnTexts)
{
    const struct
    {
        int localeId;
        int codePage;
    } builds[] = {{0x409, 1252}, {0xC0A, 1252}, {0x410, 1252}, {0x418, 1250}, {0x419, 1251}, {0x40E, 1250},
                  {0x412, 949},  {0x408, 1253}, {0x41F, 1254}, {0xC01, 1256}, {0x426, 1257}};
    // Texts the program writes into zone, project and defaults files.
    const int writtenTexts[] = {1204, 2837, 2224, 2225, 2226, 2227, 2228, 2229, 2230};
    for (const auto &b : builds) {
        SCOPED_TRACE(b.localeId);
        ASSERT_TRUE(LoadLocalLibrary(b.localeId, test::shippedProgramFolder()));
        EXPECT_EQ(textCodePage(), b.codePage);
        for (int id : writtenTexts)
            EXPECT_EQ(charactersOutsideCodePage(GetLocalString(id)), QString()) << id;
    }
    UnloadLocalLibrary();
    EXPECT_EQ(textCodePage(), 1252);
}
