#include "app/KioskSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace roadkiosk {

namespace {

constexpr const char* idleReturnKey = "kiosk/idle-return-seconds";
constexpr const char* websiteAddressKey = "kiosk/website-address";
constexpr const char* severalOutputsKey = "display/outputs";
constexpr const char* rotationKey = "display/rotation";
// Shorter than this, a visitor still reading a data sheet would be sent away; longer than a day
// is a typing error.
constexpr long long shortestIdleReturn = 10;
constexpr long long longestIdleReturn = 24 * 60 * 60;
// Longer than this, the address no longer fits its three lines on the website screen (a 256
// character one is cut after about 150), and its QR code's modules grow too fine for a phone.
constexpr qsizetype longestWebsiteAddress = 120;

constexpr const char* knownKeys[] = {idleReturnKey, websiteAddressKey, severalOutputsKey, rotationKey};

// Qt's INI reader takes only ";" for a comment: "#rotation=90" is a key "#rotation", which an
// operator wrote as a setting put aside, as in the shipped file.
bool commentedOut(const QString& key) { return key.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('#')); }

// The value as the operator wrote it: QSettings reads "1,5" as a list, which shows as its parts.
QString written(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString unusable(const QString& path, const char* key, const QString& value, const QString& wanted,
                 const QString& used)
{
    return path + QStringLiteral(": ") + QLatin1String(key) + QStringLiteral(" = \"") + value + QStringLiteral("\" ") +
           wanted + QStringLiteral("; ") + used + QStringLiteral(" is used");
}

bool isWebsiteAddress(const QString& value)
{
    if (value.isEmpty() || value.size() > longestWebsiteAddress)
        return false;
    const QUrl address(value, QUrl::StrictMode);
    return address.isValid() && (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https")) &&
           !address.host().isEmpty();
}

std::optional<int> quarterTurnsOfDegrees(const QString& value)
{
    bool number = false;
    const int degrees = value.toInt(&number);
    if (!number || degrees < 0 || degrees % 90 != 0 || degrees > 270)
        return std::nullopt;
    return degrees / 90;
}

} // namespace

QString KioskSettings::builtInWebsiteAddress() { return QString::fromUtf8(ROADKIOSK_WEBSITE_ADDRESS); }

namespace {

// The value in force for a key before this file: the package's default where it set one,
// otherwise the built-in value, as the line for a value that cannot be used says.
QString fallback(const QString& value, bool builtIn)
{
    return (builtIn ? QStringLiteral("the built-in ") : QStringLiteral("the package's default ")) + value;
}

QString idleReturnText(std::chrono::seconds idleReturn)
{
    return idleReturn.count() == 0 ? QStringLiteral("0 (the kiosk stays on its screen)")
                                   : QString::number(idleReturn.count());
}

QString rotationText(std::optional<int> quarterTurns)
{
    return quarterTurns.value_or(0) == 0 ? QStringLiteral("0 (the output is not turned)")
                                         : QString::number(*quarterTurns * 90);
}

// Reads one file over the settings in force, which `before` names: each value it sets replaces
// the one before; a value it cannot use is named, and the one before stays.
void readOver(SettingsReading& reading, const QString& path, bool required, const QString& before)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        if (required)
            reading.problems << path + QStringLiteral(": is not there; ") + before + QStringLiteral(" are used");
        return;
    }
    if (!file.isFile() || !file.isReadable()) {
        reading.problems << path + QStringLiteral(": cannot be read; ") + before + QStringLiteral(" are used");
        return;
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        reading.problems << path + QStringLiteral(": is not a settings file in INI form; ") + before +
                                QStringLiteral(" are used");
        return;
    }

    for (const QString& key : settings.allKeys())
        if (std::find(std::begin(knownKeys), std::end(knownKeys), key) == std::end(knownKeys) && !commentedOut(key))
            reading.problems << path + QStringLiteral(": ") + key + QStringLiteral(" is not a setting of the kiosk; it is left aside");

    const KioskSettings builtIn;
    KioskSettings& used = reading.settings;
    if (settings.contains(idleReturnKey)) {
        const QString value = written(settings.value(idleReturnKey)).trimmed();
        bool number = false;
        const long long seconds = value.toLongLong(&number);
        if (number && (seconds == 0 || (seconds >= shortestIdleReturn && seconds <= longestIdleReturn)))
            used.idleReturn = std::chrono::seconds(seconds);
        else
            reading.problems << unusable(path, idleReturnKey, value,
                                         QStringLiteral("is not a whole number of seconds from %1 to %2, or 0 for never")
                                             .arg(shortestIdleReturn)
                                             .arg(longestIdleReturn),
                                         fallback(idleReturnText(used.idleReturn), used.idleReturn == builtIn.idleReturn));
    }
    if (settings.contains(websiteAddressKey)) {
        const QString value = written(settings.value(websiteAddressKey)).trimmed();
        if (isWebsiteAddress(value))
            used.websiteAddress = value;
        else
            reading.problems << unusable(path, websiteAddressKey, value,
                                         QStringLiteral("is not a web address (http:// or https://, a host, at most %1 "
                                                        "characters, no spaces)")
                                             .arg(longestWebsiteAddress),
                                         fallback(used.websiteAddress, used.websiteAddress == builtIn.websiteAddress));
    }
    if (settings.contains(severalOutputsKey)) {
        const QString value = written(settings.value(severalOutputsKey)).trimmed();
        if (value == QLatin1String("extend"))
            used.severalOutputs = SeveralOutputs::Extend;
        else if (value == QLatin1String("last"))
            used.severalOutputs = SeveralOutputs::Last;
        else
            reading.problems << unusable(path, severalOutputsKey, value,
                                         QStringLiteral("is neither extend (across every output) nor last (the output "
                                                        "connected last)"),
                                         fallback(used.severalOutputs == SeveralOutputs::Last ? QStringLiteral("last")
                                                                                             : QStringLiteral("extend"),
                                                  used.severalOutputs == builtIn.severalOutputs));
    }
    if (settings.contains(rotationKey)) {
        const QString value = written(settings.value(rotationKey)).trimmed();
        if (const auto turns = quarterTurnsOfDegrees(value))
            used.quarterTurns = turns;
        else
            reading.problems << unusable(path, rotationKey, value,
                                         QStringLiteral("is not 0, 90, 180 or 270 (degrees clockwise)"),
                                         fallback(rotationText(used.quarterTurns), !used.quarterTurns));
    }
}

} // namespace

