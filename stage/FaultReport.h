#pragma once

#include <QString>

namespace roadkiosk {

// From here on Qt's messages are kept in memory, not written: a kiosk that works writes nothing,
// whatever its content or the machine lacks. A fatal message writes the last kept lines and
// itself to standard error, for the journal, and ends the program with status 1.
void keepMessagesUntilFatal();

// Ends the program as a fatal message does: a fault that leaves no working screen.
[[noreturn]] void endOnFault(const QString& fault);

} // namespace roadkiosk
