#pragma once

#include "content/RequestId.h"

#include <string_view>

namespace roadkiosk {

// The layer above all screen content on which picture slots lie, stacked by creation order.
// The arrival of a decoded picture comes back as a pictureArrived event.
class PictureLayer {
public:
    virtual ~PictureLayer() = default;
    virtual void createPicture(RequestId slot) = 0;
    virtual void putPictureOnTop(RequestId slot) = 0;
    virtual void startPictureRead(RequestId slot, std::string_view relativePath) = 0;
    virtual void setPicturePosition(RequestId slot, double x, double y) = 0;
    // The picture is drawn at this scale of its pixels. It comes, with the position, within the same
    // setup as the read, so a stage can decode only what shows of the picture, at its drawn size.
    virtual void setPictureScale(RequestId slot, double scale) = 0;
    // Takes the slot off for good; a decode that arrives later is dropped. Unknown slots are ignored.
    virtual void removePicture(RequestId slot) = 0;
};

} // namespace roadkiosk
