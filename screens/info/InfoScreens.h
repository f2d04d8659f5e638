#pragma once

#include "nav/ScreenCatalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

inline constexpr int introductionPositions = 60;

// The introduction: positions without label or setup that play once into the menu.
void appendIntroduction(ScreenCatalogue& catalogue);

// The overview map ("peta10", "Scene 5").
void appendOverviewMap(ScreenCatalogue& catalogue);

// The screens with fixed content, each in a scene of its own.
enum class InformationScreen { RoadConditions, Animation, Website, HomeAndExit };

// Where the website button opens the address: in the system browser (a desktop), or nowhere (the
// kiosk session, where a browser would be a way out of the kiosk and the QR code takes it to a phone).
enum class WebsiteOpening { InBrowser, OnPhonesOnly };

void appendInformationScreen(ScreenCatalogue& catalogue, InformationScreen screen, std::string_view websiteAddress,
                             WebsiteOpening opening = WebsiteOpening::InBrowser);

} // namespace roadkiosk
