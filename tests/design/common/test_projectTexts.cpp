// The texts of the three design kinds' project files in the code page of the bound build:
// what a file holds saves back byte for byte (texts that look like UTF-8 and the bytes
// Windows-1252 leaves undefined included), the Russian build writes Russian names in
// Windows-1251, and a text the code page cannot hold is refused naming its box.

#include "design/borehole/bhProjectFile.h"
#include "design/common/projectTexts.h"
#include "design/horizontal/hzProjectFile.h"
#include "design/surfacewater/swProjectFile.h"
#include "engine/modResource.h"
#include "platform/codepage.h"
#include "tests/support/programFolder.h"
#include "tests/support/fileBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace quenlo;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One design kind's project file, through the functions its window uses.
struct Kind
{
    const char *name;
    // Saves a new project of the kind with this project name; the outcome's message.
    std::function<FileOutcome(const QString &path, const ProjectInfo &info)> save;
    // Loads the project and saves it again to another path; the project name read.
    std::function<ReadResult<QString>(const QString &path, const QString &again)> resave;
};

template <class Project, class Load, class Save>
Kind kindOf(const char *name, Load load, Save save)
{
    return {name,
            [save](const QString &path, const ProjectInfo &info) {
                Project p;
                p.info = info;
                return save(path, p);
            },
            [load, save](const QString &path, const QString &again) {
                const ReadResult<Project> read = load(path);
                if (!read.ok())
                    return ReadResult<QString>::fail(read.outcome);
                const FileOutcome saved = save(again, *read.value);
                if (!saved.ok())
                    return ReadResult<QString>::fail(saved);
                return ReadResult<QString>::success(read.value->info.projectName);
            }};
}

std::vector<Kind> kinds()
{
    return {kindOf<BoreholeProject>("borehole", loadBoreholeProject, saveBoreholeProject),
            kindOf<HorizontalProject>("horizontal", loadHorizontalProject, saveHorizontalProject),
            kindOf<SurfaceWaterProject>("surface water", loadSurfaceWaterProject, saveSurfaceWaterProject)};
}

ProjectInfo infoNamed(const QString &name)
{
    ProjectInfo info;
    info.clear();
    info.projectName = name;
    return info;
}

} // namespace

// "MÃ¼ller" is C3 BC in a Windows-1252 file: bytes that would also be UTF-8. It is read as
// Windows-1252 and saved back byte for byte, in every kind; so are the five bytes
// Windows-1252 leaves undefined.
TEST(ProjectTexts, TextsThatLookLikeUtf8SaveBackByteForByte)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name; // UTF-8
        QByteArray bytes; // the line as written
    } names[] = {
        {"M\xC3\x83\xC2\xBC" "ller", QByteArray("M\xC3\xBC" "ller\r\n")},
        {"\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x82\xAC\xE2\x84\xA2", QByteArray("\xC3\xA9 \xE2\x80\x99\r\n")}, // Ã© â€™
        {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", QByteArray("\x81\x8D\x8F\x90\x9D\r\n")},
    };
    for (const Kind &kind : kinds()) {
        for (const auto &n : names) {
            SCOPED_TRACE(std::string(kind.name) + " " + n.name);
            const QString path = dir.filePath("p.qnv");
            const QString again = dir.filePath("again.qnv");
            ASSERT_TRUE(kind.save(path, infoNamed(QString::fromUtf8(n.name))).ok());
            const QByteArray bytes = test::fileBytes(path);
            EXPECT_TRUE(bytes.contains("\r\n" + n.bytes)) << bytes.left(80).toHex().toStdString();
            const ReadResult<QString> read = kind.resave(path, again);
            ASSERT_TRUE(read.ok()) << read.outcome.message.toStdString();
            EXPECT_EQ(*read.value, QString::fromUtf8(n.name));
            EXPECT_EQ(test::fileBytes(again), bytes);
        }
    }
}

// The Russian build writes and reads a Russian project name as Windows-1251 bytes; a
// Western build refuses to write it, naming the line and the characters visibly.
TEST(ProjectTexts, TheRussianBuildWritesRussianNamesInItsCodePage)
{
    QTemporaryDir dir;
    const QString name = QString::fromUtf8("Школа №5");
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath("p.qnv");
        {
            const ScopedTextCodePage russian(1251);
            ASSERT_TRUE(kind.save(path, infoNamed(name)).ok());
            EXPECT_TRUE(test::fileBytes(path).contains("\r\n\xD8\xEA\xEE\xEB\xE0 \xB9" "5\r\n"));
            const ReadResult<QString> read = kind.resave(path, dir.filePath("again.qnv"));
            ASSERT_TRUE(read.ok()) << read.outcome.message.toStdString();
            EXPECT_EQ(*read.value, name);
        }
        const FileOutcome western = kind.save(dir.filePath("w.qnv"), infoNamed(name));
        ASSERT_FALSE(western.ok());
        EXPECT_TRUE(western.message.contains(
            QString::fromUtf8("line 3 would hold the characters Ш (U+0428), к (U+043A), о (U+043E), л (U+043B), "
                              "а (U+0430), № (U+2116), which Windows-1252 cannot hold")))
            << western.message.toStdString();
    }
}

