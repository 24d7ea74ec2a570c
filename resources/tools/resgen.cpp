// quenlo_resgen: writes the table of one locale library build (buildTable.inc), made from
// the English string table, the build's translated table (if it has one), the per-build
// override table and the logo.
//
//   quenlo_resgen --build QNVSat409 --strings en-US.tsv [--translation es.tsv]
//                 --overrides overrides.tsv --all-builds QNVSat409,QNVSat40e,...
//                 --logo 68x53 --output buildTable.inc
//
// A translated table must hold exactly the ids of the English one, so that no build loses
// or gains a text by accident.
//
// Any malformed line stops the build with the file name and line number.

#include "resources/logo/quenloLogo.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString &message) { throw Failure(message.toStdString()); }

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

bool isIgnored(const QString &line) { return line.isEmpty() || line.startsWith(QLatin1Char('#')); }

int parseId(const QString &field, const QString &where)
{
    bool ok = false;
    const int id = field.toInt(&ok, 10);
    if (!ok || id < 0 || id > 65535)
        fail(QStringLiteral("%1: id \"%2\" is not a whole number from 0 to 65535").arg(where, field));
    return id;
}

// The text between the field's outer double quotes, taken exactly.
QString parseQuoted(const QString &field, const QString &where)
{
    if (field.size() < 2 || !field.startsWith(QLatin1Char('"')) || !field.endsWith(QLatin1Char('"')))
        fail(QStringLiteral("%1: the text must stand between double quotes").arg(where));
    const QString text = field.mid(1, field.size() - 2);
    if (text.isEmpty())
        fail(QStringLiteral("%1: empty text").arg(where));
    return text;
}

std::map<int, QString> readBaseTable(const QString &path)
{
    std::map<int, QString> table;
    const QStringList lines = readLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        if (isIgnored(lines[i]))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != 2)
            fail(QStringLiteral("%1: expected an id, a tab and a quoted text").arg(where));
        const int id = parseId(fields[0], where);
        if (!table.emplace(id, parseQuoted(fields[1], where)).second)
            fail(QStringLiteral("%1: id %2 appears twice").arg(where).arg(id));
    }
    return table;
}

// Replaces every text of the table with the translated one.
void applyTranslation(std::map<int, QString> &table, const QString &path)
{
    const std::map<int, QString> translated = readBaseTable(path);
    for (const auto &entry : table) {
        if (translated.find(entry.first) == translated.end())
            fail(QStringLiteral("%1: id %2 is not translated").arg(path).arg(entry.first));
    }
    for (const auto &entry : translated) {
        if (table.find(entry.first) == table.end())
            fail(QStringLiteral("%1: id %2 is not in the English table").arg(path).arg(entry.first));
    }
    table = translated;
}

void applyOverrides(std::map<int, QString> &table, const QString &path, const QString &build,
                    const QStringList &knownBuilds)
{
    const QStringList lines = readLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        if (isIgnored(lines[i]))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != 3)
            fail(QStringLiteral("%1: expected a build, a tab, an id, a tab and a quoted text or -").arg(where));
        const int id = parseId(fields[1], where);
        const bool removes = fields[2] == QLatin1String("-");
        const std::optional<QString> text
            = removes ? std::nullopt : std::optional<QString>(parseQuoted(fields[2], where));
        // A misspelt build name would otherwise be ignored without a word.
        if (fields[0] != QLatin1String("*") && !knownBuilds.isEmpty() && !knownBuilds.contains(fields[0]))
            fail(QStringLiteral("%1: no build is named %2").arg(where, fields[0]));
        if (fields[0] != QLatin1String("*") && fields[0] != build)
            continue;
        if (removes)
            table.erase(id);
        else
            table[id] = *text;
    }
}

// A UTF-16 literal; anything outside printable ASCII is written as a \x escape, and the
// literal is split after it so that a following hex digit is not read into the escape.
std::string utf16Literal(const QString &text)
{
    std::string out = "u\"";
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\x%04X\" u\"", static_cast<unsigned>(c));
            out += escape;
        }
    }
    out += '"';
    return out;
}

QByteArray logoPng(const QString &size)
{
    const QStringList parts = size.split(QLatin1Char('x'));
    bool okW = false;
    bool okH = false;
    const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
    const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 1 || h < 1 || w > 4096 || h > 4096)
        fail(QStringLiteral("logo size \"%1\" is not WIDTHxHEIGHT").arg(size));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!quenlo::drawQuenloLogo(w, h).save(&buffer, "PNG"))
        fail(QStringLiteral("cannot encode the logo as PNG"));
    return png;
}

std::string generate(const QString &build, const std::map<int, QString> &table, const QByteArray &png)
{
    const std::string name = build.toStdString();
    std::string out;
    out += "// Generated by quenlo_resgen for " + name + ": do not edit.\n\n";
    out += "constexpr const char* kBuildName = \"" + name + "\";\n";
    out += "constexpr const char* kClassName = \"" + name + ".clsResources\";\n\n";

    out += "const int32_t kStringIds[] = {";
    int column = 0;
    for (const auto &[id, text] : table) {
        out += (column++ % 10 == 0) ? "\n   " : "";
        out += " " + std::to_string(id) + ",";
    }
    out += "\n};\n\n";

    out += "const StringEntry kStrings[] = {\n";
    for (const auto &[id, text] : table) {
        out += "    {" + utf16Literal(text) + ", " + std::to_string(text.size()) + "},  // " + std::to_string(id)
            + "\n";
    }
    out += "};\n\n";

    out += "const unsigned char kLogo32001[] = {";
    for (int i = 0; i < png.size(); ++i) {
        if (i % 16 == 0)
            out += "\n   ";
        char byte[8];
        std::snprintf(byte, sizeof byte, " 0x%02X,", static_cast<unsigned char>(png[i]));
        out += byte;
    }
    out += "\n};\n\n";
    out += "const PictureEntry kPictures[] = {\n";
    out += "    {32001, kLogo32001, " + std::to_string(png.size()) + "},\n";
    out += "};\n";
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        QString build, strings, translation, overrides, logo, output;
        QStringList knownBuilds;
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            if (i + 1 >= argc)
                fail(QStringLiteral("%1 needs a value").arg(arg));
            const QString value = QString::fromLocal8Bit(argv[++i]);
            if (arg == QLatin1String("--build"))
                build = value;
            else if (arg == QLatin1String("--strings"))
                strings = value;
            else if (arg == QLatin1String("--translation"))
                translation = value;
            else if (arg == QLatin1String("--overrides"))
                overrides = value;
            else if (arg == QLatin1String("--logo"))
                logo = value;
            else if (arg == QLatin1String("--output"))
                output = value;
            else if (arg == QLatin1String("--all-builds"))
                knownBuilds = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            else
                fail(QStringLiteral("unknown option %1").arg(arg));
        }
        if (build.isEmpty() || strings.isEmpty() || logo.isEmpty() || output.isEmpty())
            fail(QStringLiteral("usage: quenlo_resgen --build NAME --strings FILE "
                                "[--translation FILE] [--overrides FILE [--all-builds NAME,NAME,...]] --logo WxH "
                                "--output FILE"));

        std::map<int, QString> table = readBaseTable(strings);
        if (!translation.isEmpty())
            applyTranslation(table, translation);
        if (!overrides.isEmpty())
            applyOverrides(table, overrides, build, knownBuilds);
        if (table.empty())
            fail(QStringLiteral("%1 holds no text").arg(build));

        const std::string text = generate(build, table, logoPng(logo));
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())
            || !file.commit())
            fail(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quenlo_resgen: %s\n", e.what());
        return 1;
    }
}
