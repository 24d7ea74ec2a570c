#include "platform/codepage.h"
#include "platform/textfile.h"
#include "tests/support/fileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace quenlo;

namespace {
void writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}
} // namespace

TEST(Cp1252, DegreeSignAndTheHighBlock)
{
    EXPECT_EQ(decodeStrict(QByteArray("\xB0"
                                      "F")),
              QString::fromUtf8("°F"));
    EXPECT_EQ(encodeText(QString::fromUtf8("°F")),
              QByteArray("\xB0"
                         "F"));
    EXPECT_EQ(decodeStrict(QByteArray("\x80\x96\x99")), QString::fromUtf8("€–™"));
    EXPECT_EQ(encodeText(QString::fromUtf8("€–™")), QByteArray("\x80\x96\x99"));
    EXPECT_EQ(encodeText(QString::fromUtf8("Ж")), QByteArray("?"));
    // Every byte but NUL survives a round trip, the five bytes Windows-1252 leaves
    // undefined as their C1 characters.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const std::optional<QString> text = decodeStrict(all);
    ASSERT_TRUE(text);
    EXPECT_EQ(encodeText(*text), all);
    EXPECT_EQ(decodeStrict(QByteArray("\x81\x8D\x8F\x90\x9D")), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_FALSE(decodeStrict(QByteArray("a\0b", 3)));
}

TEST(Cp1252, CharactersOutsideItAreNamedOnce)
{
    EXPECT_TRUE(holdsText(u"Zone 1 \u00b0F \u20ac ?.zon"));
    EXPECT_EQ(charactersOutsideCodePage(u"\u0416\u0438\u043b\u0416 \u00e9 \U0001F600."),
              QStringLiteral("\u0416\u0438\u043b \U0001F600").remove(u' '));
    // An undefined byte's character comes back as that byte.
    EXPECT_EQ(charactersOutsideCodePage(u"a\u0081b"), QString());
    EXPECT_EQ(encodeText(u"a\u0081b"), QByteArray("a\x81"
                                                   "b"));
}

TEST(TextLines, WritesCrLfAndReadsEitherLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QString error;
    ASSERT_TRUE(writeTextLines(path, {"Zone Data File Version 3.0", "2", QString::fromUtf8("45 °F"), ""}, &error))
        << error.toStdString();
    EXPECT_EQ(test::fileBytes(path),
              QByteArray("Zone Data File Version 3.0\r\n2\r\n45 \xB0"
                         "F\r\n\r\n"));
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
    EXPECT_EQ(test::fileBytes(path), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.zon"})); // no temporary left behind
}

// A text Windows-1252 cannot hold would be written as "?" (or as bytes that make the file
// unreadable): nothing is written and the error names the line and the characters.
TEST(TextLines, TextsOutsideCp1252AreNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pumps.lst");
    writeBytes(path, "old contents\r\n");
    struct Case
    {
        QStringList lines;
        QString named; // empty: written
    };
    const Case cases[] = {
        {{"Acme", QString::fromUtf8("Pump \u4e2d 36")}, QString::fromUtf8("line 2 would hold the characters \u4e2d")},
        {{QString(QChar(0x200B))}, QStringLiteral("line 1 would hold the characters U+200B,")},
        {{QString::fromUtf8("Caf\u00e9 \u00b0F \u20ac")}, QString()}, // last: it replaces the file
    };
    for (const Case &c : cases) {
        QString error;
        const bool ok = writeTextLines(path, c.lines, &error);
        EXPECT_EQ(ok, c.named.isEmpty()) << qPrintable(error);
        if (!c.named.isEmpty()) {
            EXPECT_TRUE(error.contains(c.named) && error.contains("pumps.lst")) << qPrintable(error);
            EXPECT_EQ(test::fileBytes(path), QByteArray("old contents\r\n"));
        }
    }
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
    const struct
    {
        const char *line;
        double version;
    } cases[] = {
        {"Zone Data File Version 3.0", 3.0},
        {"3.0\r", 3.0},
        {"Pump List File Version 1.1", 1.1},
        {"2.1", 2.1},
        {"1", 1.0},
        {"", 0.0},
        {"Version x.y", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(fileVersion(QString::fromLatin1(c.line)), c.version) << c.line;
}

TEST(WriteItems, SplitAndWriteTheItemKinds)
{
    const QString line = writeItemText("Main, \"North\" wing") + "," + writeItemNumber(12.5) + ","
        + writeItemNumber(1.5e-5) + "," + writeItemDate(QDate(2024, 3, 1)) + "," + writeItemBool(true) + ",,";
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
    EXPECT_EQ(test::fileBytes(dir.filePath("w.zon")), QByteArray("Zone Data File Version 3.0\r\n85\r\n0.1\r\n"));
}

TEST(TextLines, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.zon");
    writeBytes(path, "old contents\r\n");
    // In a child process with the signal's default action, as the program starts.
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_DFL);
            ignoreFileSizeLimitSignal();
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 8;
            setrlimit(RLIMIT_FSIZE, &small);
            QString error;
            const bool ok = writeTextLines(path, {QString(200, u'x')}, &error);
            // The message a full disk gets: the file named, the system's reason.
            std::exit(!ok && error.startsWith(QStringLiteral("Cannot write keep.zon: ")) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::fileBytes(path), QByteArray("old contents\r\n"));
}

TEST(Cp1252, CharactersThatDoNotSurviveAreNamed)
{
    const struct
    {
        const char *text; // UTF-8
        const char *outside;
    } cases[] = {
        {"Plant.zon", ""},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x94 \xC5\xA0", ""},   // é € — Š: all in Windows-1252
        {"Zone \xE2\x9C\x93 \xE2\x9C\x93.zon", "\xE2\x9C\x93"},   // ✓ twice, named once
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"}, // 日本
        {"a\xF0\x9F\x98\x80"
         "b",
         "\xF0\x9F\x98\x80"}, // a character beyond 16 bits, whole
        {"\xC2\x81", ""},     // a byte Windows-1252 leaves undefined: its C1 character
        {"M\xC3\x83\xC2\xBCller", ""}, // "MÃ¼ller": looks like UTF-8 once written, and is not
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(charactersOutsideCodePage(text), QString::fromUtf8(c.outside)) << c.text;
        EXPECT_EQ(holdsText(text), *c.outside == 0) << c.text;
        if (holdsText(text)) {
            EXPECT_EQ(decodeStrict(encodeText(text)), text) << c.text;
        }
    }
}

// What each code page holds, through Qt's converters: the Russian build writes a Russian
// name as Windows-1251 bytes and reads them back; a Western build refuses it.
TEST(CodePages, EachLocaleBuildWritesInItsAnsiCodePage)
{
    const struct
    {
        int localeId;
        int codePage;
        const char *text; // UTF-8
        QByteArray bytes; // empty: the code page cannot hold the text
    } cases[] = {
        {0x409, 1252, "M\xC3\xBCller \xE2\x82\xAC", QByteArray("M\xFCller \x80")},
        {0x419, 1251, "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82", QByteArray("\xCF\xF0\xEE\xE5\xEA\xF2")}, // Проект
        {0x409, 1252, "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82", QByteArray()},
        {0x418, 1250, "Bra\xC8\x99ov \xC5\xA2", QByteArray()}, // ș lies outside 1250, Ţ inside
        {0x418, 1250, "\xC5\xA2" "ara", QByteArray("\xDE" "ara")},
        {0x40E, 1250, "\xC5\x91r", QByteArray("\xF5r")}, // ő
        {0x408, 1253, "\xCE\xA9", QByteArray("\xD9")},   // Ω
        {0x41F, 1254, "\xC4\x9F", QByteArray("\xF0")},   // ğ
        {0x426, 1257, "\xC4\x81", QByteArray("\xE2")},   // ā
        {0xC01, 1256, "\xD8\xB9", QByteArray("\xDA")},   // ع
        {0x412, 949, "\xED\x95\x9C", QByteArray("\xC7\xD1")}, // 한, two bytes
        {0x411, 932, "\xE6\x97\xA5", QByteArray("\x93\xFA")}, // 日
        {0x804, 936, "\xE4\xB8\xAD", QByteArray("\xD6\xD0")}, // 中
        {0x404, 950, "\xE4\xB8\xAD", QByteArray("\xA4\xA4")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ansiCodePage(c.localeId), c.codePage);
        const ScopedTextCodePage codePage(c.codePage);
        ASSERT_EQ(textCodePage(), c.codePage);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(holdsText(text), !c.bytes.isEmpty());
        if (c.bytes.isEmpty())
            continue;
        EXPECT_EQ(encodeText(text), c.bytes);
        EXPECT_EQ(decodeStrict(c.bytes), text);
    }
    EXPECT_EQ(textCodePage(), 1252);
    EXPECT_EQ(ansiCodePage(0x1234), 1252); // no such build: the Western code page
}

// Windows-1250 (the Romanian and Hungarian builds) writes the letters with a comma below,
// which it lacks, as those with a cedilla, and reads them back so; any other character it
// lacks is still not written, and no other code page takes an equivalent. A file or folder
// name is held only as it is.
TEST(CodePages, Windows1250WritesTheCommaLettersWithACedilla)
{
    const struct
    {
        int codePage;
        QStringView text;       // as typed
        QStringView notWritten; // the characters that cannot be written even so
        QByteArray bytes;       // written (when all can be)
        QStringView readBack;   // null: not written
    } cases[] = {
        {1250, u"\u0218tefan Bra\u0219ov, jude\u021B", u"", QByteArray("\xAAtefan Bra\xBAov, jude\xFE"),
         u"\u015Etefan Bra\u015Fov, jude\u0163"},
        {1250, u"\u021AAR\u0102 \u0162", u"", QByteArray("\xDE" "AR\xC3 \xDE"), u"\u0162AR\u0102 \u0162"}, // ȚARĂ Ţ
        {1250, u"Bra\u0219ov \u014B \u65E5", u"\u014B\u65E5", {}, {}}, // ŋ and 日 have none
        {1252, u"Bra\u0219ov", u"\u0219", {}, {}},                   // Windows-1252 has no ş either
        {1251, u"\u0411\u0440\u0430\u0219\u043E\u0432", u"\u0219", {}, {}},
    };
    for (const auto &c : cases) {
        const QString text = c.text.toString();
        SCOPED_TRACE(text.toStdString());
        const ScopedTextCodePage codePage(c.codePage);
        EXPECT_EQ(charactersNotWritten(text), c.notWritten.toString());
        EXPECT_FALSE(holdsText(text)); // as it is, never: a name holding it is refused
        if (c.readBack.isNull())
            continue;
        const QString readBack = c.readBack.toString();
        EXPECT_EQ(writtenText(text), readBack);
        EXPECT_EQ(encodeText(text), c.bytes);
        EXPECT_EQ(decodeStrict(c.bytes), readBack);

        QTemporaryDir dir;
        const QString path = dir.filePath("ro.qnv");
        QString error;
        ASSERT_TRUE(writeTextLines(path, {"Quenlo", text}, &error)) << qPrintable(error);
        EXPECT_EQ(test::fileBytes(path), "Quenlo\r\n" + c.bytes + "\r\n");
        EXPECT_EQ(readTextLines(path), QStringList({"Quenlo", readBack}));
    }
    EXPECT_EQ(writtenText(u"Bra\u0219ov"), QStringLiteral("Bra\u0219ov")); // Windows-1252 again
}

// Bytes a code page cannot read back as they are: a lead byte with no second byte, bytes
// a code page leaves undefined, NUL. Such a line is never read.
TEST(CodePages, BytesNotTextInTheCodePageAreRefused)
{
    const struct
    {
        int codePage;
        QByteArray bytes;
    } cases[] = {
        {1253, QByteArray("\xD2")}, {1255, QByteArray("\xFF")}, {932, QByteArray("a\x82")},
        {1252, QByteArray("a\0", 2)}, {1251, QByteArray("\0", 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const ScopedTextCodePage codePage(c.codePage);
        EXPECT_FALSE(decodeStrict(c.bytes));
    }
}

TEST(CodePages, CharactersAreNamedVisibly)
{
    EXPECT_EQ(visibleCharacters(u"\u0416\u200B\U0001F600 "), QString::fromUtf8("Ж (U+0416), U+200B, 😀 (U+1F600), U+0020"));
}

TEST(TextLines, PeekReadsOnlyTheFirstLinesOfALargeFile)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("plant.qnv");
    writeBytes(project, "Quenlo Data File Version 3.0\r\nBorehole Design\r\nmore\r\n");
    EXPECT_EQ(peekTextLines(project, 2), QStringList({"Quenlo Data File Version 3.0", "Borehole Design"}));
    const QString shortFile = dir.filePath("short.qnv");
    writeBytes(shortFile, "one\ntwo"); // no final line end
    EXPECT_EQ(peekTextLines(shortFile, 2), QStringList({"one", "two"}));

    // One line longer than the bytes peeked: no line is known whole.
    const QString large = dir.filePath("large.bin");
    writeBytes(large, QByteArray(1 << 20, 'x') + "\nsecond\n");
    EXPECT_EQ(peekTextLines(large, 2, 4096), QStringList());

    QString error;
    EXPECT_FALSE(peekTextLines(dir.filePath("missing.qnv"), 2, 4096, &error));
    EXPECT_TRUE(error.contains("missing.qnv"));
    EXPECT_FALSE(peekTextLines(dir.path(), 2, 4096, &error)); // a folder
}

TEST(LineReader, BytesReadAsTheirLines)
{
    const QByteArray bytes("first\r\n\r\n caf\xE9 \nlast");
    LineReader fromBytes(bytes, "f.zon");
    LineReader fromLines(QStringList({"first", "", QString::fromUtf8(" café "), "last"}), "f.zon");
    QTemporaryDir dir;
    writeBytes(dir.filePath("f.zon"), bytes);
    std::optional<LineReader> fromFile = LineReader::open(dir.filePath("f.zon"), "f.zon");
    ASSERT_TRUE(fromFile);
    for (LineReader *r : {&fromBytes, &fromLines, &*fromFile}) {
        EXPECT_TRUE(r->canHold(4));
        EXPECT_EQ(r->text(), "first");
        EXPECT_EQ(r->text(), "");
        EXPECT_EQ(r->text(), QString::fromUtf8(" café "));
        EXPECT_FALSE(r->canHold(5));
        EXPECT_EQ(r->bytes(), QByteArrayView("last"));
        EXPECT_TRUE(r->atEnd());
        EXPECT_EQ(r->lineNumber(), 4);
        try {
            r->text();
            ADD_FAILURE() << "read past the end";
        } catch (const FileFormatError &e) {
            EXPECT_STREQ(e.what(), "f.zon, line 5: the file ends too early");
        }
    }
}

// A file is read as its lines are taken: a line longer than the reader's block comes whole,
// and the read stops at the first line that is not text, naming it.
TEST(LineReader, ReadsAFileLineByLineAndStopsAtTheFirstBadLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.qnv");
    const QByteArray longLine(200 * 1024 + 3, 'x');
    QByteArray bytes = "one\r\n" + longLine + QByteArrayLiteral("\r\ncaf\xE9\r\nbad\0line\r\n");
    bytes += QByteArray(3 * 1024 * 1024, 'y'); // never reached
    writeBytes(path, bytes);
    std::optional<LineReader> r = LineReader::open(path, "big.qnv");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(), "one");
    EXPECT_EQ(r->bytes(), QByteArrayView(longLine));
    EXPECT_EQ(r->text(), QString::fromUtf8("café"));
    EXPECT_TRUE(r->canHold(3 * 1024 * 1024));
    try {
        r->number();
        ADD_FAILURE() << "a NUL byte was read";
    } catch (const FileFormatError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "big.qnv, line 4: the line holds a NUL byte: this is not a text file in "
                                               "Windows-1252");
    }
    QString error;
    EXPECT_FALSE(LineReader::open(dir.filePath("none.qnv"), "none.qnv", &error));
    EXPECT_TRUE(error.contains("none.qnv"));
}

// Each code page reads its own bytes; a line it cannot read is named.
TEST(LineReader, LinesAreReadInTheCodePageInUse)
{
    const ScopedTextCodePage russian(1251);
    LineReader r(QByteArray("\xCF\xF0\xEE\xE5\xEA\xF2\r\n\x98\r\n"), "p.qnv");
    EXPECT_EQ(r.text(), QString::fromUtf8("Проект"));
    EXPECT_EQ(r.text(), QStringLiteral("\u0098")); // the byte Windows-1251 leaves undefined
    const ScopedTextCodePage greek(1253);
    LineReader g(QByteArray("ok\r\n\xD2\r\n"), "p.qnv");
    EXPECT_EQ(g.text(), "ok");
    try {
        g.text();
        ADD_FAILURE() << "an undefined byte was read";
    } catch (const FileFormatError &e) {
        EXPECT_STREQ(e.what(), "p.qnv, line 2: the line holds bytes that are not Windows-1253 text");
    }
}

// Lines ended by CR alone cannot be told apart: read at LF, a whole file of them is one
// line whose last characters would pass for its version. The first line a CR ends is
// refused, from bytes or a file, and a peek at a file's kind says the same.
TEST(LineReader, LinesEndedByCRAloneAreRefusedNamingTheLine)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        int badLine; // 0: every line reads
    } cases[] = {
        {"CR LF", "Zone Data File Version 3.0\r\n2\r\n", 0},
        {"LF", "Zone Data File Version 3.0\n2\n", 0},
        {"a last line ended by CR at the end of the file", "Zone Data File Version 3.0\r\n2\r", 0},
        {"CR alone", "Zone Data File Version 3.0\r2\r", 1},
        {"CR alone after a CR LF line", "Zone Data File Version 3.0\r\n2\r1\r\n", 2},
        {"CR CR LF", "Zone Data File Version 3.0\r\r\n2\r\n", 1},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("plant.zon");
    const std::string expected = loneCarriageReturnText().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        std::optional<LineReader> fromFile = LineReader::open(path, "plant.zon");
        ASSERT_TRUE(fromFile);
        LineReader fromBytes(c.bytes, "plant.zon");
        for (LineReader *r : {&fromBytes, &*fromFile}) {
            int line = 0;
            try {
                while (!r->atEnd()) {
                    ++line;
                    r->text();
                }
                EXPECT_EQ(c.badLine, 0) << "read whole";
            } catch (const FileFormatError &e) {
                EXPECT_EQ(line, c.badLine);
                EXPECT_EQ(e.what(), "plant.zon, line " + std::to_string(c.badLine) + ": " + expected);
            }
        }
        QString error;
        const std::optional<QStringList> peeked = peekTextLines(path, 2, 4096, &error);
        EXPECT_EQ(peeked.has_value(), c.badLine == 0) << error.toStdString();
        if (!peeked) {
            EXPECT_EQ(error.toStdString(), "plant.zon: " + expected + ".");
        }
    }
}
