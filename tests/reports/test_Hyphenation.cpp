// Where the reports may hyphenate a word: the pattern dictionary of each language the
// program prints in, words that are not words left alone, languages without a dictionary.

#include "reports/Hyphenation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quenlo;

namespace {

// The word with a "=" at each point.
std::string marked(const report::Hyphenator &h, const QString &word)
{
    QString out = word;
    const QList<qsizetype> points = h.points(word);
    for (qsizetype i = points.size(); i-- > 0;)
        out.insert(points[i], u'=');
    return out.toStdString();
}

} // namespace

TEST(Hyphenation, WordsBreakAtTheirLanguagesPoints)
{
    const struct
    {
        int lcid;
        const char *word;
        const char *points;
    } cases[] = {
        {0xC0A, "REFRIGERACIÓN", "RE=FRI=GE=RA=CIÓN"},
        {0xC0A, "CALEFACCIÓN", "CA=LE=FAC=CIÓN"},
        {0x2C0A, "refrigeración", "re=fri=ge=ra=ción"}, // another Spanish locale, the same dictionary
        {0x410, "RAFFRESCAMENTO", "RAF=FRE=SCA=MEN=TO"},
        {0x410, "Riscaldamento", "Ri=scal=da=men=to"},
        {0x418, "ÎNCĂLZIRE", "ÎN=CĂL=ZI=RE"},
        {0x418, "funcționare", "func=țio=na=re"},
        {0x418, "FUNCŢIONARE", "FUNC=ŢIO=NA=RE"}, // t with a cedilla, as Windows-1250 writes it
        {0x419, "ОХЛАЖДЕНИЕ", "ОХЛА=ЖДЕ=НИЕ"},    // a dictionary in KOI8-R
        {0x409, "REFRIGERATION", "RE=FRIG=ER=A=TION"},
        // Punctuation around the letters, marks and apostrophes between them.
        {0x410, "(Raffrescamento/Riscaldamento):", "(Raf=fre=sca=men=to/Ri=scal=da=men=to):"},
        {0x409, "heating-cooling", "heat=ing-cool=ing"},
        // Not words: an address, numbers, a file name, letters the encoding lacks.
        {0x409, "loop.design.office@northcampus-engineering.example.org", nullptr},
        {0x409, "12345678901234567890", nullptr},
        {0x409, "refrigeration2", nullptr},
        {0x409, "revision.zon", nullptr},
        {0x419, "ОХЛАЖДЕНИЕ\u0301", nullptr},
        {0x409, "", nullptr},
        {0x409, "-", nullptr},
    };
    for (const auto &t : cases) {
        const report::Hyphenator *h = report::hyphenatorFor(t.lcid);
        ASSERT_NE(h, nullptr) << std::hex << t.lcid;
        const QString word = QString::fromUtf8(t.word);
        EXPECT_EQ(marked(*h, word), std::string(t.points ? t.points : t.word));
    }
}

TEST(Hyphenation, EachLanguageLoadsOneDictionaryAndOthersHaveNone)
{
    // Every locale of a language shares its language's dictionary, loaded once.
    EXPECT_EQ(report::hyphenationDictionaryFor(0x410), QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic"));
    EXPECT_EQ(report::hyphenatorFor(0x410), report::hyphenatorFor(0x810));
    EXPECT_EQ(report::hyphenatorFor(0x809), report::hyphenatorFor(0x409));
    // A language the program has no dictionary for prints as it did.
    for (int lcid : {0x407, 0x40C, 0x411, 0})
        EXPECT_EQ(report::hyphenatorFor(lcid), nullptr) << std::hex << lcid;
}

TEST(Hyphenation, AMissingOrUnreadableDictionaryIsNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(report::Hyphenator::load(dir.filePath("hyph_xx_XX.dic")), nullptr);
    QFile unknown(dir.filePath("unknown.dic"));
    ASSERT_TRUE(unknown.open(QIODevice::WriteOnly));
    unknown.write("NO-SUCH-ENCODING\na1b\n");
    unknown.close();
    EXPECT_EQ(report::Hyphenator::load(unknown.fileName()), nullptr);
    // A single-byte encoding as libhyphen's dictionaries spell it: the word is converted
    // to it, upper case letters lowered.
    QFile latin2(dir.filePath("latin2.dic"));
    ASSERT_TRUE(latin2.open(QIODevice::WriteOnly));
    latin2.write("ISO8859-2\n\xB3\x31k\n"); // "ł1k"
    latin2.close();
    const std::unique_ptr<report::Hyphenator> h = report::Hyphenator::load(latin2.fileName());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(marked(*h, QStringLiteral("WIŁKA")), "WIŁ=KA");
    EXPECT_EQ(marked(*h, QStringLiteral("wiłkaЖ")), "wiłkaЖ"); // Ж is not in ISO 8859-2
}
