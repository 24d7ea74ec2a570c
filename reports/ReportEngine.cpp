#include "reports/ReportEngine.h"

#include "engine/modResource.h"
#include "reports/Hyphenation.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace quenlo::report {

Control *Layout::find(const QString &name)
{
    for (Section &s : sections)
        for (Control &c : s.controls)
            if (c.name == name)
                return &c;
    return nullptr;
}

namespace {

QFont qtFont(const Layout &layout, const Control &c)
{
    const Font &f = c.ownFont ? c.font : layout.reportFont;
    QFont font(f.face.isEmpty() ? layout.reportFont.face : f.face);
    const double points = f.points > 0 ? f.points : layout.reportFont.points;
    // Sized in twips (20 per point) so that measuring needs no device.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

bool isText(const Control &c) { return c.kind == ControlKind::Label || c.kind == ControlKind::Field; }

// Room kept free beside a value that had to be set smaller, so it does not run into the
// next column's figures where boxes touch.
constexpr double kValueGap = 30;

// A cache of the entries used lately: entries go into the current generation, and one
// not used during a whole generation is dropped with the one before. A long report's many
// texts printed once then leave tables small enough to stay fast, while the captions and
// values that repeat stay in.
template <typename Key, typename Value>
class RecentCache
{
public:
    static constexpr qsizetype kGeneration = 4096;

    // The value held for the key, or nullptr; valid until the next insert.
    const Value *find(const Key &key)
    {
        if (const auto it = m_now.constFind(key); it != m_now.constEnd())
            return &*it;
        if (const auto it = m_before.constFind(key); it != m_before.constEnd()) {
            Value used = *it;
            return &insert(key, std::move(used));
        }
        return nullptr;
    }

    const Value &insert(const Key &key, Value value)
    {
        if (m_now.size() >= kGeneration) {
            m_before = std::move(m_now);
            m_now = {};
        }
        return *m_now.insert(key, std::move(value));
    }

private:
    QHash<Key, Value> m_now;
    QHash<Key, Value> m_before;
};

// Fits the texts of one document: a font and its metrics are made once per face and size,
// a text is measured once per font and fitted once per face and width. A report sets its
// texts in few faces and repeats its captions on every band, so most of a layout's work is
// done once.
class TextFitter
{
public:
    // Hyphenating in the bound build's language; its dictionary is loaded when a word first
    // needs it, so that a report whose words all fit never waits for it.
    TextFitter() : m_localeId(localLibraryLocaleId()) { }
    explicit TextFitter(const Hyphenator *hyphenator) : m_hyphenator(hyphenator), m_resolved(true) { }

    // The face a control's text is set in, as an index among the faces met.
    int faceOf(const Layout &layout, const Control &c)
    {
        const auto it = m_controlFaces.constFind(&c);
        if (it != m_controlFaces.constEnd())
            return *it;
        const int face = faceOf(qtFont(layout, c));
        m_controlFaces.insert(&c, face);
        return face;
    }

    int faceOf(const QFont &font)
    {
        const QString key = font.key();
        const auto it = m_faceIndex.constFind(key);
        if (it != m_faceIndex.constEnd())
            return *it;
        m_faces.append(font);
        m_faceIndex.insert(key, int(m_faces.size() - 1));
        return int(m_faces.size() - 1);
    }

    int faceSize(int face) const { return m_faces[face].pixelSize(); }

    // A blank's width in a face at a size.
    double spaceWidth(int face, int size) { return advance(sized(face, size), QStringLiteral(" ")); }

    // A text's line inks as the last band that printed that control had them, when they are
    // the same to the bit: a long report's captions then hold one list, not one a band.
    void share(const Control *c, QList<QRectF> &inks)
    {
        QList<QRectF> &kept = m_inks[c];
        const bool same = kept.size() == inks.size()
            && std::equal(kept.cbegin(), kept.cend(), inks.cbegin(), [](const QRectF &a, const QRectF &b) {
                   return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
               });
        if (same)
            inks = kept;
        else
            kept = inks;
    }

    // Shared: the bands that print the same caption hold one fit.
    std::shared_ptr<const FittedText> fit(int face, const QString &text, double width)
    {
        const FitKey key{face, width, text};
        if (const auto *kept = m_fits.find(key))
            return *kept;
        return m_fits.insert(key, std::make_shared<const FittedText>(fitNew(face, text, width)));
    }

private:
    struct Sized
    {
        QFont font;
        QFontMetricsF metrics;
        RecentCache<QString, double> advances;
    };

    struct FitKey
    {
        int face;
        double width;
        QString text;
        bool operator==(const FitKey &) const = default;
        friend size_t qHash(const FitKey &k, size_t seed) { return qHashMulti(seed, k.face, k.width, k.text); }
    };

    Sized &sized(int face, int pixelSize)
    {
        const qint64 key = (qint64(face) << 32) | quint32(pixelSize);
        auto it = m_sized.find(key);
        if (it == m_sized.end()) {
            QFont font = m_faces[face];
            font.setPixelSize(pixelSize);
            it = m_sized.emplace(key, Sized{font, QFontMetricsF(font), {}}).first;
        }
        return it->second;
    }

    // A text's width at a size, measured once.
    double advance(Sized &at, const QString &text)
    {
        if (const double *kept = at.advances.find(text))
            return *kept;
        return at.advances.insert(text, at.metrics.horizontalAdvance(text));
    }

    double widest(Sized &at, const QStringList &texts)
    {
        double w = 0;
        for (const QString &t : texts)
            w = std::max(w, advance(at, t));
        return w;
    }

    // The largest size from largest down to smallest at which every text fits the width;
    // 0 when none does.
    int sizeToFit(int face, const QStringList &texts, double width, int smallest, int largest)
    {
        if (largest < smallest)
            return 0;
        const double natural = widest(sized(face, largest), texts);
        if (natural <= width)
            return largest;
        // Start from the size the width scales to, then step down where rounding misses.
        int size = std::clamp(int(largest * width / natural), smallest, largest);
        while (size > smallest && widest(sized(face, size), texts) > width)
            --size;
        return widest(sized(face, size), texts) <= width ? size : 0;
    }

    // Where a word wider than its box may break: only after its marks, or also at its
    // language's hyphenation points.
    enum class Breaks { Words, Marks, Hyphens };

    // A piece of a word up to one of its break points; a line ending after it at a
    // hyphenation point prints a hyphen there.
    struct Piece
    {
        QString text;
        bool hyphen = false;
    };

    // Where a word may be hyphenated, looked up once while it is in use.
    QList<qsizetype> hyphenationPoints(const QString &word)
    {
        if (!Hyphenator::isWord(word))
            return {};
        if (!m_resolved) {
            m_hyphenator = hyphenatorFor(m_localeId);
            m_resolved = true;
        }
        if (!m_hyphenator)
            return {};
        if (const QList<qsizetype> *kept = m_points.find(word))
            return *kept;
        return m_points.insert(word, m_hyphenator->points(word));
    }

    // The pieces a word may be broken into where it is too wide: after each "/" or "-"
    // between two other characters ("EER/" "COP"; a leading minus stays with its number),
    // and with Breaks::Hyphens at each hyphenation point ("RAF" "FRE" "SCA" "MEN" "TO").
    QList<Piece> piecesOf(const QString &word, Breaks breaks)
    {
        QList<std::pair<qsizetype, bool>> at; // characters before the break, hyphen
        auto isMark = [](QChar c) { return c == u'/' || c == u'-'; };
        for (qsizetype i = 1; i + 1 < word.size(); ++i)
            if (isMark(word.at(i)) && !isMark(word.at(i - 1)) && !isMark(word.at(i + 1)))
                at.append({i + 1, false});
        if (breaks == Breaks::Hyphens) {
            for (qsizetype p : hyphenationPoints(word))
                at.append({p, true});
            std::sort(at.begin(), at.end());
        }
        QList<Piece> pieces;
        qsizetype from = 0;
        for (const auto &[p, hyphen] : std::as_const(at))
            if (p > from && p < word.size()) {
                pieces.append({word.mid(from, p - from), hyphen});
                from = p;
            }
        pieces.append({word.mid(from), false});
        return pieces;
    }

    // What a piece takes on a line that ends after it.
    static QString measured(const Piece &piece) { return piece.hyphen ? piece.text + u'-' : piece.text; }

    // A word's pieces for a line of that width: a piece that cannot end a line of its own
    // with its hyphen goes on with the next, so that a hyphen is only set where it fits.
    QList<Piece> fittingPieces(Sized &at, const QString &word, double width, Breaks breaks)
    {
        QList<Piece> pieces;
        QString carried;
        for (const Piece &piece : piecesOf(word, breaks)) {
            carried += piece.text;
            if (piece.hyphen && advance(at, carried + u'-') > width)
                continue;
            pieces.append({carried, piece.hyphen});
            carried.clear();
        }
        return pieces;
    }

    // The longest start of a word that fits the width, at least one character (never half
    // of a surrogate pair).
    qsizetype fittingPrefix(Sized &at, const QString &word, double width)
    {
        qsizetype n = 1;
        while (n < word.size() && advance(at, word.left(n + 1)) <= width)
            ++n;
        if (n < word.size() && word.at(n - 1).isHighSurrogate())
            n = n > 1 ? n - 1 : n + 1;
        return n;
    }

    // Greedy word wrap of one paragraph; the blank at a break is not printed. A word wider
    // than the width breaks at its latest point that fits (after its "/" and "-", and with a
    // hyphen at a hyphenation point as breaks allow), and what is still too wide between
    // letters.
    void wrapParagraph(Sized &at, const QString &paragraph, double width, Breaks breaks, QStringList &out,
                       QList<bool> &hyphens)
    {
        auto put = [&](const QString &text, bool hyphen) {
            out << (hyphen ? text + u'-' : text);
            hyphens << hyphen;
        };
        QString line;
        bool start = true;
        bool hyphen = false; // the line ends at a hyphenation point
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QList<Piece> pieces = breaks != Breaks::Words && advance(at, word) > width
                ? fittingPieces(at, word, width, breaks)
                : QList<Piece>{{word, false}};
            for (qsizetype k = 0; k < pieces.size(); ++k) {
                const Piece &piece = pieces[k];
                const QString joined
                    = start ? piece.text : line + (k == 0 ? QStringLiteral(" ") : QString()) + piece.text;
                if (advance(at, piece.hyphen ? joined + u'-' : joined) <= width) {
                    line = joined;
                    hyphen = piece.hyphen;
                    start = false;
                    continue;
                }
                if (!start)
                    put(line, hyphen);
                QString rest = piece.text;
                while (rest.size() > 1 && advance(at, rest) > width) {
                    const qsizetype n = fittingPrefix(at, rest, width);
                    put(rest.left(n), false);
                    rest = rest.mid(n);
                }
                line = rest;
                hyphen = piece.hyphen;
                start = false;
            }
        }
        put(line, false);
    }

    // The text as lines at a size; a single line set smaller keeps the baseline of the
    // row's other texts.
    FittedText fitted(int face, int size, QStringList lines, QList<bool> hyphens)
    {
        Sized &at = sized(face, size);
        const double shift = lines.size() == 1 ? sized(face, faceSize(face)).metrics.ascent() - at.metrics.ascent() : 0;
        QList<double> advances;
        advances.reserve(lines.size());
        for (const QString &line : lines)
            advances.append(advance(at, line));
        return {at.font, std::move(lines),    at.metrics.lineSpacing(), at.metrics.ascent() + at.metrics.descent(),
                shift,   std::move(advances), at.metrics.ascent(),      std::move(hyphens)};
    }

    FittedText wrapped(int face, int size, const QStringList &paragraphs, double width, Breaks breaks)
    {
        Sized &at = sized(face, size);
        QStringList lines;
        QList<bool> hyphens;
        for (const QString &p : paragraphs)
            wrapParagraph(at, p, width, breaks, lines, hyphens);
        return fitted(face, size, std::move(lines), std::move(hyphens));
    }

    // At the face size when the text fits; else smaller, down to three quarters of the face,
    // on one line; else wrapped between words, smaller down to that floor where a word is
    // wider than the box. A word wider than the box at the floor is broken only when nothing
    // else fits: after a "/" or "-" it holds; else hyphenated at the floor size, at the
    // latest point of its language that fits; else set smaller down to 6 pt and hyphenated
    // there; only what fits in none of these is broken between letters, at the floor size.
    // No character is dropped.
    FittedText fitNew(int face, const QString &text, double width)
    {
        QString plain = text;
        plain.remove(QLatin1Char('\r'));
        const QStringList paragraphs = plain.split(QLatin1Char('\n'));
        width = std::max(1.0, width);
        const int full = faceSize(face);
        const int floorSize = floorPixelSize(full);
        if (const int size = sizeToFit(face, paragraphs, width, floorSize, full); size > 0)
            return fitted(face, size, paragraphs, QList<bool>(paragraphs.size(), false));
        QStringList words;
        for (const QString &p : paragraphs)
            words += p.split(QLatin1Char(' '));
        if (const int size = sizeToFit(face, words, width, floorSize, full); size > 0)
            return wrapped(face, size, paragraphs, width, Breaks::Words);
        QStringList pieces;
        for (const QString &w : words)
            for (const Piece &piece : piecesOf(w, Breaks::Marks))
                pieces += piece.text;
        if (pieces.size() > words.size())
            if (const int size = sizeToFit(face, pieces, width, floorSize, full); size > 0)
                return wrapped(face, size, paragraphs, width, Breaks::Marks);
        // The words still too wide at the floor in their smallest pieces, each with the
        // hyphen a line ending after it prints.
        Sized &atFloor = sized(face, floorSize);
        QStringList hyphenated;
        bool hyphenates = false;
        for (const QString &w : words) {
            if (advance(atFloor, w) <= width) {
                hyphenated += w;
                continue;
            }
            for (const Piece &piece : piecesOf(w, Breaks::Hyphens)) {
                hyphenated += measured(piece);
                hyphenates = hyphenates || piece.hyphen;
            }
        }
        if (hyphenates && widest(atFloor, hyphenated) <= width)
            return wrapped(face, floorSize, paragraphs, width, Breaks::Hyphens);
        if (const int size = sizeToFit(face, hyphenated, width, std::min(kSmallestPixelSize, floorSize), floorSize - 1);
            size > 0)
            return wrapped(face, size, paragraphs, width, Breaks::Hyphens);
        return wrapped(face, floorSize, paragraphs, width, Breaks::Hyphens);
    }

    int m_localeId = 0;
    const Hyphenator *m_hyphenator = nullptr;
    bool m_resolved = false;
    QList<QFont> m_faces;
    QHash<QString, int> m_faceIndex;
    QHash<const Control *, int> m_controlFaces;
    std::unordered_map<qint64, Sized> m_sized; // nodes stay put: fits refer to their fonts
    RecentCache<FitKey, std::shared_ptr<const FittedText>> m_fits;
    RecentCache<QString, QList<qsizetype>> m_points;
    QHash<const Control *, QList<QRectF>> m_inks;
};

} // namespace

