#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/info/InfoScreens.h"

#include <string_view>

namespace roadkiosk {

// The whole timeline of the kiosk, assembled from the family tables in its fixed order.
ScreenCatalogue buildTimeline(std::string_view websiteAddress, WebsiteOpening opening = WebsiteOpening::InBrowser);

} // namespace roadkiosk
