#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstring>

namespace quenlo {

namespace {

struct LocaleCodePage
{
    int localeId;
    int codePage;
};

// The ANSI code page Windows gives each locale that has a build (and the East Asian
// locales, whose code pages are multi-byte).
constexpr std::array<LocaleCodePage, 38> kAnsiCodePages = {{
    {0x409, 1252},  {0x40E, 1250},  {0x820, 1256},  {0x426, 1257},  {0x3401, 1256}, {0x408, 1253},  {0x40F, 1252},
    {0x413, 1252},  {0xC01, 1256},  {0x425, 1257},  {0x1809, 1252}, {0xC0C, 1252},  {0xC0A, 1252},  {0x40C, 1252},
    {0x809, 1252},  {0x813, 1252},  {0x407, 1252},  {0x412, 949},   {0xC07, 1252},  {0x340A, 1252}, {0x41F, 1254},
    {0x3001, 1256}, {0x402, 1251},  {0x420, 1256},  {0x816, 1252},  {0x3801, 1256}, {0x80A, 1252},  {0x100C, 1252},
    {0x807, 1252},  {0x410, 1252},  {0xC09, 1252},  {0x416, 1252},  {0x418, 1250},  {0x419, 1251},  {0x41D, 1252},
    {0x411, 932},   {0x804, 936},   {0x404, 950},
}};

constexpr int kDefaultCodePage = 1252;
std::atomic<int> g_codePage{kDefaultCodePage};

// One decoder and encoder per thread for the code page in use, made again when it changes
// (opening an ICU converter costs more than converting a line).
struct Converters
{
    int codePage = 0;
    QStringDecoder decoder;
    QStringEncoder encoder;
};

Converters &converters()
{
    thread_local Converters c;
    const int cp = g_codePage.load(std::memory_order_relaxed);
    if (c.codePage != cp) {
        const QByteArray name = codePageConverterName(cp);
        c.decoder = QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
        c.encoder = QStringEncoder(name.constData(), QStringConverter::Flag::Stateless);
        c.codePage = cp;
    }
    return c;
}

bool plainAscii(QByteArrayView bytes)
{
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

// The letters Windows-1250 writes in place of those it lacks (writtenText).
struct Equivalent
{
    char16_t lacking;
    char16_t written;
};
constexpr std::array<Equivalent, 4> kCp1250Equivalents = {{
    {u'\u0218', u'\u015E'}, // Ș -> Ş
    {u'\u0219', u'\u015F'}, // ș -> ş
    {u'\u021A', u'\u0162'}, // Ț -> Ţ
    {u'\u021B', u'\u0163'}, // ț -> ţ
}};

const Equivalent *equivalentOf(QChar c)
{
    for (const Equivalent &e : kCp1250Equivalents)
        if (c.unicode() == e.lacking)
            return &e;
    return nullptr;
}

// True when writtenText changes the text: a Windows-1250 text with one of the letters.
bool hasEquivalents(QStringView text)
{
    if (g_codePage.load(std::memory_order_relaxed) != 1250)
        return false;
    for (QChar c : text)
        if (c.unicode() >= kCp1250Equivalents.front().lacking && c.unicode() <= kCp1250Equivalents.back().lacking)
            return true;
    return false;
}

// Converted afresh each time: the converters' error flags stay set once raised, so a
// round trip is the test of what a code page holds.
QString decodeRaw(QByteArrayView bytes) { return converters().decoder.decode(bytes); }
QByteArray encodeRaw(QStringView text) { return converters().encoder.encode(text); }

} // namespace

int ansiCodePage(int localeId)
{
    for (const LocaleCodePage &e : kAnsiCodePages)
        if (e.localeId == localeId)
            return e.codePage;
    return kDefaultCodePage;
}

QByteArray codePageConverterName(int codePage)
{
    return codePage > 0 ? QByteArrayLiteral("windows-") + QByteArray::number(codePage) : QByteArray();
}

QString codePageDisplayName(int codePage) { return QStringLiteral("Windows-%1").arg(codePage); }

int textCodePage() { return g_codePage.load(std::memory_order_relaxed); }

bool setTextCodePage(int codePage)
{
    const QByteArray name = codePageConverterName(codePage);
    if (name.isEmpty() || !QStringDecoder(name.constData()).isValid() || !QStringEncoder(name.constData()).isValid())
        return false;
    g_codePage.store(codePage, std::memory_order_relaxed);
    return true;
}

std::optional<QString> decodeStrict(QByteArrayView bytes)
{
    if (std::memchr(bytes.data(), 0, size_t(bytes.size())))
        return std::nullopt;
    if (plainAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString text = decodeRaw(bytes);
    if (encodeRaw(text) != bytes)
        return std::nullopt;
    return text;
}

QString decodeLenient(QByteArrayView bytes)
{
    if (plainAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    return decodeRaw(bytes);
}

void appendEncoded(QByteArray &out, QStringView text)
{
    if (hasEquivalents(text)) {
        appendEncoded(out, writtenText(text));
        return;
    }
    if (isPlainAscii(text)) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char *d = out.data() + at;
        for (QChar c : text)
            *d++ = char(c.unicode());
        return;
    }
    if (holdsText(text)) {
        out += encodeRaw(text);
        return;
    }
    // Character by character, so each one the code page lacks is one "?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView ch = text.sliced(i, n);
        out += holdsText(ch) ? encodeRaw(ch) : QByteArray("?");
        i += n - 1;
    }
}

QByteArray encodeText(QStringView text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

bool holdsText(QStringView text)
{
    if (isPlainAscii(text))
        return true;
    const QByteArray bytes = encodeRaw(text);
    return decodeRaw(bytes) == text;
}

QString charactersOutsideCodePage(QStringView text)
{
    QString out;
    if (holdsText(text))
        return out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80)
            continue;
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView ch = text.sliced(i, n);
        if (!holdsText(ch) && !out.contains(ch))
            out += ch;
        i += n - 1;
    }
    return out;
}

QString writtenText(QStringView text)
{
    QString out = text.toString();
    if (!hasEquivalents(text))
        return out;
    for (QChar &c : out)
        if (const Equivalent *e = equivalentOf(c))
            c = QChar(e->written);
    return out;
}

QString charactersNotWritten(QStringView text)
{
    if (isPlainAscii(text))
        return {};
    return hasEquivalents(text) ? charactersOutsideCodePage(writtenText(text)) : charactersOutsideCodePage(text);
}

QString visibleCharacters(QStringView characters)
{
    QStringList shown;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const qsizetype n
            = (characters[i].isHighSurrogate() && i + 1 < characters.size() && characters[i + 1].isLowSurrogate()) ? 2
                                                                                                                 : 1;
        const QStringView ch = characters.sliced(i, n);
        const char32_t code = n == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
        const QString codeText = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        // Shown as itself only when it prints as a mark of its own.
        const QChar::Category cat = QChar::category(code);
        const bool visible = QChar::isPrint(code) && !QChar::isSpace(code) && cat != QChar::Other_Format
                             && cat != QChar::Mark_NonSpacing && cat != QChar::Mark_Enclosing;
        shown << (visible ? QStringLiteral("%1 (%2)").arg(ch, codeText) : codeText);
        i += n - 1;
    }
    return shown.join(QStringLiteral(", "));
}

} // namespace quenlo