int floorPixelSize(int facePixelSize) { return std::max(1, int(std::ceil(facePixelSize * 0.75))); }

FittedText fitText(const QFont &face, const QString &text, double width)
{
    return fitText(face, text, width, boundBuildHyphenator());
}

FittedText fitText(const QFont &face, const QString &text, double width, const Hyphenator *hyphenator)
{
    TextFitter fitter(hyphenator);
    return *fitter.fit(fitter.faceOf(face), text, width);
}

namespace {

QRectF inkOf(double advance, const QRectF &row, Qt::Alignment align, double ink)
{
    double x = row.left();
    if (align & Qt::AlignRight)
        x = row.right() - advance;
    else if (align & Qt::AlignHCenter)
        x = row.left() + (row.width() - advance) / 2;
    return QRectF(x, row.top(), advance, ink);
}

// A point of the band at or below `from` moves down by `by`.
struct Move
{
    double from, by;
};

// How far a point of the band moves down: the most that any text ending above it moved
// and grew, or any row was pushed.
double movedBy(const QList<Move> &moves, double y)
{
    double d = 0;
    for (const Move &m : moves)
        if (m.from <= y)
            d = std::max(d, m.by);
    return d;
}

bool crosses(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0) > 0.5; }

// The part of a text's box it may print in: a box that runs into a neighbour in its row
// gives up the part they share, so neither prints over the other, and a text keeps `gap`
// (a blank of its font) from the text that follows it in its row, so that a label set to
// the width of its box never runs into its value.
QRectF usableBox(const QRectF &box, const QList<QRectF> &row, double gap)
{
    double left = box.left(), right = box.right();
    for (const QRectF &other : row) {
        if (other == box || !crosses(box.top(), box.bottom(), other.top(), other.bottom()))
            continue;
        const bool apart = !crosses(box.left(), box.right(), other.left(), other.right());
        const double shared = std::min(box.bottom(), other.bottom()) - std::max(box.top(), other.top());
        if (!apart && shared * 2 <= std::min(box.height(), other.height()))
            continue; // rows stacked a little into each other move apart instead
        if (other.left() > box.left() && other.left() < box.right() + gap)
            right = std::min(right, other.left() - gap);
        else if (!apart && other.right() < box.right())
            left = std::max(left, other.right());
    }
    return QRectF(left, box.top(), std::max(1.0, right - left), box.height());
}

