// Every report layout in every translated build and both unit systems, with long values
// and a two-page comment, checked on the engine's laid-out pages: no text covers another
// or comes nearer than a blank to the text beside it, none is wider than its box, none
// leaves its frame or its page or touches a rule of its frame, every character of every
// text prints exactly once, and a word breaks inside only after a mark or with a hyphen at a
// point of the build's language, never between letters where its language could hyphenate it.

#include "design/borehole/bhReport.h"
#include "design/horizontal/hzReport.h"
#include "design/surfacewater/swReport.h"
#include "lineBreaks.h"
#include "reportTestData.h"
#include "reports/Hyphenation.h"
#include "reports/LayoutTable.h"
#include "reports/ReportDatabase.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace quenlo;

namespace {

const QDate kToday(2026, 5, 1);

QString longComment()
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("Note %1: the supply and return headers run along the north wall of the plant room, "
                                "then under the car park to the vault.")
                     .arg(i);
    return lines.join(u'\n');
}

ProjectInfo longProject()
{
    ProjectInfo p;
    p.projectName = QStringLiteral("North Campus Science and Engineering Building Extension, Phase Two");
    p.designerName = QStringLiteral("Dr. Anna-Maria Constantinescu-Vasilyeva, Senior Mechanical Engineer");
    p.clientName = QStringLiteral("Springfield County Board of Education and Community Services");
    p.addressLine1 = QStringLiteral("12345 North Industrial Parkway, Building C, Suite 4500");
    p.addressLine2 = QStringLiteral("Attention: Facilities Planning and Capital Projects Department");
    p.city = QStringLiteral("Springfield Heights Township");
    p.state = QStringLiteral("Massachusetts");
    p.zip = QStringLiteral("01234-5678");
    p.phone = QStringLiteral("+1 (555) 010-2030 ext. 44556");
    p.fax = QStringLiteral("+1 (555) 010-2031 ext. 44557");
    p.email = QStringLiteral("loop.design.office@northcampus-engineering.example.org");
    p.currentDate = QDate(2026, 3, 14);
    p.projectStartDate = QDate(2026, 4, 1);
    p.comments = longComment();
    return p;
}

DesignReportLink longLink()
{
    DesignReportLink link;
    link.kind = DesignReportLink::Kind::ZoneManager;
    link.manufacturer = QStringLiteral("Consolidated Geothermal Heat Pump Manufacturing");
    link.series = QStringLiteral("Series GX-9000 High Efficiency Water Source");
    link.loadsFile = QStringLiteral("North Campus Science Building Extension Loads, revision 14.zon");
    link.loadTemps = {QStringLiteral("126.7 deg F"), QStringLiteral("121.1 deg F"), QStringLiteral("126.7 deg F"),
                      QStringLiteral("121.1 deg F")};
    return link;
}

// Runs a report pass on a window that shows a long number in every control the pass asks
// for.
template <typename Input>
report::Document fromShownWindow(Input in, const std::function<report::Document(const Input &)> &build)
{
    for (int asked = 0; asked < 1000; ++asked) {
        try {
            return build(in);
        } catch (const std::runtime_error &e) {
            static const QString prefix = QStringLiteral("the window shows no ");
            const QString what = QString::fromUtf8(e.what());
            if (!what.startsWith(prefix))
                throw;
            in.shown.texts.insert(what.mid(prefix.size()), QStringLiteral("12345678.9"));
        }
    }
    throw std::runtime_error("the pass asks for too many controls");
}

// Every value label of a design report made long: a large number before its text.
void lengthenValues(report::Document &doc)
{
    const QHash<QString, QString> project = projectReportLabels(ProjectInfo{});
    doc.layout.forEachControl([&](report::Control &c) {
        if (c.kind == report::ControlKind::Label && c.name.endsWith(QLatin1String("TextLabel"))
            && !project.contains(c.name) && c.name != u"CommentsTextLabel" && !c.caption.isEmpty())
            c.caption.prepend(QStringLiteral("123456"));
    });
}

