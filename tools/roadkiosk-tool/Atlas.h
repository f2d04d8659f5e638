#pragma once

#include <QString>

#include <ostream>
#include <string>

namespace roadkiosk {

// Enters every screen with a setup in turn on the real stage offscreen, waits until it has settled,
// and writes one PNG per screen, a contact sheet (index.html and overview.png) and screens.json,
// with the website screen for the address a kiosk's settings name. Gives the exit status.
int atlas(const QString& contentFolder, const QString& outFolder, std::ostream& progress, bool terminal,
          const std::string& websiteAddress);

} // namespace roadkiosk