// How far an outlined text's lines keep from its outline's top and bottom: the margin
// where its box has room for it and a line, else half the room a line leaves, so that a box
// one line high keeps its height.
double outlineInset(const Control &c, const FittedText &f)
{
    return c.border ? std::floor(std::clamp((c.height - f.inkHeight) / 2, 0.0, double(kInnerMargin))) : 0.0;
}

// The part of a usable box that keeps kInnerMargin from the side rules of each of frames
// that holds the box (the box itself among them for its own outline).
QRectF insideRules(QRectF usable, const QRectF &box, const QList<QRectF> &frames)
{
    double left = usable.left(), right = usable.right();
    for (const QRectF &frame : frames)
        if (frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) {
            left = std::max(left, frame.left() + kInnerMargin);
            right = std::min(right, frame.right() - kInnerMargin);
        }
    usable.setLeft(left);
    usable.setWidth(std::max(1.0, right - left));
    return usable;
}

} // namespace

namespace {

BandLayout layOutBand(TextFitter &fitter, const Document &doc, const PlacedBand &band, int page, int pageCount)
{
    const Layout &layout = doc.layout;
    const Section &s = layout.section(band.band);
    BandLayout out;
    out.laidFrom = s.controls.constData();
    out.controls.reserve(s.controls.size());
    for (const Control &c : s.controls) {
        if (!c.visible)
            continue;
        LaidOutControl laid;
        laid.control = &c;
        laid.box = QRectF(layout.leftMargin + c.left, c.top, c.width, c.height);
        if (isText(c))
            laid.text = controlText(c, doc, band, page, pageCount);
        out.controls.append(laid);
    }
    QList<int> texts;
    QList<QRectF> filled, frames;
    for (int i = 0; i < out.controls.size(); ++i) {
        if (!out.controls[i].text.isEmpty()) {
            texts.append(i);
            filled.append(out.controls[i].box);
        }
        if (out.controls[i].control->kind == ControlKind::Box)
            frames.append(out.controls[i].box);
    }
    QList<QRectF> usable;
    for (int i : texts) {
        LaidOutControl &laid = out.controls[i];
        const Control &c = *laid.control;
        const int face = fitter.faceOf(layout, c);
        // The room left a blank (of the given width) before the next text in the row, and
        // the margin inside the text's outline and its frames. The frames' margin gives way
        // where it would cost the text a line: a word broken to keep it reads worse than a
        // text a little nearer the rule.
        auto place = [&](double blank) {
            QRectF room = usableBox(laid.box, filled, blank);
            if (c.border)
                room = insideRules(room, laid.box, {laid.box});
            const QRectF framed = insideRules(room, laid.box, frames);
            std::shared_ptr<const FittedText> fitted = fitter.fit(face, laid.text, framed.width());
            if (framed.width() < room.width()) {
                auto wider = fitter.fit(face, laid.text, room.width());
                if (wider->lines.size() < fitted->lines.size())
                    fitted = std::move(wider);
                else
                    room = framed;
            }
            return std::pair{room, fitted};
        };
        // The blank is one of the size the text is set in: a text set smaller keeps the
        // smaller blank, when at that blank it is not set larger again.
        auto [room, fitted] = place(fitter.spaceWidth(face, fitter.faceSize(face)));
        if (const int size = fitted->font.pixelSize(); size < fitter.faceSize(face)) {
            const double blank = fitter.spaceWidth(face, size);
            auto [closer, refitted] = place(blank);
            if (refitted->lines.size() <= fitted->lines.size()
                && fitter.spaceWidth(face, refitted->font.pixelSize()) <= blank) {
                room = closer;
                fitted = std::move(refitted);
            }
        }
        laid.fitted = std::move(fitted);
        usable.append(room);
        if (c.kind == ControlKind::Field && laid.fitted->font.pixelSize() < fitter.faceSize(face))
            laid.fitted = fitter.fit(face, laid.text, std::max(1.0, room.width() - kValueGap));
    }
    auto inksAt = [&](int k, double top) {
        const LaidOutControl &laid = out.controls[texts[k]];
        const FittedText &f = *laid.fitted;
        QList<QRectF> inks;
        inks.reserve(f.lines.size());
        const double inset = outlineInset(*laid.control, f);
        for (int l = 0; l < f.lines.size(); ++l) {
            const QRectF row(usable[k].left(), top + inset + f.baseShift + l * f.lineSpacing, usable[k].width(), 0);
            inks.append(inkOf(f.advances[l], row, laid.control->align, f.inkHeight));
        }
        return inks;
    };

    // Rows from the top: a row moves down by what grew above it, and further when a text
    // of it would print over one above; a text that wraps moves what lies below it.
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return out.controls[texts[a]].box.top() < out.controls[texts[b]].box.top(); });
    QList<Move> moves;
    QList<QRectF> placed;
    for (qsizetype first = 0; first < order.size();) {
        const double top = out.controls[texts[order[first]]].box.top();
        qsizetype end = first;
        while (end < order.size() && out.controls[texts[order[end]]].box.top() == top)
            ++end;
        double d = movedBy(moves, top);
        double push = 0;
        for (qsizetype r = first; r < end; ++r) {
            LaidOutControl &laid = out.controls[texts[order[r]]];
            laid.lineInks = inksAt(order[r], top + d);
            for (const QRectF &ink : std::as_const(laid.lineInks))
                for (const QRectF &above : placed)
                    if (crosses(ink.left(), ink.right(), above.left(), above.right())
                        && crosses(ink.top(), ink.bottom(), above.top(), above.bottom()))
                        push = std::max(push, above.bottom() - ink.top());
        }
        if (push > 0) {
            d += std::ceil(push);
            moves.append({top, d});
        }
        for (qsizetype r = first; r < end; ++r) {
            LaidOutControl &laid = out.controls[texts[order[r]]];
            if (push > 0) // the row moved: its lines are set again where it now is
                laid.lineInks = inksAt(order[r], top + d);
            fitter.share(laid.control, laid.lineInks);
            placed += laid.lineInks;
            const double original = laid.box.height();
            laid.box.moveTop(top + d);
            // A text of several lines grows its box to hold them; an outline keeps its room
            // below the last.
            const double below = outlineInset(*laid.control, *laid.fitted);
            if (laid.lineInks.size() > 1 || below > 0)
                laid.box.setBottom(std::max(laid.box.bottom(), std::ceil(laid.lineInks.last().bottom() + below)));
            moves.append({top + original, d + laid.box.height() - original});
        }
        first = end;
    }
    // Frames, lines and images: their top moves with what lies above it, their bottom with
    // the texts inside, so a frame keeps what it holds.
    for (LaidOutControl &laid : out.controls) {
        if (!laid.text.isEmpty())
            continue;
        const double bottom = laid.box.bottom() + movedBy(moves, laid.box.bottom());
        laid.box.moveTop(laid.box.top() + movedBy(moves, laid.box.top()));
        if (laid.control->kind != ControlKind::Image)
            laid.box.setBottom(bottom);
    }
    out.height = int(std::ceil(s.height + movedBy(moves, s.height)));
    for (int i : texts) {
        const LaidOutControl &laid = out.controls[i];
        if (laid.box.height() > laid.control->height)
            out.height = std::max(out.height, int(std::ceil(laid.box.bottom())));
        for (const QRectF &ink : laid.lineInks)
            out.height = std::max(out.height, int(std::ceil(ink.bottom())));
    }
    return out;
}

} // namespace