report::Document designReport(const QString &kind, bool detailed, bool metric, const QString &comments = longComment())
{
    ProjectInfo project = longProject();
    project.comments = comments;
    report::Document doc;
    if (kind == u"BH") {
        BoreholeReportInput in;
        in.metric = metric;
        in.fluidName = QStringLiteral("Propylene Glycol and Water Mixture");
        in.project = project;
        in.link = longLink();
        doc = buildBoreholeReport(detailed, in, kToday);
    } else if (kind == u"HZ") {
        HorizontalReportInput in;
        in.metric = metric;
        in.project = project;
        in.link = longLink();
        doc = fromShownWindow<HorizontalReportInput>(
            in, [&](const HorizontalReportInput &i) { return buildHorizontalReport(detailed, i, kToday); });
    } else {
        SurfaceWaterReportInput in;
        in.metric = metric;
        in.project = project;
        in.link = longLink();
        doc = fromShownWindow<SurfaceWaterReportInput>(
            in, [&](const SurfaceWaterReportInput &i) { return buildSurfaceWaterReport(detailed, i, kToday); });
    }
    lengthenValues(doc);
    return doc;
}

// Five zones with long names and loads of six to nine whole digits.
report::Document zoneReport(ZoneReportKind kind, bool metric)
{
    ZoneReportInput in = test::sampleInput(5, metric);
    in.project = longProject();
    const double toPrinted = metric ? 0.2931 : 1.0;
    for (int z = 0; z < in.zones.size(); ++z) {
        Zone &zone = in.zones[z];
        zone.title = QStringLiteral("Second Floor Laboratory Wing, North Classrooms %1").arg(z + 1);
        zone.pump->name = QStringLiteral("GX-9000-HE-%1-VERTICAL-LEFT-RETURN").arg(z + 1);
        zone.pump->mfgName = QStringLiteral("Consolidated Geothermal Heat Pump Manufacturing");
        zone.pump->seriesName = QStringLiteral("Series GX-9000 High Efficiency");
        in.zoneListLines[z] = zone.title + QStringLiteral(" - ") + zone.pump->name;
        for (int period = 0; period < 4; ++period)
            for (int mode = 0; mode < 2; ++mode) {
                const int digits = 6 + (z + period + 2 * mode) % 4;
                zone.gains(period, mode) = QStringLiteral("123456789").left(digits).toDouble() / toPrinted;
            }
    }
    EXPECT_TRUE(FillReportDatabase(in.zones, in.zoneListLines, in.metric).ok);
    report::Data data;
    EXPECT_TRUE(readReportData(data).ok);
    return buildZoneReport(kind, in, data, kToday);
}

QString ink(const QString &text) { return QString(text).remove(QRegularExpression(QStringLiteral("\\s"))); }

std::string where(const report::PrintedLine &l, int page)
{
    return QStringLiteral("page %1 %2 \"%3\"").arg(page + 1).arg(l.control->name, l.text).toStdString();
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 0.5 && common.height() > 0.5;
}

bool holds(const QRectF &outer, const QRectF &inner) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); }

// The frames around a control as the layout draws it: the boxes holding its place.
QList<int> framesOf(const report::BandLayout &laid, const report::Control &c)
{
    QList<int> frames;
    const QRect place(c.left, c.top, c.width, c.height);
    for (int i = 0; i < laid.controls.size(); ++i) {
        const report::Control &f = *laid.controls[i].control;
        if (f.kind == report::ControlKind::Box && QRect(f.left, f.top, f.width, f.height).contains(place))
            frames.append(i);
    }
    return frames;
}

// A text broken inside a word breaks after a mark it holds, or with a hyphen at a point of
// the build's language; between letters only a word the language cannot hyphenate, or one
// that no point lets fit in its box even at 6 pt.
void checkBreaks(const report::LaidOutControl &c)
{
    const std::string name = c.control->name.toStdString();
    const auto breaks = test::lineBreaks(c.text, c.fitted->lines, c.fitted->hyphens);
    ASSERT_TRUE(breaks) << name << " \"" << c.text.toStdString() << "\"";
    const report::Hyphenator *hyphenator = report::boundBuildHyphenator();
    for (const test::LineBreak &b : *breaks) {
        if (b.kind != test::BreakKind::Hyphen && b.kind != test::BreakKind::Letters)
            continue;
        const QList<qsizetype> points = hyphenator ? hyphenator->points(b.word) : QList<qsizetype>{};
        if (b.kind == test::BreakKind::Hyphen) {
            EXPECT_TRUE(points.contains(b.inWord)) << name << " \"" << b.word.toStdString() << "\" at " << b.inWord;
            continue;
        }
        // Every box of these reports holds a syllable at 6 pt.
        EXPECT_TRUE(points.isEmpty()) << name << " \"" << b.word.toStdString() << "\" broken between letters at "
                                      << b.inWord;
    }
}

