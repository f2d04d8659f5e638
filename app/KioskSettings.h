#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace roadkiosk {

// How cage 0.1.4 treats several connected outputs: one layout across them all, or only the one
// connected last.
enum class SeveralOutputs { Extend, Last };

// What one kiosk does beyond its visitors' taps. The built-in values are those of a kiosk that
// does only what the taps ask; the package's defaults file sets some over them, and the
// operator's file sets any over those.
struct KioskSettings {
    // Replaced by every upgrade; documents each key. Not a conffile.
    static constexpr const char* packageDefaultsPath = "/usr/share/roadkiosk/kiosk.conf";
    // The package's conffile, the operator's to edit. Shipped with no setting, so that upgrades
    // practically never change it and dpkg never has to ask (unattended-upgrades would hold the
    // upgrade back).
    static constexpr const char* operatorPath = "/etc/roadkiosk/kiosk.conf";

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

// Reads one settings file, in Qt's INI format, over the built-in values. A file that is not
// there gives the built-in values; `required` says whether that is a problem too.
SettingsReading readKioskSettings(const QString& path, bool required = false);

// A kiosk's settings files, read in this order, each over the one before.
struct SettingsFiles {
    QString packageDefaults = QString::fromUtf8(KioskSettings::packageDefaultsPath);
    // The operator's file, or the one --settings names in its place.
    QString operatorSettings = QString::fromUtf8(KioskSettings::operatorPath);
    // Named on the command line: that it is not there is a problem too.
    bool operatorNamed = false;
};

// The package's defaults, then the operator's file over them. A value the operator's file cannot
// use is named with that file, and the package's default stays (the built-in value where the
// package sets none).
SettingsReading readKioskSettings(const SettingsFiles& files);

// The rotation a drop-in of earlier versions set in the unit's environment
// (ROADKIOSK_QUARTER_TURNS), used where the file sets none. An unusable value is a problem.
void takeOlderQuarterTurns(SettingsReading& reading, const QByteArray& environmentValue);

// cage's options for these settings, one argument each, before its "--".
QStringList compositorOptions(const KioskSettings& settings);

} // namespace roadkiosk
