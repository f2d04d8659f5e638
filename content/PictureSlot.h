#pragma once

#include "content/PictureLayer.h"
#include "content/RequestId.h"

#include <cmath>
#include <string>
#include <vector>

namespace roadkiosk {

// How long a picture side of so many pixels is drawn at a scale: the stage draws it so, the
// screens size their frames so, and the check measures so.
inline int drawnLength(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

enum class PictureState { Loading, Shown, Empty, Removed };

// One picture on the picture layer, owned by the visit whose setup placed it.
struct PictureSlot {
    RequestId id = 0;
    std::string path;
    double x = 0;
    double y = 0;
    double scale = 1;
    PictureState state = PictureState::Loading;
    VisitNumber visit = 0;
};

// The slots on the picture layer, bottom to top. Navigation never touches them: only
// removePicture takes one off.
class PictureSlots {
public:
    explicit PictureSlots(PictureLayer& layer) : layer_(layer) {}

    PictureSlot placePicture(RequestId id, std::string path, double x, double y, double scale, VisitNumber visit);
    // A second call for the same slot does nothing.
    void removePicture(RequestId id);
    void pictureArrived(RequestId id, bool decoded);

    const std::vector<PictureSlot>& onLayer() const { return slots_; }

private:
    PictureLayer& layer_;
    std::vector<PictureSlot> slots_;
};

} // namespace roadkiosk
