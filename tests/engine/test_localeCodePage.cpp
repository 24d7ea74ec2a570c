// Binding a locale build sets the code page of the text files, and the texts a build puts
// into files (a new zone's heat pump, the fluid names, "Untitled") are held by that code
// page, so every build can save what it makes.

#include "engine/DataFile.h"
#include "engine/modResource.h"
#include "platform/codepage.h"
#include "platform/textfile.h"
#include "tests/support/programFolder.h"

#include <QFile>
#include <QTemporaryDir>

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

// A save refused for a character the code page cannot hold says why in the bound build's
// language, whichever writer refuses it; with no build bound, in English.
TEST_F(LocaleCodePage, ARefusedSaveSaysWhyInTheBuildsLanguage)
{
    const struct
    {
        int localeId;
        const char16_t *message;
    } builds[] = {
        {0x409, u"job.zon was not written: line 2 would hold the characters ŋ (U+014B), which Windows-1252 cannot "
                u"hold."},
        {0xC0A, u"No se guardó el archivo job.zon: la línea 2 contendría los caracteres ŋ (U+014B), que "
                u"Windows-1252 no puede representar."},
        {0x410, u"Il file job.zon non è stato salvato: la riga 2 conterrebbe i caratteri ŋ (U+014B), che "
                u"Windows-1252 non può rappresentare."},
        {0x418, u"Fișierul job.zon nu a fost salvat: linia 2 ar conține caracterele ŋ (U+014B), pe care "
                u"Windows-1250 nu le poate reprezenta."},
        {0x419, u"Файл job.zon не сохранён: строка 2 содержала бы символы ŋ (U+014B), которых нет в кодировке "
                u"Windows-1251."},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.zon"));
    const QStringList lines{QStringLiteral("Zone"), QStringLiteral(u"Zone \u014B")};
    const auto refusals = [&] {
        DataFileWriter w;
        for (const QString &line : lines)
            w.text(line);
        QString error;
        EXPECT_FALSE(writeTextLines(path, lines, &error));
        return QStringList{w.save(path).message, error};
    };
    for (const auto &b : builds) {
        SCOPED_TRACE(b.localeId);
        ASSERT_TRUE(LoadLocalLibrary(b.localeId, test::shippedProgramFolder()));
        const QString expected = QString::fromUtf16(b.message);
        EXPECT_EQ(refusals(), QStringList({expected, expected}));
    }
    EXPECT_FALSE(QFile::exists(path));
    UnloadLocalLibrary();
    EXPECT_EQ(refusals().first(), QString::fromUtf16(builds[0].message));
}
