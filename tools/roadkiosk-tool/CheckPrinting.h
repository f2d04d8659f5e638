#pragma once

#include "tools/roadkiosk-tool/CheckReport.h"

#include <ostream>

namespace roadkiosk {

// One line per finding, the worst first, then a summary line.
void printCheckText(const CheckReport& report, std::ostream& out);
// The same as one JSON document.
void printCheckJson(const CheckReport& report, std::ostream& out);

} // namespace roadkiosk