void checkPages(const report::Document &doc)
{
    const report::Layout &layout = doc.layout;
    const QList<report::Page> pages = report::paginate(doc);
    // What each text printed, by band instance and control, across its pages.
    QMap<QString, QString> expected, printed;
    for (int index = 0; index < pages.size(); ++index) {
        const QList<report::PrintedLine> lines = report::printedLines(doc, pages, index);
        for (int i = 0; i < lines.size(); ++i) {
            const report::PrintedLine &l = lines[i];
            const QFontMetricsF metrics(l.font);
            EXPECT_LE(metrics.horizontalAdvance(l.text), l.control->width + 0.5) << where(l, index);
            EXPECT_TRUE(holds(QRectF(l.box.left(), l.ink.top(), l.box.width(), l.ink.height()), l.ink))
                << where(l, index);
            EXPECT_TRUE(holds(l.piece, l.ink)) << where(l, index);
            EXPECT_TRUE(holds(QRectF(layout.leftMargin, layout.topMargin,
                                     layout.pageWidth - layout.leftMargin - layout.rightMargin,
                                     layout.pageHeight - layout.topMargin - layout.bottomMargin),
                              l.ink))
                << where(l, index);
            for (int j = i + 1; j < lines.size(); ++j) {
                EXPECT_FALSE(overlaps(l.ink, lines[j].ink)) << where(l, index) << " covers " << where(lines[j], index);
                // Side by side in one row: a blank of the first one's font between them.
                const bool jFirst = lines[j].ink.left() < l.ink.left();
                const report::PrintedLine &first = jFirst ? lines[j] : l;
                const report::PrintedLine &second = jFirst ? l : lines[j];
                if (std::min(l.ink.bottom(), lines[j].ink.bottom()) - std::max(l.ink.top(), lines[j].ink.top()) > 0.5) {
                    EXPECT_GE(second.ink.left() - first.ink.right(),
                              QFontMetricsF(first.font).horizontalAdvance(u' ') - 0.5)
                        << where(first, index) << " touches " << where(second, index);
                }
            }
        }
        for (const report::PlacedBand &band : pages[index].bands) {
            const bool perPage = band.band == report::Band::PageHeader || band.band == report::Band::PageFooter;
            const QString key = QStringLiteral("%1/%2/%3/%4/")
                                    .arg(int(band.band))
                                    .arg(band.group)
                                    .arg(band.detail)
                                    .arg(perPage ? index : -1);
            const report::BandLayout laid = report::layOutBand(doc, band, index + 1, int(pages.size()));
            for (const report::LaidOutControl &c : laid.controls) {
                if (c.text.isEmpty())
                    continue;
                expected[key + c.control->name] = ink(c.text);
                checkBreaks(c);
                if (band.offset > 0)
                    continue; // frames checked once, on the band's first piece
                // Inside the margin from its frames' sides, unless keeping it would have cost
                // the text a line.
                constexpr double m = report::kInnerMargin;
                double left = c.box.left(), right = c.box.right();
                bool nearRule = false;
                for (int f : framesOf(laid, *c.control)) {
                    const QRectF frame = laid.controls[f].box;
                    left = std::max(left, frame.left() + m);
                    right = std::min(right, frame.right() - m);
                    for (const QRectF &line : c.lineInks) {
                        EXPECT_TRUE(holds(frame, line)) << c.control->name.toStdString() << " leaves "
                                                        << laid.controls[f].control->name.toStdString();
                        nearRule = nearRule || line.left() < frame.left() + m - 0.5
                            || line.right() > frame.right() - m + 0.5;
                    }
                }
                if (nearRule) {
                    const report::FittedText kept
                        = report::fitText(report::faceFont(layout, *c.control), c.text, right - left);
                    EXPECT_GT(kept.lines.size(), c.lineInks.size())
                        << c.control->name.toStdString() << " \"" << c.text.toStdString()
                        << "\" touches a side of its frame";
                }
                if (c.control->border) {
                    for (const QRectF &line : c.lineInks)
                        EXPECT_TRUE(holds(c.box.adjusted(m, m, -m, -m), line))
                            << c.control->name.toStdString() << " touches its outline";
                }
            }
            for (const report::PrintedLine &l : lines)
                if (l.band == band.band && l.group == band.group && l.detail == band.detail
                    && l.piece.top() == band.top)
                    printed[key + l.control->name] += ink(l.hyphen ? l.text.chopped(1) : l.text);
        }
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        EXPECT_EQ(printed.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

struct Build
{
    int lcid;
    QLocale::Language language;
    QLocale::Territory territory;
};

} // namespace

TEST(PrintedReports, NoTextOverlapsLeavesItsBoxOrIsLost)
{
    const Build builds[] = {
        {0x409, QLocale::English, QLocale::UnitedStates}, {0xC0A, QLocale::Spanish, QLocale::Spain},
        {0x410, QLocale::Italian, QLocale::Italy},        {0x418, QLocale::Romanian, QLocale::Romania},
        {0x419, QLocale::Russian, QLocale::Russia},
    };
    const struct
    {
        const char *name;
        std::function<report::Document(bool metric)> build;
    } layouts[] = {
        {"rptBHShort", [](bool m) { return designReport("BH", false, m); }},
        {"rptBH", [](bool m) { return designReport("BH", true, m); }},
        {"rptHZShort", [](bool m) { return designReport("HZ", false, m); }},
        {"rptHZ", [](bool m) { return designReport("HZ", true, m); }},
        {"rptSWShort", [](bool m) { return designReport("SW", false, m); }},
        {"rptSW", [](bool m) { return designReport("SW", true, m); }},
        {"zone concise", [](bool m) { return zoneReport(ZoneReportKind::Concise, m); }},
        {"zone detailed", [](bool m) { return zoneReport(ZoneReportKind::Detailed, m); }},
        {"zone equipment", [](bool m) { return zoneReport(ZoneReportKind::Equipment, m); }},
        {"zone loads", [](bool m) { return zoneReport(ZoneReportKind::Loads, m); }},
        {"zone names", [](bool m) { return zoneReport(ZoneReportKind::Names, m); }},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Build &b : builds) {
        setProgramFolder(QString());
        ASSERT_TRUE(LoadLocalLibrary(b.lcid)) << b.lcid;
        setProgramFolder(folder.path());
        QLocale::setDefault(QLocale(b.language, b.territory));
        for (const auto &layout : layouts)
            for (bool metric : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(layout.name, QString::number(b.lcid, 16), metric ? "metric" : "English")
                                 .toStdString());
                const report::Document doc = layout.build(metric);
                checkPages(doc);
                if (const QByteArray keep = qgetenv("QUENLO_KEEP_REPORTS"); !keep.isEmpty())
                    report::writePdf(doc, QStringLiteral("%1/%2-%3-%4.pdf")
                                              .arg(QString::fromLocal8Bit(keep), QString(layout.name).replace(' ', '-'),
                                                   QString::number(b.lcid, 16), metric ? "metric" : "english"));
            }
    }
    closeReportDatabase();
    setProgramFolder(QString());
    LoadLocalLibrary(0x409);
}

// The texts the translated builds set to the width of their boxes: a label keeps a blank
// from its value ("Вентилятор градирни:" beside "0,0 kW"), a value at the side of its frame
// keeps the margin from its rule ("Турбулентный - SDR11"), and a comment starts inside its
// outline, not on it; but a column head that fits its box whole only without the margin
// ("CALEFACCIÓN") is not broken for it. The boxes are those of the concise reports.
TEST(PrintedReports, TextsKeepABlankFromTheirValueAndAMarginFromTheirRules)
{
    struct Row
    {
        const char *label;
        const char *value;
    };
    const Row rows[3] = {
        {"Вентилятор градирни:", "0,0 kW"},
        {"Pompa torre evaporativa:", "0,0 kW"},
        {"Ventilator turn de răcire:", "0,0 kW"},
    };
    report::Layout layout;
    report::Section &band = layout.section(report::Band::ReportHeader);
    band.height = 4500;
    auto item = [&](const QString &name, char kind, int left, int top, int width, int height, const char *text,
                    const char *style = "", double points = 9.75, char align = 'L') {
        report::Control c = report::toControl({"", kind, left, top, width, height, align, points, style, ""});
        c.name = name;
        c.caption = QString::fromUtf8(text);
        band.controls.append(c);
    };
    item("Shape15", 'R', 6315, 0, 2640, 1350, "");
    for (int r = 0; r < 3; ++r) {
        item(QStringLiteral("CoolingTowerFanLabel%1").arg(r), 'L', 6435, 300 + 255 * r, 1860, 225, rows[r].label);
        item(QStringLiteral("CoolingTowerFanTextLabel%1").arg(r), 'L', 8295, 300 + 255 * r, 600, 225, rows[r].value);
    }
    item("Shape11", 'R', 0, 0, 3450, 1350, "");
    item("FlowTypeLabel", 'L', 120, 555, 1380, 225, "Режим течения:");
    item("FlowTypeTextLabel", 'L', 1530, 555, 1890, 225, "Турбулентный - SDR11");
    item("CommentsTextLabel", 'L', 0, 1500, 8955, 2040, "Dig by hand near the gas main.", "o");
    item("Shape3", 'R', 0, 3600, 8970, 600, "");
    item("HeatingLabel6", 'L', 8040, 3645, 900, 210, "CALEFACCIÓN", "b", 8.25, 'C');
    const report::Document doc{layout, {}};
    // A build without a hyphenation dictionary, where the head could only be broken between
    // letters (one with a dictionary hyphenates it at three quarters instead).
    ASSERT_TRUE(LoadLocalLibrary(0x407));
    checkPages(doc);

    const QList<report::PrintedLine> lines = report::printedLines(doc, report::paginate(doc), 0);
    LoadLocalLibrary(0x409);
    ASSERT_EQ(lines.size(), 10);
    for (const report::PrintedLine &l : lines) {
        if (l.control->name == u"HeatingLabel6")
            EXPECT_EQ(l.text, QStringLiteral("CALEFACCIÓN"));
        else
            EXPECT_GE(l.font.pixelSize(), report::floorPixelSize(195)) << l.text.toStdString();
    }
}

// Without comments the comments block of a detailed report prints nothing: its heading is
// empty and its outline is not drawn around nothing. With comments both show.
TEST(PrintedReports, TheCommentsBlockPrintsOnlyWithComments)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setProgramFolder(QString());
    ASSERT_TRUE(LoadLocalLibrary(0x409));
    setProgramFolder(folder.path());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const char *kind : {"BH", "HZ", "SW"})
        for (const QString &comments : {QString(), QStringLiteral("Dig by hand near the gas main.")}) {
            SCOPED_TRACE(std::string(kind) + (comments.isEmpty() ? " without comments" : " with comments"));
            const report::Document doc = designReport(QString::fromLatin1(kind), true, false, comments);
            const QList<report::Page> pages = report::paginate(doc);
            QStringList printed;
            int outlines = 0;
            for (int index = 0; index < pages.size(); ++index) {
                for (const report::PrintedLine &l : report::printedLines(doc, pages, index))
                    printed << l.text;
                for (const report::PlacedBand &band : pages[index].bands)
                    for (const report::LaidOutControl &c :
                         report::layOutBand(doc, band, index + 1, int(pages.size())).controls)
                        outlines += c.control->border && c.box.bottom() >= band.offset
                            && c.box.top() < band.offset + band.height;
            }
            EXPECT_EQ(printed.contains(QStringLiteral("Comments")), !comments.isEmpty());
            EXPECT_EQ(printed.contains(comments), !comments.isEmpty());
            EXPECT_EQ(outlines, comments.isEmpty() ? 0 : 1);
        }
    closeReportDatabase();
    setProgramFolder(QString());
}
