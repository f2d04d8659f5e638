#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace roadkiosk {

// What an operator sets for one kiosk, in the package's conffile. The built-in values are those
// of a kiosk that does only what its visitors' taps ask.
struct KioskSettings {
    static constexpr const char* shippedPath = "/etc/roadkiosk/kiosk.conf";

    // How long the kiosk waits without a touch before it goes back to its main menu; zero: never.
    std::chrono::seconds idleReturn{0};

    friend bool operator==(const KioskSettings&, const KioskSettings&) = default;
};

struct SettingsReading {
    KioskSettings settings;
    // One line for each key that could not be read or made no sense (its built-in value is used
    // instead), and for a file that could not be read at all.
    QStringList problems;
};

// Reads the settings file, in Qt's INI format. A file that is not there gives the built-in
// values; `required` says whether that is a problem too (a file named on the command line).
SettingsReading readKioskSettings(const QString& path, bool required = false);

} // namespace roadkiosk
