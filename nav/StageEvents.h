#pragma once

#include "content/RequestId.h"

#include <string_view>

namespace roadkiosk {

struct RecordValues; // content/RecordRule.h, which only the readers of values need

// What the platform reports to the core, one event at a time on the interface thread.
class StageEvents {
public:
    virtual ~StageEvents() = default;
    virtual void tick() = 0;
    virtual void controlClicked(std::string_view controlId) = 0;
    // The values a data file gave its load's bindings, taken on the reading thread.
    virtual void fileRead(RequestId request, const RecordValues& values) = 0;
    virtual void pictureArrived(RequestId slot, bool decoded) = 0;
    virtual void zoomStep(std::string_view target, double factorX, double factorY) = 0;
    virtual void panStep(std::string_view target, double offsetX, double offsetY) = 0;
    // Nobody has touched the kiosk for as long as its idle return waits.
    virtual void idle() = 0;
};

} // namespace roadkiosk
