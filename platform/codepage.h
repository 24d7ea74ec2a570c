#pragma once
// The code page the program's text files are read and written in: the Windows ANSI code
// page of the locale build the program bound (1252 for the Western builds, 1250 for the
// Central European ones, 1251 for the Cyrillic ones, 932/936/949/950 for the East Asian
// ones, ...). The conversions are Qt's own (ICU), reached by the converter's name.
//
// A text is held by a code page when it encodes and decodes back unchanged; bytes are
// read by it when they decode and encode back unchanged. So whatever opens saves back
// byte for byte, and nothing is written that would read back as another text. Every
// ANSI code page keeps ASCII as it is, so plain ASCII never reaches a converter.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace quenlo {

// The ANSI code page of a locale id (0x419 -> 1251); 1252 for an id not in the table.
int ansiCodePage(int localeId);
// Qt's converter name of a code page ("windows-1251", "Shift_JIS"); empty when unknown.
QByteArray codePageConverterName(int codePage);
// The code page as a message names it ("Windows-1251", "Shift_JIS").
QString codePageDisplayName(int codePage);

// The code page files are read and written in now: 1252 until another one is set. Set
// when a locale build is bound; a code page Qt cannot convert is not taken (false).
int textCodePage();
bool setTextCodePage(int codePage);

// Sets a code page for as long as it lives (tests, fuzz targets), then restores the former.
class ScopedTextCodePage
{
public:
    explicit ScopedTextCodePage(int codePage) : m_former(textCodePage()) { setTextCodePage(codePage); }
    ~ScopedTextCodePage() { setTextCodePage(m_former); }
    ScopedTextCodePage(const ScopedTextCodePage &) = delete;
    ScopedTextCodePage &operator=(const ScopedTextCodePage &) = delete;

private:
    int m_former;
};

// Conversions in textCodePage().
//
// The text of some bytes; empty when they hold a NUL byte or a sequence the code page
// does not read back to the same bytes.
std::optional<QString> decodeStrict(QByteArrayView bytes);
// The same, for a message: what cannot be read becomes U+FFFD.
QString decodeLenient(QByteArrayView bytes);
// Appends the bytes of a text as written (writtenText); a character the code page cannot
// hold even so becomes "?".
void appendEncoded(QByteArray &out, QStringView text);
QByteArray encodeText(QStringView text);
// True when the text is written and read back unchanged.
bool holdsText(QStringView text);
// The distinct characters of a text that the code page cannot hold, in the order they
// first appear (a character beyond 16 bits kept whole); empty when it holds them all.
QString charactersOutsideCodePage(QStringView text);

// A text as the code page writes it. Windows-1250 lacks the Romanian letters with a comma
// below (ș Ș ț Ț, the ones a Romanian keyboard types) and holds the same letters with a
// cedilla (ş Ş ţ Ţ), which stood for them for years: a text is written with those, and
// reads back with them. Every other text, and every text in another code page, as it is.
QString writtenText(QStringView text);
// The characters of a text that cannot be written even so (charactersOutsideCodePage of
// writtenText). For what a file holds as a value; a file or folder name must be held as it
// is (charactersOutsideCodePage), or it would name another file when read back.
QString charactersNotWritten(QStringView text);

// Characters as a message shows them, each visibly: "Ж (U+0416), U+200B" (an invisible
// character by its code alone).
QString visibleCharacters(QStringView characters);

inline bool isPlainAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace quenlo