SettingsReading readKioskSettings(const QString& path, bool required)
{
    SettingsReading reading;
    readOver(reading, path, required, QStringLiteral("the built-in settings"));
    return reading;
}

SettingsReading readKioskSettings(const SettingsFiles& files)
{
    SettingsReading reading;
    // Without the package's defaults beside the operator's file the package is broken (a plain
    // install or a developer's machine has neither): the kiosk runs on the built-in values under
    // the operator's, and says so.
    if (!QFileInfo::exists(files.packageDefaults) && !files.operatorNamed && QFileInfo::exists(files.operatorSettings))
        reading.problems << files.packageDefaults +
                                QStringLiteral(": is not there; the built-in values are used where ") +
                                files.operatorSettings + QStringLiteral(" sets none");
    const QString builtIn = QStringLiteral("the built-in settings");
    readOver(reading, files.packageDefaults, false, builtIn);
    readOver(reading, files.operatorSettings, files.operatorNamed,
             QFileInfo::exists(files.packageDefaults) ? QStringLiteral("the package's defaults") : builtIn);
    return reading;
}

void takeOlderQuarterTurns(SettingsReading& reading, const QByteArray& environmentValue)
{
    if (reading.settings.quarterTurns || environmentValue.isEmpty())
        return;
    const QString value = QString::fromLocal8Bit(environmentValue).trimmed();
    bool number = false;
    const int turns = value.toInt(&number);
    if (number && turns >= 0 && turns <= 3)
        reading.settings.quarterTurns = turns;
    else
        reading.problems << QStringLiteral("ROADKIOSK_QUARTER_TURNS=") + value +
                                QStringLiteral(" (the unit's environment) is not 0, 1, 2 or 3; the output is not turned");
}

QStringList compositorOptions(const KioskSettings& settings)
{
    QStringList options;
    if (settings.severalOutputs == SeveralOutputs::Last)
        options << QStringLiteral("-m") << QStringLiteral("last");
    // cage 0.1.4 turns its output a quarter clockwise for each -r.
    for (int turn = 0; turn < settings.quarterTurns.value_or(0); ++turn)
        options << QStringLiteral("-r");
    return options;
}

} // namespace roadkiosk
