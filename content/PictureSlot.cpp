/*
 * Keeps a list of picture slots in step with the layer that draws them. Placing a picture records
 * it as loading and starts its read; the arrival, reported later by id, settles it as shown or
 * empty.
 */
#include "content/PictureSlot.h"

#include <algorithm>

namespace roadkiosk {

PictureSlot PictureSlots::placePicture(RequestId id, std::string path, double x, double y, double scale,
                                       VisitNumber visit)
{
    // In this order, so the picture never shows at another place or size.
    layer_.createPicture(id);
    layer_.putPictureOnTop(id);
    slots_.push_back(PictureSlot{id, std::move(path), x, y, scale, PictureState::Loading, visit});
    // The path was moved into the stored slot, so it is read from there; the parameter no longer
    // holds it.
    layer_.startPictureRead(id, slots_.back().path);
    layer_.setPicturePosition(id, x, y);
    layer_.setPictureScale(id, scale);
    return slots_.back();
}

void PictureSlots::removePicture(RequestId id)
{
    const auto found = std::find_if(slots_.begin(), slots_.end(), [id](const PictureSlot& s) { return s.id == id; });
    if (found == slots_.end())
        return;
    slots_.erase(found);
    layer_.removePicture(id);
}

void PictureSlots::pictureArrived(RequestId id, bool decoded)
{
    // An arrival for a removed or already settled slot changes nothing.
    for (PictureSlot& slot : slots_)
        if (slot.id == id && slot.state == PictureState::Loading)
            slot.state = decoded ? PictureState::Shown : PictureState::Empty;
}

} // namespace roadkiosk
