#pragma once
// Where a word may be hyphenated, from the pattern dictionaries of libhyphen (Debian's
// hyphen-* packages, /usr/share/hyphen). Reports break a word too wide for its box at
// these points, as a typesetter does, with a hyphen at the line end.

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

namespace quenlo::report {

class Hyphenator
{
public:
    // The dictionary in that file, in the encoding its first line names (UTF-8, ISO8859-x,
    // KOI8-R, ...); nullptr when the file cannot be read or its encoding is unknown.
    static std::unique_ptr<Hyphenator> load(const QString &path);
    ~Hyphenator();
    Hyphenator(const Hyphenator &) = delete;
    Hyphenator &operator=(const Hyphenator &) = delete;

    // Where the word may be hyphenated: for each point, how many characters (UTF-16 units)
    // stand before it, ascending. Only a word of letters is hyphenated (its letters may be
    // joined by "/", "-" or an apostrophe, and punctuation may stand around it): an e-mail
    // address, a file name or a number has no point. Case does not matter.
    QList<qsizetype> points(QStringView word) const;

    // Whether a dictionary may find points in the word: letters, joined by "/", "-" or an
    // apostrophe, with punctuation around them.
    static bool isWord(QStringView word);

private:
    struct Dictionary;
    explicit Hyphenator(std::unique_ptr<Dictionary> dictionary);
    QList<qsizetype> runPoints(QStringView run) const;

    std::unique_ptr<Dictionary> m_dictionary;
};

// Where Debian installs the dictionaries.
inline constexpr char kHyphenationFolder[] = "/usr/share/hyphen";

// The dictionary file of a locale's language ("/usr/share/hyphen/hyph_it_IT.dic" for 0x410
// and 0x810); empty for a language the program has none for.
QString hyphenationDictionaryFor(int localeId);

// The dictionary of a locale's language, loaded the first time it is asked for and kept;
// nullptr for a language without one or whose file is missing or unreadable.
const Hyphenator *hyphenatorFor(int localeId);

// That of the bound locale build's language (the language the reports print in).
const Hyphenator *boundBuildHyphenator();

} // namespace quenlo::report