BandLayout layOutBand(const Document &doc, const PlacedBand &band, int page, int pageCount)
{
    TextFitter fitter;
    return layOutBand(fitter, doc, band, page, pageCount);
}

QFont faceFont(const Layout &layout, const Control &c) { return qtFont(layout, c); }

namespace {

bool printed(const Section &s) { return s.height > 0 || !s.controls.isEmpty(); }

bool showsPageNumber(const Section &s)
{
    for (const Control &c : s.controls)
        if (c.kind == ControlKind::Label && c.visible
            && (c.caption.contains(QLatin1String("%p")) || c.caption.contains(QLatin1String("%P"))))
            return true;
    return false;
}

// The lowest cut at or above `limit` that runs through no line of text nor image starting
// below `from`.
int cutPoint(const BandLayout &laid, int from, int limit)
{
    QList<QRectF> whole;
    for (const LaidOutControl &c : laid.controls) {
        whole += c.lineInks;
        if (c.control->kind == ControlKind::Image)
            whole.append(c.box);
    }
    int cut = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRectF &r : whole) {
            const int top = int(std::floor(r.top()));
            if (top > from && top < cut && r.bottom() > cut) {
                cut = top;
                moved = true;
            }
        }
    }
    return cut;
}

// Whether anything of a laid-out band prints below `from`: blank room at the end of a band
// is never carried onto a page of its own.
bool printsBelow(const BandLayout &laid, double from)
{
    for (const LaidOutControl &c : laid.controls) {
        if (!c.lineInks.isEmpty()) {
            if (c.lineInks.last().bottom() > from + 0.5)
                return true;
        } else if (c.box.bottom() > from + 0.5 && (!isText(*c.control) || c.control->border)) {
            return true;
        }
    }
    return false;
}

} // namespace

