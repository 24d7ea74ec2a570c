#include "platform/locale.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace quenlo;

TEST(LocaleId, PosixNamesThroughTheTable)
{
    const struct
    {
        const char *name;
        int id;
    } cases[] = {
        {"en_US.UTF-8", 0x409},
        {"C", 0x409},
        {"POSIX", 0x409},
        {"C.UTF-8", 0x409},
        {"ru_RU.UTF-8", 0x419},
        {"de_CH", 0x807},
        {"hu_HU.ISO-8859-2", 0x40E},
        {"sr_RS@latin", 0},
        {"ja_JP.UTF-8", 0x411},
        {"xx_YY", 0},
        {"en_IE", 0x1809},
        {"es_CL", 0x340A},
    };
    for (const auto &c : cases)
        EXPECT_EQ(localeIdForName(c.name), c.id) << c.name;
}

TEST(LocaleId, EnvironmentOrderAndOverride)
{
    unsetenv("QUENLO_LCID");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(userLocaleId(), 0x419);
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(userLocaleId(), 0x407);
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(userLocaleId(), 0x409);
    setenv("QUENLO_LCID", "40e", 1);
    EXPECT_EQ(userLocaleId(), 0x40E);
    unsetenv("QUENLO_LCID");
}

TEST(LocaleId, HexAsTheLibraryNamesCarryIt)
{
    EXPECT_EQ(localeIdHex(0x409), "409");
    EXPECT_EQ(localeIdHex(0x40E), "40E");
    EXPECT_EQ(localeIdHex(0x1809), "1809");
    EXPECT_EQ(localeIdHex(0x1), "1");
}
