#include "shell/windowRegistry.h"

#include "engine/errors.h"

#include <algorithm>

namespace quenlo {

namespace {

constexpr std::array<DesignKindInfo, 3> kKindTable{{
    {DesignKind::Borehole, "frmBHDesign", 2001, "Borehole Design", 0},
    {DesignKind::SurfaceWater, "frmSWDesign", 3001, "Surface Water Design", 50},
    {DesignKind::Horizontal, "frmHZDesign", 5001, "Horizontal Design", 100},
}};

void checkSlot(int slot)
{
    if (slot < 0 || slot > kDesignSlotCount)
        throw SubscriptOutOfRange();
}

} // namespace

const DesignKindInfo &designKindInfo(DesignKind kind)
{
    return kKindTable[static_cast<std::size_t>(designKindIndex(kind))];
}

QRect frameInsideArea(const QRect &frame, const QSize &area, const QSize &minimum)
{
    if (area.isEmpty())
        return frame;
    // One axis: start and length inside [0, room).
    const auto inside = [](int start, int length, int room, int least) {
        if (length <= room)
            return std::pair{std::clamp(start, 0, room - length), length};
        return std::pair{0, std::max(room, least)};
    };
    const auto [x, width] = inside(frame.x(), frame.width(), area.width(), minimum.width());
    const auto [y, height] = inside(frame.y(), frame.height(), area.height(), minimum.height());
    return QRect(x, y, width, height);
}

int designWindowId(DesignKind kind, int slot) { return designKindInfo(kind).idBase + slot; }

std::optional<DesignSlotRef> designSlotForId(int id)
{
    for (const DesignKindInfo &info : kKindTable) {
        const int slot = id - info.idBase;
        if (slot >= 1 && slot <= kDesignSlotCount)
            return DesignSlotRef{info.kind, slot};
    }
    return std::nullopt;
}

std::optional<DesignKind> designKindForFormName(const QString &formName)
{
    for (const DesignKindInfo &info : kKindTable)
        if (formName == QLatin1String(info.formName))
            return info.kind;
    return std::nullopt;
}

std::optional<DesignKind> designKindForProjectLine(const QString &line2)
{
    for (const DesignKindInfo &info : kKindTable)
        if (line2 == QLatin1String(info.projectKind))
            return info.kind;
    return std::nullopt;
}

bool DesignSlots::exists(int slot) const
{
    checkSlot(slot);
    return m_exists[static_cast<std::size_t>(slot)];
}

void DesignSlots::setExists(int slot, bool open)
{
    checkSlot(slot);
    m_exists[static_cast<std::size_t>(slot)] = open;
}

int DesignSlots::highestInUse() const
{
    for (int slot = kDesignSlotCount; slot >= 1; --slot)
        if (m_exists[static_cast<std::size_t>(slot)])
            return slot;
    return 0;
}

int DesignSlots::lowestFree() const
{
    for (int slot = 1; slot <= kDesignSlotCount; ++slot)
        if (!m_exists[static_cast<std::size_t>(slot)])
            return slot;
    return 0;
}

int DesignSlots::nextSlot() const
{
    const int after = highestInUse() + 1;
    return after <= kDesignSlotCount ? after : lowestFree();
}

void DesignSlots::clear()
{
    m_exists.fill(false);
    m_marker = 0;
}

} // namespace quenlo