// A file whose bytes are not text in the code page is refused with the line named, in
// every kind: NUL bytes in any code page, a byte Windows-1253 leaves undefined.
TEST(ProjectTexts, BytesOutsideTheCodePageAreRefusedNamingTheLine)
{
    QTemporaryDir dir;
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath("p.qnv");
        ASSERT_TRUE(kind.save(path, infoNamed(QStringLiteral("Plant"))).ok());
        const QByteArray good = test::fileBytes(path);
        writeBytes(path, QByteArray(good).replace("\r\nPlant\r\n", QByteArray("\r\nPla\0nt\r\n", 10)));
        ReadResult<QString> read = kind.resave(path, dir.filePath("again.qnv"));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.outcome.message, "p.qnv, line 3: the line holds a NUL byte: this is not a text file in "
                                        "Windows-1252");
        const ScopedTextCodePage greek(1253);
        writeBytes(path, QByteArray(good).replace("\r\nPlant\r\n", "\r\nPl\xD2nt\r\n"));
        read = kind.resave(path, dir.filePath("again.qnv"));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.outcome.message, "p.qnv, line 3: the line holds bytes that are not Windows-1253 text");
    }
}

// Before a save, the first text the code page cannot hold is named by its box; a zone file
// name outside it is named as the cause, with what to do.
TEST(ProjectTexts, AnUnwritableTextIsNamedByItsBox)
{
    ASSERT_TRUE(LoadLocalLibrary(0x409, test::shippedProgramFolder()));
    ProjectInfo info = infoNamed(QStringLiteral("Plant"));
    EXPECT_EQ(unwritableProjectText(info, QStringLiteral("zones"), QStringLiteral("Plant.zon")), QString());

    info.comments = QString::fromUtf8("first line\r\nsecond \u200B line");
    EXPECT_EQ(unwritableProjectText(info, QString(), QString()),
              QStringLiteral("The project was not saved: the Comments box holds U+200B, which Windows-1252 cannot "
                             "hold. Replace or remove these characters and save again."));
    info.city = QString::fromUtf8("Łódź");
    EXPECT_TRUE(unwritableProjectText(info, QString(), QString())
                    .startsWith(QString::fromUtf8("The project was not saved: the City box holds Ł (U+0141), "
                                                  "ź (U+017A), which"))); // ó is in Windows-1252
    info = infoNamed(QStringLiteral("Plant"));
    const QString message
        = unwritableProjectText(info, QStringLiteral("zones"), QString::fromUtf8("Жилой дом.zon"));
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("The project was not saved: the name of its zone file, "
                                                     "zones/Жилой дом.zon, holds Ж (U+0416)")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Save the zones under another name"))) << message.toStdString();
    {
        const ScopedTextCodePage russian(1251);
        EXPECT_EQ(unwritableProjectText(info, QStringLiteral("zones"), QString::fromUtf8("Жилой дом.zon")),
                  QString());
    }
    UnloadLocalLibrary();
}

// The Romanian build saves a project's ș and ț as Windows-1250's ş and ţ, in every kind,
// and reads them back so. A character with no letter in Windows-1250 is refused naming its
// box, in Romanian; a zone file's name with ș is refused, since ş would name another file.
TEST(ProjectTexts, TheRomanianBuildSavesCommaLettersWithACedilla)
{
    ASSERT_TRUE(LoadLocalLibrary(0x418, test::shippedProgramFolder()));
    QTemporaryDir dir;
    const QString typed = QStringLiteral(u"Ștefan Brașov, județ");
    EXPECT_EQ(unwritableProjectText(infoNamed(typed), QStringLiteral("zones"), QStringLiteral("Plant.zon")), QString());
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath("p.qnv");
        ASSERT_TRUE(kind.save(path, infoNamed(typed)).ok());
        EXPECT_TRUE(test::fileBytes(path).contains("\r\n\xAAtefan Bra\xBAov, jude\xFE\r\n"));
        const ReadResult<QString> read = kind.resave(path, dir.filePath("again.qnv"));
        ASSERT_TRUE(read.ok()) << read.outcome.message.toStdString();
        EXPECT_EQ(*read.value, QStringLiteral(u"Ştefan Braşov, judeţ"));
    }

    const struct
    {
        QString ProjectInfo::*field;
        const char16_t *message;
    } refused[] = {
        {&ProjectInfo::comments, u"Proiectul nu a fost salvat: caseta Observații conține ŋ (U+014B), pe care "
                                 u"Windows-1250 nu le poate reprezenta. Înlocuiți sau ștergeți aceste caractere și "
                                 u"salvați din nou."},
        {&ProjectInfo::country, u"Proiectul nu a fost salvat: caseta Țară conține ŋ (U+014B), pe care Windows-1250 "
                                u"nu le poate reprezenta. Înlocuiți sau ștergeți aceste caractere și salvați din nou."},
    };
    for (const auto &r : refused) {
        ProjectInfo info = infoNamed(typed);
        info.*(r.field) = QStringLiteral(u"Sonda ŋ");
        EXPECT_EQ(unwritableProjectText(info, QString(), QString()), QString::fromUtf16(r.message));
    }
    EXPECT_TRUE(unwritableProjectText(infoNamed(typed), QStringLiteral("zones"), QStringLiteral(u"Brașov.zon"))
                    .startsWith(QStringLiteral(u"Proiectul nu a fost salvat: numele fișierului său de zone, "
                                               u"zones/Brașov.zon, conține ș (U+0219), pe care Windows-1250 nu le "
                                               u"poate reprezenta")));
    UnloadLocalLibrary();
}
