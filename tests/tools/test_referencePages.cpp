// Every reference page and help page the program opens is in the built program folder,
// has a title, and stays local: no scripts, no links off the machine.

#include "tests/support/programFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace {

QString programDir() { return quenlo::test::shippedProgramFolder(); }

QString readPage(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString titleOf(const QString &html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    return title.match(html).captured(1).trimmed();
}

void expectGoodPage(const QString &path)
{
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFileInfo(path).isFile());
    const QString html = readPage(path);
    EXPECT_FALSE(titleOf(html).isEmpty());
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    static const QRegularExpression external(QStringLiteral("(href|src)\\s*=\\s*\"[a-z]+:"),
                                             QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(external.match(html).hasMatch());
}

// The relative links of a page, without anchors.
QStringList linksOf(const QString &html)
{
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"#]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto it = href.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

} // namespace

TEST(ReferencePages, EveryTablesCommandFindsItsPage)
{
    ASSERT_FALSE(programDir().isEmpty());
    // Conversions has no metric variant; the other three have one each.
    const QStringList pages{QStringLiteral("ConversionTable"),   QStringLiteral("FluidTables"),
                            QStringLiteral("FluidTablesMetric"), QStringLiteral("PipeTables"),
                            QStringLiteral("PipeTablesMetric"),  QStringLiteral("SoilTables"),
                            QStringLiteral("SoilTablesMetric")};
    // The English folder, and the Russian build's, whose path texts add "_RU" to it.
    for (const QString &folder : {QStringLiteral("/HelpFiles/"), QStringLiteral("/HelpFiles_RU/")}) {
        QSet<QString> titles;
        for (const QString &page : pages) {
            const QString path = programDir() + folder + page + QStringLiteral(".html");
            expectGoodPage(path);
            titles.insert(titleOf(readPage(path)));
        }
        // Each page says which table and which units it holds.
        EXPECT_EQ(titles.size(), pages.size());
    }
}

TEST(HelpPages, ContentsAndEveryWindowTopic)
{
    ASSERT_FALSE(programDir().isEmpty());
    const QString folder = programDir() + QStringLiteral("/OnlineHelp/");
    expectGoodPage(folder + QStringLiteral("index.html"));
    // One topic per window, named after the window.
    const QStringList topics{
        QStringLiteral("Quenlo"),          QStringLiteral("frmAvgBlock"),      QStringLiteral("frmZoneManage"),
        QStringLiteral("frmImport1"),      QStringLiteral("frmHPEdit"),        QStringLiteral("frmBHDesign"),
        QStringLiteral("frmHZDesign"),     QStringLiteral("frmSWDesign"),      QStringLiteral("frmDiffusivityCalc"),
        QStringLiteral("frmEqvHoursCalc"), QStringLiteral("frmPumpPowerCalc"), QStringLiteral("frmBrowser"),
        QStringLiteral("reports")};
    const QStringList contentsLinks = linksOf(readPage(folder + QStringLiteral("index.html")));
    for (const QString &topic : topics) {
        expectGoodPage(folder + topic + QStringLiteral(".html"));
        EXPECT_TRUE(contentsLinks.contains(topic + QStringLiteral(".html"))) << topic.toStdString();
    }
    // No page links to a page that is not there.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files))
        for (const QString &link : linksOf(readPage(folder + name)))
            EXPECT_TRUE(QFileInfo(folder + link).isFile()) << name.toStdString() << " -> " << link.toStdString();
}