QString controlText(const Control &c, const Document &doc, const PlacedBand &band, int page, int pageCount)
{
    if (c.kind == ControlKind::Label) {
        QString text = c.caption;
        if (text.contains(QLatin1Char('%'))) {
            text.replace(QLatin1String("%p"), QString::number(page));
            text.replace(QLatin1String("%P"), QString::number(pageCount));
        }
        return text;
    }
    if (c.kind != ControlKind::Field || band.group < 0 || band.group >= doc.data.groups.size())
        return {};
    const Group &g = doc.data.groups[band.group];
    if (c.member == QLatin1String("Pumps")) {
        if (band.detail < 0 || band.detail >= g.details.size())
            return {};
        return g.details[band.detail].value(c.field);
    }
    return g.fields.value(c.field);
}

QList<Page> paginate(const Document &doc, const Progress &progress)
{
    const Layout &layout = doc.layout;
    const Section &pageHeader = layout.section(Band::PageHeader);
    const Section &pageFooter = layout.section(Band::PageFooter);
    const int bottom = layout.pageHeight - layout.bottomMargin - pageFooter.height;

    QList<Page> pages;
    int y = layout.topMargin;
    int bodyTop = y; // below the page header
    bool pageHasBody = false;

    // Each band is laid out once: its layout gives its height here and is drawn as it is,
    // unless a text of it shows the page number.
    TextFitter fitter;
    auto layOut = [&](PlacedBand &band) {
        auto laid = std::make_shared<const BandLayout>(layOutBand(fitter, doc, band, 1, 1));
        if (!showsPageNumber(layout.section(band.band)))
            band.layout = laid;
        return laid;
    };
    PlacedBand header{Band::PageHeader, 0, 0, -1, -1};
    bool headerLaidOut = false; // once: the page header is the same on every page
    auto putPageHeader = [&] {
        if (!headerLaidOut)
            header.height = header.fullHeight = layOut(header)->height;
        headerLaidOut = true;
        header.top = y;
        pages.last().bands.append(header);
        y += header.height;
    };
    auto newPage = [&] {
        pages.append(Page{});
        y = layout.topMargin;
        pageHasBody = false;
        if (printed(pageHeader))
            putPageHeader();
        bodyTop = y;
    };
    auto place = [&](Band kind, int group, int detail) {
        const Section &section = layout.section(kind);
        if (!printed(section))
            return;
        PlacedBand band{kind, 0, 0, group, detail};
        const std::shared_ptr<const BandLayout> kept = layOut(band);
        const BandLayout &laid = *kept;
        band.fullHeight = laid.height;
        if (y + band.fullHeight > bottom && !printsBelow(laid, 0))
            return; // blank room that does not fit the page is left out
        // A band that fits a page is kept whole; the project band, which carries a whole
        // design report, follows the report header and continues on the next page instead
        // of leaving the first page blank.
        const bool keepWhole = kind != Band::GroupHeader && band.fullHeight <= bottom - bodyTop;
        if (y + band.fullHeight > bottom && pageHasBody && keepWhole)
            newPage();
        while (true) {
            const int room = bottom - y;
            const int rest = band.fullHeight - band.offset;
            int cut = rest <= room ? band.fullHeight : cutPoint(laid, band.offset, band.offset + room);
            if (cut <= band.offset) {
                if (pageHasBody) {
                    newPage();
                    continue;
                }
                cut = band.offset + std::max(room, kTwipsPerPixel);
            }
            band.top = y;
            band.height = cut - band.offset;
            pages.last().bands.append(band);
            y += band.height;
            pageHasBody = true;
            if (cut >= band.fullHeight || !printsBelow(laid, cut))
                break;
            band.offset = cut;
            newPage();
        }
    };

    pages.append(Page{});
    place(Band::ReportHeader, -1, -1);
    if (printed(pageHeader))
        putPageHeader();
    for (int project = 0; project < doc.data.projects; ++project) {
        place(Band::GroupHeader, -1, -1);
        for (int g = 0; g < doc.data.groups.size(); ++g) {
            if (!progress(Step::Layout, g, int(doc.data.groups.size())))
                return {};
            place(Band::InnerHeader, g, -1);
            for (int d = 0; d < doc.data.groups[g].details.size(); ++d)
                place(Band::Detail, g, d);
            place(Band::InnerFooter, g, -1);
        }
        place(Band::GroupFooter, -1, -1);
    }
    place(Band::ReportFooter, -1, -1);

    if (printed(pageFooter)) {
        PlacedBand footer{Band::PageFooter, bottom, pageFooter.height, -1, -1, 0, pageFooter.height};
        if (!showsPageNumber(pageFooter))
            layOut(footer);
        for (Page &p : pages)
            p.bands.append(footer);
    }
    return pages;
}

