#pragma once

#include <QString>

#include <ostream>

namespace roadkiosk {

// Enters every screen with a setup in turn on the real stage offscreen, waits until it has settled,
// and writes one PNG per screen, a contact sheet (index.html and overview.png) and screens.json.
// Gives the exit status.
int atlas(const QString& contentFolder, const QString& outFolder, std::ostream& progress, bool terminal);

} // namespace roadkiosk
