#include "engine/Zone.h"

#include "engine/errors.h"
#include "platform/numbers.h"

namespace quenlo {

void MiniPump::setNominalFlow(double value)
{
    const std::optional<qint16> rounded = roundHalfEvenInt16(value);
    if (!rounded)
        throw NumberOverflow();
    nominalFlow_ = *rounded;
}

Zone makeCompleteZone()
{
    Zone zone;
    zone.pump.emplace();
    return zone;
}

Zone copyZone(const Zone &source) { return source; }

MiniPump copyMiniPump(const MiniPump &source) { return source; }

} // namespace quenlo
