#pragma once
// Helpers of the design report tests: the labels a layout holds, the text a filled label
// shows and the text of a report printed to PDF.

#include "engine/modResource.h"
#include "platform/paths.h"
#include "reports/DesignReports.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace quenlo::test {

// The design report tests' suite: English (United States) texts and number formats, no
// program folder.
class EnglishReportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setProgramFolder(QString());
        LoadLocalLibrary(0x409);
    }
};

inline QSet<QString> labelNames(const report::Layout &layout)
{
    QSet<QString> names;
    for (const report::Section &s : layout.sections)
        for (const report::Control &c : s.controls)
            if (c.kind == report::ControlKind::Label)
                names.insert(c.name);
    return names;
}

inline int controlCount(const report::Layout &layout, report::ControlKind kind)
{
    int n = 0;
    for (const report::Section &s : layout.sections)
        for (const report::Control &c : s.controls)
            n += c.kind == kind;
    return n;
}

// Every stem with every suffix appended.
inline QSet<QString> stems(std::initializer_list<const char *> list, std::initializer_list<const char *> suffixes)
{
    QSet<QString> out;
    for (const char *stem : list)
        for (const char *suffix : suffixes)
            out.insert(QString::fromLatin1(stem) + QString::fromLatin1(suffix));
    return out;
}

// The labels every detailed layout adds to its concise one.
inline QSet<QString> detailedAdditions()
{
    QSet<QString> s = stems({"DesignerName", "Date", "ClientName", "AddressLine1", "AddressLine2", "City", "State",
                             "Zip", "Phone", "Fax", "Email"},
                            {"Label", "TextLabel"});
    s += stems({"QNVTitle", "InputParametersCont", "Comments", "CommentsText", "PageNumber"}, {"Label"});
    return s;
}

// The names in one set and not the other, for a failure message.
inline std::string setDifference(const QSet<QString> &a, const QSet<QString> &b)
{
    QStringList out = (a - b).values() + QStringList{QStringLiteral("|")} + (b - a).values();
    return out.join(u' ').toStdString();
}

inline QString labelText(const report::Document &doc, const char *name)
{
    const report::Control *c = const_cast<report::Layout &>(doc.layout).find(QString::fromLatin1(name));
    return c ? c->caption : QStringLiteral("<missing>");
}

// The text of a PDF file as pdftotext lays it out; empty when pdftotext is not available.
inline std::optional<QString> pdfText(const QString &path);

// Keeps a copy of a written report where QUENLO_KEEP_REPORTS points, to look at.
inline void keepReport(const QString &path, const QString &name);

// Prints a report to a PDF file named name in dir and returns the file's text; empty when
// pdftotext is not available. error: why the PDF could not be written, if it could not.
inline std::optional<QString> printedText(const report::Document &doc, const QString &dir, const QString &name,
                                          QString *error)
{
    const QString path = dir + u'/' + name;
    if (!report::writePdf(doc, path, error))
        return QString();
    keepReport(path, name);
    return pdfText(path);
}

inline std::optional<QString> pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline void keepReport(const QString &path, const QString &name)
{
    if (const QByteArray keep = qgetenv("QUENLO_KEEP_REPORTS"); !keep.isEmpty()) {
        const QString target = QString::fromLocal8Bit(keep) + u'/' + name;
        QFile::remove(target);
        QFile::copy(path, target);
    }
}

} // namespace quenlo::test
