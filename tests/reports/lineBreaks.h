#pragma once
// How a fitted text's lines break its text, for the report tests: at a blank (or a line
// end of the text), after a "/" or "-" it holds, with a hyphen set at a break, or between
// letters.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quenlo::test {

enum class BreakKind { Blank, Mark, Hyphen, Letters };

struct LineBreak
{
    int line = 0; // the line the break ends
    BreakKind kind = BreakKind::Blank;
    QString word;         // the word broken (Mark, Hyphen, Letters)
    qsizetype inWord = 0; // characters of the word before the break
};

// The breaks between the lines; nothing when the lines, less the hyphens set at breaks
// and the blanks at breaks, are not the text character for character.
inline std::optional<QList<LineBreak>> lineBreaks(QString text, const QStringList &lines, const QList<bool> &hyphens)
{
    text.remove(u'\r');
    if (hyphens.size() != lines.size())
        return std::nullopt;
    QList<LineBreak> out;
    qsizetype at = 0;
    for (int l = 0; l < lines.size(); ++l) {
        const QString printed = hyphens[l] ? lines[l].chopped(1) : lines[l];
        if (hyphens[l] && !lines[l].endsWith(u'-'))
            return std::nullopt;
        if (text.mid(at, printed.size()) != printed)
            return std::nullopt;
        at += printed.size();
        if (l + 1 == lines.size())
            break;
        if (at < text.size() && (text.at(at) == u' ' || text.at(at) == u'\n')) {
            if (hyphens[l])
                return std::nullopt;
            out.append({l, BreakKind::Blank, {}, 0});
            ++at;
            continue;
        }
        auto isBlank = [](QChar c) { return c == u' ' || c == u'\n'; };
        qsizetype start = at, end = at;
        while (start > 0 && !isBlank(text.at(start - 1)))
            --start;
        while (end < text.size() && !isBlank(text.at(end)))
            ++end;
        const BreakKind kind = hyphens[l]                      ? BreakKind::Hyphen
            : printed.endsWith(u'/') || printed.endsWith(u'-') ? BreakKind::Mark
                                                               : BreakKind::Letters;
        out.append({l, kind, text.mid(start, end - start), at - start});
    }
    if (at != text.size())
        return std::nullopt;
    return out;
}

} // namespace quenlo::test
