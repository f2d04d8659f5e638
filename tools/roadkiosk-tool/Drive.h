#pragma once

#include <QString>

#include <istream>
#include <ostream>

namespace roadkiosk {

// Runs the real program offscreen on a content folder and carries out one command per input line,
// printing one JSON line of state after each. Gives the exit status.
int drive(const QString& contentFolder, std::istream& commands, std::ostream& out);

} // namespace roadkiosk