void beginTwips(QPainter &painter)
{
    QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / double(kTwipsPerInch), device->logicalDpiY() / double(kTwipsPerInch));
}

namespace {

// The lines of a laid-out text that a piece of its band prints: those starting inside it
// (a cut never runs through a line).
bool inPiece(const QRectF &ink, const PlacedBand &band)
{
    return ink.top() >= band.offset - 0.5 && ink.top() < band.offset + band.height;
}

bool isPiece(const PlacedBand &band) { return band.offset > 0 || band.height < band.fullHeight; }

// A placed band as the pages were made from it, or laid out for this page where its texts
// show the page number (or the pages were made from another document).
std::shared_ptr<const BandLayout> layoutOn(TextFitter &fitter, const Document &doc, const QList<Page> &pages, int index,
                                           const PlacedBand &band)
{
    if (band.layout && band.layout->laidFrom == doc.layout.section(band.band).controls.constData())
        return band.layout;
    return std::make_shared<const BandLayout>(layOutBand(fitter, doc, band, index + 1, int(pages.size())));
}

} // namespace

QList<PrintedLine> printedLines(const Document &doc, const QList<Page> &pages, int index)
{
    QList<PrintedLine> out;
    if (index < 0 || index >= pages.size())
        return out;
    TextFitter fitter;
    for (const PlacedBand &band : pages[index].bands) {
        const std::shared_ptr<const BandLayout> kept = layoutOn(fitter, doc, pages, index, band);
        const BandLayout &laid = *kept;
        const double dy = band.top - band.offset;
        const QRectF piece(0, band.top, doc.layout.pageWidth, band.height);
        for (const LaidOutControl &c : laid.controls)
            for (int l = 0; l < c.lineInks.size(); ++l)
                if (inPiece(c.lineInks[l], band))
                    out.append({c.control, band.band, band.group, band.detail, l, c.fitted->lines[l], c.fitted->font,
                                c.lineInks[l].translated(0, dy), c.box.translated(0, dy), piece,
                                c.fitted->hyphens.value(l)});
    }
    return out;
}

