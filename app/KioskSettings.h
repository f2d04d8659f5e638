#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace roadkiosk {

// How cage 0.1.4 treats several connected outputs: one layout across them all, or only the one
// connected last.
enum class SeveralOutputs { Extend, Last };

// What an operator sets for one kiosk, in the package's conffile. The built-in values are those
// of a kiosk that does only what its visitors' taps ask.
struct KioskSettings {
    static constexpr const char* shippedPath = "/etc/roadkiosk/kiosk.conf";

    // How long the kiosk waits without a touch before it goes back to its main menu; zero: never.
    std::chrono::seconds idleReturn{0};
    // The operator's public website, shown on the website screen and in its QR code.
    QString websiteAddress = builtInWebsiteAddress();
    SeveralOutputs severalOutputs = SeveralOutputs::Extend;
    // Quarter turns clockwise of the output, 0 to 3; none when the file does not say, so that an
    // older kiosk's ROADKIOSK_QUARTER_TURNS still holds.
    std::optional<int> quarterTurns;

    // The address the build was made with.
    static QString builtInWebsiteAddress();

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

// The rotation a drop-in of earlier versions set in the unit's environment
// (ROADKIOSK_QUARTER_TURNS), used where the file sets none. An unusable value is a problem.
void takeOlderQuarterTurns(SettingsReading& reading, const QByteArray& environmentValue);

// cage's options for these settings, one argument each, before its "--".
QStringList compositorOptions(const KioskSettings& settings);

} // namespace roadkiosk
