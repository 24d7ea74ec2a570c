#pragma once
// The window registry's arithmetic: which slot a new design window takes, how a window
// id names a design kind and slot, and where a child window's frame lies in the main
// window's client area. No widgets here, so it is tested on its own.

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace quenlo {

// Slots 1 to 50 per design kind; slot 0 exists in the arrays but is never used.
inline constexpr int kDesignSlotCount = 50;

// The design kinds, numbered as the kind index of openWindowFiles.
enum class DesignKind { Borehole = 0, SurfaceWater = 1, Horizontal = 2 };
inline constexpr std::array<DesignKind, 3> kDesignKinds{DesignKind::Borehole, DesignKind::SurfaceWater,
                                                        DesignKind::Horizontal};

// What tells the kinds apart: form name, caption text id, the second line of its project
// files, and the offset of its window ids (borehole 1-50, surface water 51-100,
// horizontal 101-150).
struct DesignKindInfo
{
    DesignKind kind;
    const char *formName;    // "frmBHDesign"
    int captionResource;     // 2001 "Borehole Design Project"
    const char *projectKind; // "Borehole Design"
    int idBase;              // myID = idBase + slot
};
const DesignKindInfo &designKindInfo(DesignKind kind);
inline int designKindIndex(DesignKind kind) { return static_cast<int>(kind); }

// The window id of the design window of that kind in that slot (1 to 50).
int designWindowId(DesignKind kind, int slot);

// The design window an id names: 1-50 borehole, 51-100 surface water, 101-150
// horizontal. Anything else names no window.
struct DesignSlotRef
{
    DesignKind kind;
    int slot;
    bool operator==(const DesignSlotRef &) const = default;
};
std::optional<DesignSlotRef> designSlotForId(int id);

// The kind whose form name or project-file kind line this is, matched exactly.
std::optional<DesignKind> designKindForFormName(const QString &formName);
std::optional<DesignKind> designKindForProjectLine(const QString &line2);

// Where a child window's frame goes in the client area of that size (the frame in the
// area's coordinates): along each axis where it fits it is moved in, whole inside; where
// it does not, it starts at the area's edge and shrinks to the area, never below
// `minimum`. An empty area leaves the frame as it is.
QRect frameInsideArea(const QRect &frame, const QSize &area, const QSize &minimum);

// Existence flags and the newest-slot marker of one design kind.
class DesignSlots
{
public:
    // Slot 0 to 50; any other index throws SubscriptOutOfRange.
    bool exists(int slot) const;
    void setExists(int slot, bool open);

    int marker() const { return m_marker; }
    void setMarker(int slot) { m_marker = slot; }

    // The highest slot 1-50 in use, 0 when none.
    int highestInUse() const;
    // The lowest free slot 1-50, 0 when all are in use.
    int lowestFree() const;
    bool anyInUse() const { return highestInUse() != 0; }

    // The slot a new window takes: the one after the highest in use, or, when that would
    // be past 50, the lowest free one. 0 when all 50 are in use.
    int nextSlot() const;

    // Every flag false and the marker 0 (the start-up state).
    void clear();

private:
    std::array<bool, kDesignSlotCount + 1> m_exists{};
    int m_marker = 0;
};

} // namespace quenlo