void drawPage(QPainter &painter, const Document &doc, const QList<Page> &pages, int index)
{
    if (index < 0 || index >= pages.size())
        return;
    const Layout &layout = doc.layout;
    const QPen rule(Qt::black, kTwipsPerPixel);
    TextFitter fitter;
    QFont font; // the painter's, once a text was drawn
    painter.save();
    for (const PlacedBand &band : pages[index].bands) {
        const std::shared_ptr<const BandLayout> kept = layoutOn(fitter, doc, pages, index, band);
        const BandLayout &laid = *kept;
        const bool piece = isPiece(band);
        const double dy = band.top - band.offset;
        if (piece) {
            painter.save();
            painter.setClipRect(QRectF(0, band.top, layout.pageWidth, band.height));
        }
        for (const LaidOutControl &laidOut : laid.controls) {
            const Control &c = *laidOut.control;
            const QRectF box = laidOut.box.translated(0, dy);
            if (piece && (laidOut.box.bottom() < band.offset || laidOut.box.top() >= band.offset + band.height))
                continue;
            switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::Field: {
                if (const FittedText *f = laidOut.fitted.get()) {
                    // Setting a font on a painter makes a new one for the device each time.
                    if (!font.isCopyOf(f->font)) {
                        font = f->font;
                        painter.setFont(font);
                    }
                    painter.setPen(c.fore);
                    // Each line on its baseline: the layout placed it, no second layout is needed.
                    for (int l = 0; l < laidOut.lineInks.size(); ++l) {
                        if (!inPiece(laidOut.lineInks[l], band))
                            continue;
                        const QRectF ink = laidOut.lineInks[l].translated(0, dy);
                        painter.drawText(QPointF(ink.left(), ink.top() + f->ascent), f->lines[l]);
                    }
                }
                if (c.border) {
                    painter.setPen(rule);
                    painter.drawRect(box);
                }
                break;
            }
            case ControlKind::Line:
                painter.setPen(rule);
                painter.drawLine(box.topLeft(), box.topLeft() + QPointF(c.width, box.height()));
                break;
            case ControlKind::Box:
                painter.setPen(rule);
                painter.setBrush(c.filled ? QBrush(c.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(box);
                painter.setBrush(Qt::NoBrush);
                break;
            case ControlKind::Image:
                if (!c.picture.isNull())
                    painter.drawImage(box, c.picture);
                break;
            }
        }
        if (piece) {
            painter.restore();
            font = QFont();
        }
    }
    painter.restore();
}

bool printDocument(const Document &doc, QPagedPaintDevice &device, const Progress &progress)
{
    const Layout &layout = doc.layout;
    device.setPageSize(QPageSize(QSizeF(layout.pageWidth, layout.pageHeight) / kTwipsPerInch, QPageSize::Inch,
                                 QString(), QPageSize::FuzzyMatch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const QList<Page> pages = paginate(doc, progress);
    if (!progress(Step::Layout, int(doc.data.groups.size()), int(doc.data.groups.size())))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        if (!progress(Step::Pages, i, int(pages.size())))
            return false;
        if (i > 0 && !device.newPage())
            return false;
        painter.save();
        beginTwips(painter);
        drawPage(painter, doc, pages, i);
        painter.restore();
    }
    return progress(Step::Pages, int(pages.size()), int(pages.size())) && painter.end();
}

bool writePdf(const Document &doc, const QString &path, QString *error, const Progress &progress)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(doc.layout.caption);
        ok = printDocument(doc, writer, progress);
    }
    ok = ok && file.commit();
    if (!ok && error && !progress.stopped())
        *error
            = file.errorString().isEmpty() ? QStringLiteral("The PDF file could not be written.") : file.errorString();
    return ok;
}

void fillLabels(Layout &layout, const QHash<QString, QString> &values)
{
    layout.forEachControl([&](Control &c) {
        if (c.kind != ControlKind::Label)
            return;
        const auto it = values.constFind(c.name);
        if (it != values.constEnd())
            c.caption = *it;
    });
}

} // namespace quenlo::report
