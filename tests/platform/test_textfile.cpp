#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace quenlo;

namespace {
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}
} // namespace

TEST(Cp1252, DegreeSignAndTheHighBlock)
{
    EXPECT_EQ(decodeCp1252(QByteArray("\xB0" "F")), QString::fromUtf8("°F"));
    EXPECT_EQ(encodeCp1252(QString::fromUtf8("°F")), QByteArray("\xB0" "F"));
    EXPECT_EQ(decodeCp1252(QByteArray("\x80\x96\x99")), QString::fromUtf8("€–™"));
    EXPECT_EQ(encodeCp1252(QString::fromUtf8("€–™")), QByteArray("\x80\x96\x99"));
    EXPECT_EQ(encodeCp1252(QString::fromUtf8("Ж")), QByteArray("?"));
    // Every byte survives a round trip.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(encodeCp1252(decodeCp1252(all)), all);
}

TEST(Cp1252, CharactersOutsideItAreNamedOnce)
{
    EXPECT_TRUE(survivesCp1252(u"Zone 1 \u00b0F \u20ac ?.zon"));
    EXPECT_EQ(charactersOutsideCp1252(u"\u0416\u0438\u043b\u0416 \u00e9 \U0001F600."),
              QStringLiteral("\u0416\u0438\u043b \U0001F600").remove(u' '));
    // An undefined byte's character comes back, but a file holding it reads as another encoding.
    EXPECT_EQ(charactersOutsideCp1252(u"a\u0081b"), QStringLiteral("\u0081"));
}

TEST(TextLines, WritesCrLfAndReadsEitherLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QString error;
    ASSERT_TRUE(writeTextLines(path, {"Zone Data File Version 3.0", "2", QString::fromUtf8("45 °F"), ""}, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("Zone Data File Version 3.0\r\n2\r\n45 \xB0" "F\r\n\r\n"));
    const auto lines = readTextLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({"Zone Data File Version 3.0", "2", QString::fromUtf8("45 °F"), ""}));

    writeBytes(path, "one\ntwo\r\nthree");
    EXPECT_EQ(*readTextLines(path), QStringList({"one", "two", "three"}));
}

TEST(TextLines, MissingFileAndFolderAreErrorsNamingTheFile)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(readTextLines(dir.filePath("missing.zon"), &error));
    EXPECT_TRUE(error.contains("missing.zon"));
    EXPECT_FALSE(readTextLines(dir.path(), &error));
}

TEST(TextLines, FailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.zon");
    writeBytes(path, "old contents\r\n");
    // A file size limit makes the write itself fail part-way, whatever our rights.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const bool ok = writeTextLines(path, {QString(200, u'x')}, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.contains("keep.zon"));
    EXPECT_EQ(readBytes(path), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.zon"})); // no temporary left behind
}

TEST(TextLines, WriteIntoMissingFolderFails)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(writeTextLines(dir.filePath("no/such/folder/x.qnv"), {"a"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileVersion, LastThreeCharactersOfLineOne)
{
    const struct { const char *line; double version; } cases[] = {
        {"Zone Data File Version 3.0", 3.0}, {"3.0\r", 3.0}, {"Pump List File Version 1.1", 1.1},
        {"2.1", 2.1}, {"1", 1.0}, {"", 0.0}, {"Version x.y", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(fileVersion(QString::fromLatin1(c.line)), c.version) << c.line;
}

TEST(WriteItems, SplitAndWriteTheItemKinds)
{
    const QString line = writeItemText("Main, \"North\" wing") + "," + writeItemNumber(12.5) + "," + writeItemNumber(1.5e-5)
        + "," + writeItemDate(QDate(2024, 3, 1)) + "," + writeItemBool(true) + ",,";
    EXPECT_EQ(line, "\"Main, \"\"North\"\" wing\",12.5,1.5E-05,#2024-03-01#,#TRUE#,,");
    const auto items = splitWriteItems(line);
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0].kind, WriteItem::Text);
    EXPECT_EQ(items[0].text, "Main, \"North\" wing");
    EXPECT_EQ(items[1].kind, WriteItem::Number);
    EXPECT_DOUBLE_EQ(items[1].number, 12.5);
    EXPECT_DOUBLE_EQ(items[2].number, 1.5e-5);
    EXPECT_EQ(items[3].kind, WriteItem::Date);
    EXPECT_EQ(items[3].date, QDate(2024, 3, 1));
    EXPECT_EQ(items[4].kind, WriteItem::Boolean);
    EXPECT_EQ(items[4].number, 1);
    EXPECT_EQ(items[5].kind, WriteItem::Empty);
    EXPECT_EQ(items[6].kind, WriteItem::Empty);
    EXPECT_EQ(splitWriteItems("").size(), 1);
    EXPECT_EQ(splitWriteItems(" 85 , 50").at(1).number, 50);
}

TEST(LineReader, ReadsValuesAndFailsPastTheEnd)
{
    LineReader r({"Header 3.0", " 12.5 kBtu", "2.5", "  text kept  ", "#TRUE#", "99999"}, "plant.zon");
    EXPECT_EQ(r.text(), "Header 3.0");
    EXPECT_DOUBLE_EQ(r.number(), 12.5);
    EXPECT_EQ(r.wholeNumber(), 2);
    EXPECT_EQ(r.text(), "  text kept  ");
    EXPECT_TRUE(r.boolean());
    try {
        r.wholeNumber();
        FAIL() << "out of range not reported";
    } catch (const FileFormatError &e) {
        EXPECT_NE(std::string(e.what()).find("plant.zon"), std::string::npos);
    }
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.text(), FileFormatError);
}

TEST(LineWriter, NumbersInvariantAndSaved)
{
    QTemporaryDir dir;
    LineWriter w;
    w.text("Zone Data File Version 3.0");
    w.number(85);
    w.number(0.1);
    ASSERT_TRUE(w.save(dir.filePath("w.zon")));
    EXPECT_EQ(readBytes(dir.filePath("w.zon")), QByteArray("Zone Data File Version 3.0\r\n85\r\n0.1\r\n"));
}
