#include "reports/Hyphenation.h"

#include "engine/modResource.h"

#include <QFile>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hyphen.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace quenlo::report {

struct Hyphenator::Dictionary
{
    HyphenDict *patterns = nullptr;
    bool utf8 = true;
    QByteArray encoding; // a single-byte encoding's name, as Qt's converters know it

    ~Dictionary()
    {
        if (patterns)
            hnj_hyphen_free(patterns);
    }
};

namespace {

// A run longer than any word: not worth a lookup.
constexpr qsizetype kLongestRun = 200;

bool isApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }

bool inRun(QChar c) { return c.isLetter() || c.isMark(); }

// The name Qt's converters know a dictionary's single-byte encoding by: its own
// ("KOI8-R", "microsoft-cp1251"), else the usual spelling of an ISO 8859 part.
QByteArray converterName(QByteArray cset)
{
    cset = cset.trimmed();
    if (QStringEncoder(cset.constData()).isValid() && QStringDecoder(cset.constData()).isValid())
        return cset;
    if (cset.toUpper().startsWith("ISO8859")) {
        QByteArray iso = "ISO-8859-" + cset.mid(7).replace('-', "").replace('_', "");
        if (QStringEncoder(iso.constData()).isValid() && QStringDecoder(iso.constData()).isValid())
            return iso;
    }
    return {};
}

// Frees what libhyphen gives for non-standard breaks; an entry may be held twice once the
// library moved it to its character's place.
void freeReplacements(char **rep, int *pos, int *cut, int size)
{
    if (rep) {
        std::set<char *> held;
        for (int i = 0; i < size; ++i)
            if (rep[i])
                held.insert(rep[i]);
        for (char *r : held)
            std::free(r);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
}

struct LanguageDictionary
{
    int language; // the primary language of a locale id
    const char *file;
};

// The languages the program prints in, each with Debian's dictionary for it.
constexpr LanguageDictionary kDictionaries[] = {
    {0x09, "hyph_en_US.dic"}, // hyphen-en-us
    {0x0A, "hyph_es_ES.dic"}, // hyphen-es
    {0x10, "hyph_it_IT.dic"}, // hyphen-it
    {0x18, "hyph_ro_RO.dic"}, // hyphen-ro
    {0x19, "hyph_ru_RU.dic"}, // hyphen-ru
};

} // namespace

Hyphenator::Hyphenator(std::unique_ptr<Dictionary> dictionary) : m_dictionary(std::move(dictionary)) { }

Hyphenator::~Hyphenator() = default;

std::unique_ptr<Hyphenator> Hyphenator::load(const QString &path)
{
    if (!QFile::exists(path))
        return nullptr;
    auto dictionary = std::make_unique<Dictionary>();
    dictionary->patterns = hnj_hyphen_load(QFile::encodeName(path).constData());
    if (!dictionary->patterns)
        return nullptr;
    dictionary->utf8 = dictionary->patterns->utf8 != 0;
    if (!dictionary->utf8) {
        dictionary->encoding = converterName(QByteArray(dictionary->patterns->cset));
        if (dictionary->encoding.isEmpty())
            return nullptr;
    }
    return std::unique_ptr<Hyphenator>(new Hyphenator(std::move(dictionary)));
}

namespace {

// Where the letters of a word start and end, punctuation left out.
std::pair<qsizetype, qsizetype> lettersOf(QStringView word)
{
    qsizetype first = 0, end = word.size();
    while (first < end && !word.at(first).isLetter())
        ++first;
    while (end > first && !inRun(word.at(end - 1)))
        --end;
    return {first, end};
}

} // namespace

bool Hyphenator::isWord(QStringView word)
{
    const auto [first, end] = lettersOf(word);
    if (first == end)
        return false;
    // Only punctuation may stand around the letters: "14.zon" is a file name, "3rd" a number.
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (i < first || i >= end) {
            if (!c.isPunct() || c == u'@')
                return false;
        } else if (!inRun(c) && c != u'/' && c != u'-' && !isApostrophe(c)) {
            return false;
        }
    }
    return true;
}

QList<qsizetype> Hyphenator::points(QStringView word) const
{
    if (!isWord(word))
        return {};
    const auto [first, end] = lettersOf(word);
    QList<qsizetype> out;
    for (qsizetype i = first; i < end;) {
        if (!inRun(word.at(i))) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < end && inRun(word.at(j)))
            ++j;
        for (qsizetype p : runPoints(word.sliced(i, j - i)))
            out.append(i + p);
        i = j;
    }
    return out;
}

QList<qsizetype> Hyphenator::runPoints(QStringView run) const
{
    if (run.size() < 2 || run.size() > kLongestRun)
        return {};
    // The patterns are written in lower case, Romanian's s and t with the comma below, which
    // texts from Windows-1250 days write with a cedilla.
    QString lower = run.toString().toLower();
    if (lower.size() != run.size())
        return {};
    lower.replace(u'\u015F', u'\u0219').replace(u'\u0163', u'\u021B');
    QByteArray bytes;
    // The UTF-16 length of the text before each character the library counts, and after
    // the last.
    QList<qsizetype> ends;
    if (m_dictionary->utf8) {
        bytes = lower.toUtf8();
        for (qsizetype i = 0; i < lower.size(); ++i)
            if (!lower.at(i).isHighSurrogate())
                ends.append(i + 1);
    } else {
        QStringEncoder encoder(m_dictionary->encoding.constData());
        bytes = encoder(lower);
        QStringDecoder decoder(m_dictionary->encoding.constData());
        if (encoder.hasError() || QString(decoder(bytes)) != lower || bytes.size() != lower.size())
            return {}; // letters the dictionary's encoding does not hold
        for (qsizetype i = 0; i < lower.size(); ++i)
            ends.append(i + 1);
    }
    QByteArray hyphens(bytes.size() + 5, '\0');
    char **rep = nullptr;
    int *pos = nullptr;
    int *cut = nullptr;
    const int size = int(bytes.size());
    hnj_hyphen_hyphenate2(m_dictionary->patterns, bytes.constData(), size, hyphens.data(), nullptr, &rep, &pos, &cut);
    QList<qsizetype> out;
    for (qsizetype i = 0; i + 1 < ends.size(); ++i)
        // A point that changes the letters around it (a non-standard break) is not taken:
        // what prints is the text as written.
        if ((hyphens.at(i) & 1) && !(rep && rep[i]))
            out.append(ends[i]);
    freeReplacements(rep, pos, cut, size);
    return out;
}

QString hyphenationDictionaryFor(int localeId)
{
    const int language = localeId & 0x3FF;
    for (const LanguageDictionary &d : kDictionaries)
        if (d.language == language)
            return QStringLiteral("%1/%2").arg(QLatin1String(kHyphenationFolder), QLatin1String(d.file));
    return {};
}

const Hyphenator *hyphenatorFor(int localeId)
{
    const QString path = hyphenationDictionaryFor(localeId);
    if (path.isEmpty())
        return nullptr;
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<Hyphenator>> loaded; // a failed load is kept too
    const QMutexLocker lock(&mutex);
    auto it = loaded.find(path);
    if (it == loaded.end())
        it = loaded.emplace(path, Hyphenator::load(path)).first;
    return it->second.get();
}

const Hyphenator *boundBuildHyphenator() { return hyphenatorFor(localLibraryLocaleId()); }

} // namespace quenlo::report
