/*
 * Tests that turn POSIX locale names and environment variables into numeric locale ids, map an id
 * to the id whose language build it uses, name ids, and format them as hex; the environment test
 * sets and clears process variables step by step, so its checks depend on their order.
 */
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
        {"es_AR.UTF-8", 0x2C0A},
        {"de_LU", 0x1007},
    };
    // An encoding suffix does not change the id; "C" and "POSIX" count as 0x409; names the table
    // lacks give 0.
    for (const auto &c : cases)
        EXPECT_EQ(localeIdForName(c.name), c.id) << c.name;
}

TEST(LocaleId, EnvironmentOrderAndOverride)
{
    // LC_ALL wins over LANG, then LC_MESSAGES does, then LANG alone; QUENLO_LCID, read as hex,
    // overrides every one of them.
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

TEST(LocaleId, LanguageBuildOfALocaleWithoutItsOwn)
{
    const struct
    {
        int id;
        int build;
    } cases[] = {
        {0x40A, 0xC0A}, {0x2C0A, 0xC0A}, {0x80A, 0xC0A}, {0x1007, 0x407}, {0x807, 0x407}, {0x810, 0x410},
        {0x818, 0x418}, {0x819, 0x419}, {0x1009, 0x409}, {0x401, 0xC01}, {0x416, 0x416}, {0x411, 0},
        {0x41A, 0},     {0, 0},         {-0x40A, 0},
    };
    // An id with its own build maps to itself; unknown, zero and negative ids give 0.
    for (const auto &c : cases)
        EXPECT_EQ(languageBuildId(c.id), c.build) << std::hex << c.id;
}

TEST(LocaleId, NamesOfTheIds)
{
    EXPECT_EQ(localeNameForId(0x419), "ru_RU");
    EXPECT_EQ(localeNameForId(0xC0A), "es_ES");
    EXPECT_EQ(localeNameForId(0x409), "en_US");
    EXPECT_EQ(localeNameForId(0x40A), "");
}

TEST(LocaleId, HexAsTheLibraryNamesCarryIt)
{
    // Uppercase digits, with no prefix and no leading zeros.
    EXPECT_EQ(localeIdHex(0x409), "409");
    EXPECT_EQ(localeIdHex(0x40E), "40E");
    EXPECT_EQ(localeIdHex(0x1809), "1809");
    EXPECT_EQ(localeIdHex(0x1), "1");
}
