#pragma once

#include <QString>

#include <istream>
#include <ostream>
#include <string>

namespace roadkiosk {

// Runs the real program offscreen on a content folder and carries out one command per input line,
// printing one JSON line of state after each; the website screen shows the given address. Gives the
// exit status.
int drive(const QString& contentFolder, std::istream& commands, std::ostream& out, const std::string& websiteAddress);

} // namespace roadkiosk
