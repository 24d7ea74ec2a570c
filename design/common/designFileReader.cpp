#include "design/common/designFileReader.h"

#include "engine/DataFile.h"

namespace quenlo {

ParsedNumber designFileNumber(QStringView text)
{
    if (text.trimmed().isEmpty())
        return {ParseStatus::Ok, 0.0};
    ParsedNumber number = leadingNumber(text);
    if (number.value == 0.0)
        number.value = 0.0; // no negative zero in the records
    return number;
}

double DesignFileReader::checked(QStringView text)
{
    const ParsedNumber n = designFileNumber(text);
    const QString shown = text.trimmed().left(40).toString();
    if (n.status == ParseStatus::NotANumber)
        fail(QStringLiteral("a number was expected, not \"%1\"").arg(shown));
    if (n.status == ParseStatus::Overflow)
        fail(QStringLiteral("the number \"%1\" is out of range").arg(shown));
    return n.value;
}

double DesignFileReader::number() { return checked(m_r.text()); }

int DesignFileReader::wholeOf(double value) const
{
    const std::optional<qint16> w = roundHalfEvenInt16(value);
    if (!w)
        fail(QStringLiteral("the whole number %1 is out of range").arg(invariantNumber(value)));
    return *w;
}

int DesignFileReader::choice(int count, const char *what)
{
    const int v = whole();
    if (v < 0 || v >= count)
        fail(QStringLiteral("the %1 %2 is not one of the %3 choices (0 to %4)")
                 .arg(QLatin1String(what))
                 .arg(v)
                 .arg(count)
                 .arg(count - 1));
    return v;
}

int DesignFileReader::wholeIn(int least, int most, const char *what)
{
    const int v = whole();
    if (v < least || v > most)
        fail(QStringLiteral("the %1 %2 lies outside %3 to %4").arg(QLatin1String(what)).arg(v).arg(least).arg(most));
    return v;
}

std::vector<double> DesignFileReader::numbers(int count)
{
    const QList<WriteItem> items = splitWriteItems(m_r.text());
    if (items.size() != count)
        fail(count == 1 ? QStringLiteral("one number was expected") : QStringLiteral("%1 numbers were expected").arg(count));
    std::vector<double> values;
    values.reserve(std::size_t(count));
    for (const WriteItem &item : items) {
        if (item.kind != WriteItem::Number && item.kind != WriteItem::Empty)
            fail(QStringLiteral("a number was expected, not \"%1\"").arg(item.text.left(40)));
        values.push_back(checked(item.text));
    }
    return values;
}

QDate DesignFileReader::date() { return dateLine(m_r); }

} // namespace quenlo
