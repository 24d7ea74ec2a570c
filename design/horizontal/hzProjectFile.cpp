/*
 * Turns a horizontal project record or defaults record into lines and reads such lines back. A
 * Writer collects one line per call, and a Reader over the kit's DesignFileReader takes lines in
 * the same order. Both layouts share the design head and body helpers, so each write helper and
 * its read twin must list the same values in the same order. The project file adds the extra power
 * between head and body and the tail after the body. Reading refuses a bad choice or count as soon
 * as its line is read, then checkInputs checks the finished inputs once more.
 */
#include "design/horizontal/hzProjectFile.h"

#include "design/common/designFile.h"
#include "design/common/designFileReader.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <cmath>
#include <cstring>

namespace quenlo {

namespace {

// Collects the lines: raw texts on one line each, written items joined by commas.
class Writer
{
public:
    // A raw text may not carry a line break: it would move every line after it.
    void raw(const QString &text) { m_lines << oneLineText(text); }
    // Each call makes exactly one line, however many values it gets. A NaN or infinity is written
    // as 0, so such a value comes back from a load as 0.
    void numbers(std::initializer_list<double> values)
    {
        QStringList items;
        for (double v : values)
            items << writeItemNumber(std::isfinite(v) ? v : 0.0);
        m_lines << items.join(u',');
    }
    void number(double value) { numbers({value}); }
    // Cooling is written first (index 0), heating second, matching the reader's pair.
    void pair(const ModePair &p) { numbers({p[0], p[1]}); }
    void date(const QDate &d) { m_lines << writeItemDate(d); }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// The kit's reader over write-style lines: each number line holds its items.
class Reader : public DesignFileReader
{
public:
    using DesignFileReader::DesignFileReader;
    QString raw() { return text(); }
    // Reads a line of one item; whole passes that number through wholeOf, so a count or choice
    // comes back as an int.
    double number() { return numbers(1)[0]; }
    int whole() { return wholeOf(number()); }
    template <class A>
    void pair(A &target)
    {
        // A line of two items assigned in order, so a ModePair gets cooling then heating; triple
        // does the same with three items for the trench layout and ground resistances.
        const auto v = numbers(2);
        target = {v[0], v[1]};
    }
    template <class A>
    void triple(A &target)
    {
        const auto v = numbers(3);
        target = {v[0], v[1], v[2]};
    }
    // fail does not return, so no statement after a refusal runs with the refused value.
    [[noreturn]] void refuse(const QString &why) { fail(why); }
};

// ---------------------------------------------------------------- accepted ranges

struct RangeRule
{
    const char *name;
    double (*value)(const HorizontalDesignInputs &);
    double minimum;
    double maximum;
    // Every rule in kRanges sets this false, so every minimum listed there is itself accepted.
    bool aboveMinimum; // the minimum itself is refused (a divisor, or nothing to lay)
};

using In = HorizontalDesignInputs;
// What the window cannot hold: a choice outside its list, a count outside its up-down.
// Every other value is read as written; Calculate says what is wrong with it.
const RangeRule kRanges[] = {
    {"fluid type", [](const In &in) { return double(in.fluidType); }, 0, 7, false},
    {"pipe size", [](const In &in) { return double(in.pipeSize); }, 0, 3, false},
    {"pipe type", [](const In &in) { return double(in.pipeType); }, 0, 4, false},
    {"flow regime", [](const In &in) { return double(in.flowRegime); }, 0, 2, false},
    {"configuration type", [](const In &in) { return double(in.configurationType); }, 0, 4, false},
    {"number of trenches", [](const In &in) { return double(in.trenchCount); }, 1, 1000, false},
    {"number of pipes per trench", [](const In &in) { return double(in.pipesPerTrench); }, 1, 24, false},
};

// The low test is written as a negation so that a NaN counts as low and is refused. For example,
// pipe size 4 gives low false but 4 > 3, so the text is "The pipe size (4) lies outside 0 to 3.".
QString outsideText(const RangeRule &rule, double v)
{
    const bool low = rule.aboveMinimum ? !(v > rule.minimum) : !(v >= rule.minimum);
    if (!low && v <= rule.maximum)
        return QString();
    return QStringLiteral("The %1 (%2) lies outside %3 to %4.")
        .arg(QLatin1String(rule.name), invariantNumber(v), invariantNumber(rule.minimum),
             invariantNumber(rule.maximum));
}

// Pipes per trench that the configuration cannot lay (two columns need an even count, a
// slinky one pipe).
QString unsuitedPipesText(const HorizontalDesignInputs &in)
{
    // For example, 3 pipes where trenchColumnCount gives 2 leaves 3 % 2 = 1 and is refused. A
    // slinky with 2 pipes is refused even when the count divides evenly.
    if (in.pipesPerTrench % trenchColumnCount(in.configurationType) != 0
        || (isSlinky(in.configurationType) && in.pipesPerTrench != 1))
        return QStringLiteral("The number of pipes per trench (%1) does not suit the pipe configuration.")
            .arg(in.pipesPerTrench);
    return QString();
}

// A choice or count read where it stands, so that a refusal names its line.
int ruledWhole(Reader &r, const char *name)
{
    // The value is judged after wholeOf, so the check sees the int the record will hold.
    const int v = r.whole();
    // The rule is found by its text, so the name passed in must match a kRanges name exactly. A
    // name found nowhere checks nothing and returns the value as read.
    for (const RangeRule &rule : kRanges)
        if (std::strcmp(rule.name, name) == 0) {
            if (const QString why = outsideText(rule, v); !why.isEmpty())
                r.refuse(why);
        }
    return v;
}

void checkInputs(Reader &r, const HorizontalDesignInputs &in)
{
    // This runs after the last value is read, so its refusal points at the reader's position at
    // the end of what was read. In the defaults file it is the only check on the trench count,
    // which that file does not hold and which keeps base's value.
    const QString why = horizontalInputsOutOfRange(in);
    if (!why.isEmpty())
        r.refuse(why);
}

// Lines b1 to b8 of the project file, lines 3 to 10 of the defaults file.
void writeDesignHead(Writer &w, const HorizontalDesignInputs &in, const ModePair &outletTemp)
{
    // The outlet temperatures belong to the results or the defaults record, not the inputs, so
    // they come in as their own argument.
    w.pair(in.inletTemp);
    w.pair(outletTemp);
    w.pair(in.inletLoadAirTemp);
    w.pair(in.inletLoadWaterTemp);
    w.pair(in.pipeDiameter);
    w.pair(in.minflowRate);
    w.pair(in.reservedPairA);
    w.pair(in.reservedPairB);
}

void readDesignHead(Reader &r, HorizontalDesignInputs &in, ModePair &outletTemp)
{
    r.pair(in.inletTemp);
    r.pair(outletTemp);
    r.pair(in.inletLoadAirTemp);
    r.pair(in.inletLoadWaterTemp);
    r.pair(in.pipeDiameter);
    r.pair(in.minflowRate);
    r.pair(in.reservedPairA);
    r.pair(in.reservedPairB);
}

// Lines b16 to b43 of the project file; the defaults file has no trench count.
void writeDesignBody(Writer &w, const HorizontalDesignInputs &in, bool withTrenchCount)
{
    // With the trench count this body is 28 lines; without it, 27. The reader takes exactly these
    // lines in this order.
    w.number(in.flowRate);
    w.number(in.antifreezePercent);
    w.number(in.fluidType);
    // The only raw text in the body; Writer::raw keeps it to one line so every line after it stays
    // in place.
    w.raw(in.fluidName);
    w.number(in.fluidDensity);
    w.number(in.fluidSpecificHeat);
    w.number(in.groundTemp);
    w.number(in.soilConductivity);
    w.number(in.soilDiffusivity);
    w.number(in.airTempSwing);
    w.pair(in.extremeDay);
    w.number(in.pipeSize);
    w.number(in.pipeArrangement);
    w.number(in.pipeType);
    w.number(in.flowRegime);
    w.number(in.pipeResistance);
    w.number(in.configurationType);
    w.number(in.pipesPerTrench);
    // Only the project file holds the trench count; a defaults file read keeps the trench count
    // from base.
    if (withTrenchCount)
        w.number(in.trenchCount);
    // The three layout values share one line and are read back with triple.
    w.numbers({in.trenchLayout[0], in.trenchLayout[1], in.trenchLayout[2]});
    // The flag is stored as 1 or 0, and the reader refuses any other whole number.
    w.number(in.pipeOffset ? 1 : 0);
    w.pair(in.pipeSeparation);
    w.pair(in.slinkyLoop);
    w.number(in.predictionYears);
    w.number(in.reservedValueA);
    w.number(in.reservedValueB);
    w.number(in.reservedValueC);
    // Only the first pump efficiency is in the body. Indexes 1 and 2 are written as one pair at
    // the end of the project file and are absent from the defaults file.
    w.number(in.pumpMotorEfficiency[0]);
}

void readDesignBody(Reader &r, HorizontalDesignInputs &in, bool withTrenchCount)
{
    in.flowRate = r.number();
    in.antifreezePercent = r.number();
    in.fluidType = ruledWhole(r, "fluid type");
    in.fluidName = r.raw();
    in.fluidDensity = r.number();
    in.fluidSpecificHeat = r.number();
    in.groundTemp = r.number();
    in.soilConductivity = r.number();
    in.soilDiffusivity = r.number();
    in.airTempSwing = r.number();
    r.pair(in.extremeDay);
    in.pipeSize = ruledWhole(r, "pipe size");
    // The arrangement is read without a range rule, unlike the choices around it.
    in.pipeArrangement = r.whole();
    in.pipeType = ruledWhole(r, "pipe type");
    in.flowRegime = ruledWhole(r, "flow regime");
    in.pipeResistance = r.number();
    in.configurationType = ruledWhole(r, "configuration type");
    in.pipesPerTrench = ruledWhole(r, "number of pipes per trench");
    // This runs as soon as both the configuration type and the pipe count are known, before the
    // trench count is read.
    if (const QString why = unsuitedPipesText(in); !why.isEmpty())
        r.refuse(why);
    if (withTrenchCount)
        in.trenchCount = ruledWhole(r, "number of trenches");
    r.triple(in.trenchLayout);
    const int offset = r.whole();
    if (offset != 0 && offset != 1)
        r.refuse(QStringLiteral("the pipe offset must be 0 or 1"));
    in.pipeOffset = offset == 1;
    r.pair(in.pipeSeparation);
    r.pair(in.slinkyLoop);
    in.predictionYears = r.number();
    in.reservedValueA = r.number();
    in.reservedValueB = r.number();
    in.reservedValueC = r.number();
    in.pumpMotorEfficiency[0] = r.number();
}

} // namespace

QString horizontalDefaultsPath() { return programPath(u'/' + QLatin1String(kHorizontalDefaultsFile)); }

QString horizontalInputsOutOfRange(const HorizontalDesignInputs &in)
{
    for (const RangeRule &rule : kRanges)
        if (const QString why = outsideText(rule, rule.value(in)); !why.isEmpty())
            return why;
    return unsuitedPipesText(in);
}

// ---------------------------------------------------------------- project file

QStringList horizontalProjectLines(const HorizontalProject &p, const QString &versionText)
{
    // A project file starts with the header, the kind line and the project information lines; a
    // defaults file has no project information.
    Writer w;
    w.raw(projectFileHeader(versionText));
    w.raw(QLatin1String(kHorizontalKindLine));
    for (const QString &line : projectInfoLines(p.info))
        w.raw(line);

    const HorizontalDesignInputs &in = p.inputs;
    const HorizontalDesignResults &res = p.results;
    writeDesignHead(w, in, res.outletTempByMode);
    // One line is written per element of pumpPower, between the design head and the body. The
    // defaults file leaves these lines out.
    for (double power : in.pumpPower)
        w.number(power);
    writeDesignBody(w, in, true);

    w.number(p.zoneNumber);
    w.raw(p.activeSeries);
    w.raw(p.workingZoneFile);
    w.raw(p.workingZoneDirectory);
    w.number(res.annualGroundLoad);
    w.numbers({res.groundResistance[0], res.groundResistance[1], res.groundResistance[2]});
    // The eleven result pairs follow in this exact order, which the read loop repeats pair by
    // pair.
    for (const ModePair *pair : {&res.peakLoadByMode, &res.unitPowerByMode, &res.unitCOPByMode, &res.systemCOPByMode,
                                 &res.systemFlowByMode, &res.penaltyByMode, &res.lengthByMode, &res.totalPipeLength,
                                 &res.reservedResultA, &res.reservedResultB, &res.reservedResultC})
        w.pair(*pair);
    w.raw(p.linkType);
    const HorizontalTowerState &t = p.tower;
    w.number(t.hybridPercent);
    w.number(t.condenserCapacity);
    w.number(t.condenserCapacitySetting);
    w.number(t.towerFlowRate);
    w.number(t.coolingRange);
    w.number(t.towerHours);
    // Tower motor efficiencies 1 and 2 are the last line of the project file.
    w.pair({in.pumpMotorEfficiency[1], in.pumpMotorEfficiency[2]});
    return w.lines();
}

HorizontalProject parseHorizontalProject(const QStringList &lines, const QString &fileName)
{
    LineReader in(lines, fileName);
    return parseHorizontalProject(in);
}

HorizontalProject parseHorizontalProject(LineReader &lines)
{
    Reader r(lines);
    HorizontalProject p; // the built-in defaults
    // The header and the kind line are read and dropped; their texts are not compared with
    // anything here.
    r.raw();
    r.raw();
    p.info = readProjectInfo(r);

    HorizontalDesignInputs &in = p.inputs;
    HorizontalDesignResults &res = p.results;
    readDesignHead(r, in, res.outletTempByMode);
    for (double &power : in.pumpPower)
        power = r.number();
    readDesignBody(r, in, true);

    p.zoneNumber = r.whole();
    // Zero zones are accepted; only a negative count is refused.
    if (p.zoneNumber < 0)
        r.refuse(QStringLiteral("the number of zones cannot be negative"));
    p.activeSeries = r.raw();
    p.workingZoneFile = r.raw();
    p.workingZoneDirectory = r.raw();
    res.annualGroundLoad = r.number();
    r.triple(res.groundResistance);
    for (ModePair *pair : {&res.peakLoadByMode, &res.unitPowerByMode, &res.unitCOPByMode, &res.systemCOPByMode,
                           &res.systemFlowByMode, &res.penaltyByMode, &res.lengthByMode, &res.totalPipeLength,
                           &res.reservedResultA, &res.reservedResultB, &res.reservedResultC})
        r.pair(*pair);
    p.linkType = r.raw();
    // An empty link type is accepted, as are the two loads window names; anything else is refused.
    if (!p.linkType.isEmpty() && p.linkType != u"frmZoneManage" && p.linkType != u"frmAvgBlock")
        r.refuse(QStringLiteral("the loads link \"%1\" is not a loads window").arg(p.linkType));
    HorizontalTowerState &t = p.tower;
    // The tower share is read as a whole number and must lie from 0 to 100, both ends included.
    t.hybridPercent = r.whole();
    if (t.hybridPercent < 0 || t.hybridPercent > 100)
        r.refuse(QStringLiteral("the cooling tower share must lie from 0 to 100 %"));
    t.condenserCapacity = r.number();
    t.condenserCapacitySetting = r.number();
    t.towerFlowRate = r.number();
    t.coolingRange = r.number();
    t.towerHours = r.number();
    // The pair goes into pump efficiency indexes 1 and 2, the same indexes the writer took it
    // from.
    ModePair towerMotors{};
    r.pair(towerMotors);
    in.pumpMotorEfficiency[1] = towerMotors[0];
    in.pumpMotorEfficiency[2] = towerMotors[1];
    // This repeats every range and pipe check over the finished inputs.
    checkInputs(r, in);
    return p;
}

ReadResult<HorizontalProject> loadHorizontalProject(const QString &path)
{
    return parseDesignFile<HorizontalProject>(openDataFile(path),
                                              [](LineReader &in) { return parseHorizontalProject(in); });
}

FileOutcome saveHorizontalProject(const QString &path, const HorizontalProject &project)
{
    // The lines carry the default version text, kFileVersionText.
    return writeDesignFile(path, horizontalProjectLines(project));
}

// ---------------------------------------------------------------- defaults file

QStringList horizontalDefaultsLines(const HorizontalDefaults &d, const QString &versionText)
{
    // There is no project information, no extra power and no trench count; the active series
    // closes the file.
    Writer w;
    w.raw(defaultsFileHeader(versionText));
    w.raw(QLatin1String(kHorizontalKindLine));
    writeDesignHead(w, d.inputs, d.outletTempByMode);
    writeDesignBody(w, d.inputs, false);
    w.raw(d.activeSeries);
    return w.lines();
}

HorizontalDefaults parseHorizontalDefaults(const QStringList &lines, const QString &fileName,
                                           const HorizontalDefaults &base)
{
    LineReader in(lines, fileName);
    return parseHorizontalDefaults(in, base);
}

HorizontalDefaults parseHorizontalDefaults(LineReader &lines, const HorizontalDefaults &base)
{
    Reader r(lines);
    // Starting from a copy of base, values the file does not hold keep base's: the extra power,
    // the trench count and pump efficiencies 1 and 2.
    HorizontalDefaults d = base;
    r.raw();
    r.raw();
    readDesignHead(r, d.inputs, d.outletTempByMode);
    readDesignBody(r, d.inputs, false);
    d.activeSeries = r.raw();
    // This also checks base's trench count and its pairing with the pipes the file holds.
    checkInputs(r, d.inputs);
    return d;
}

ReadResult<HorizontalDefaults> loadHorizontalDefaults(const QString &path, const HorizontalDefaults &base)
{
    return parseDesignFile<HorizontalDefaults>(openDataFile(path),
                                               [&base](LineReader &in) { return parseHorizontalDefaults(in, base); });
}

FileOutcome saveHorizontalDefaults(const QString &path, const HorizontalDefaults &defaults)
{
    return writeDesignFile(path, horizontalDefaultsLines(defaults));
}

} // namespace quenlo
