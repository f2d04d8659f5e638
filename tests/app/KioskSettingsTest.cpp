#include "app/KioskSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace roadkiosk::testing {
namespace {

using namespace std::chrono_literals;

QString written(const QTemporaryDir& folder, const QByteArray& text)
{
    const QString path = folder.filePath("kiosk.conf");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

TEST(KioskSettings, TheShippedFileTurnsTheIdleReturnOnAtThreeMinutes)
{
    const SettingsReading reading = readKioskSettings(ROADKIOSK_SHIPPED_SETTINGS, true);
    EXPECT_TRUE(reading.problems.isEmpty()) << reading.problems.join("\n").toStdString();
    EXPECT_EQ(reading.settings.idleReturn, 180s);
}

TEST(KioskSettings, BuiltInTheKioskStaysWhereTheLastVisitorLeftIt)
{
    EXPECT_EQ(KioskSettings{}.idleReturn, 0s);
    QTemporaryDir folder;
    const SettingsReading absent = readKioskSettings(folder.filePath("none.conf"));
    EXPECT_EQ(absent.settings, KioskSettings{});
    EXPECT_TRUE(absent.problems.isEmpty()) << "a machine without the package's file is no fault";
    const SettingsReading named = readKioskSettings(folder.filePath("none.conf"), true);
    EXPECT_EQ(named.settings, KioskSettings{});
    ASSERT_EQ(named.problems.size(), 1) << "a file named on the command line that is not there";
    EXPECT_NE(named.problems[0].indexOf("none.conf"), -1);
}

// What an operator may write, and what the kiosk makes of it: the value used, and the key a
// problem names (empty: none).
TEST(KioskSettings, EachValueIsUsedOrNamedOnceWithItsKeyAndTheBuiltInValueUsed)
{
    struct Case {
        const char* text;
        std::chrono::seconds idleReturn;
        const char* named;
    };
    const Case cases[] = {
        {"[kiosk]\nidle-return-seconds=180\n", 180s, ""},
        {"[kiosk]\nidle-return-seconds = 60 \n", 60s, ""},
        {"[kiosk]\nidle-return-seconds=0\n", 0s, ""},
        {"[kiosk]\nidle-return-seconds=10\n", 10s, ""},
        {"[kiosk]\nidle-return-seconds=86400\n", 86400s, ""},
        {"; all comments\n# and nothing set\n", 0s, ""},
        {"[kiosk]\nidle-return-seconds=abc\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=3 minutes\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=180s\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=-5\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=2\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=90.5\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=1,5\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=99999999999999999999\n", 0s, "kiosk/idle-return-seconds"},
        {"[kiosk]\nidle-return-seconds=100000\n", 0s, "kiosk/idle-return-seconds"},
        {"idle-return-seconds=180\n", 0s, "idle-return-seconds"},          // outside its group
        {"[kiosk]\nidle-retrun-seconds=180\n", 0s, "kiosk/idle-retrun-seconds"}, // mistyped
        {"[kiosk]\nidle-return-seconds=120\ncolour=blue\n", 120s, "kiosk/colour"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const SettingsReading reading = readKioskSettings(written(folder, c.text));
        EXPECT_EQ(reading.settings.idleReturn, c.idleReturn) << c.text;
        if (std::string(c.named).empty()) {
            EXPECT_TRUE(reading.problems.isEmpty()) << c.text << reading.problems.join("\n").toStdString();
            continue;
        }
        ASSERT_EQ(reading.problems.size(), 1) << c.text << reading.problems.join("\n").toStdString();
        EXPECT_NE(reading.problems[0].indexOf(QString(c.named) + " "), -1) << reading.problems[0].toStdString();
        EXPECT_NE(reading.problems[0].indexOf("kiosk.conf"), -1) << "the file is named too";
    }
}

TEST(KioskSettings, AFileThatCannotBeReadGivesTheBuiltInValuesAndSaysSo)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("kiosk.conf"); // a folder where the file belongs
    const SettingsReading reading = readKioskSettings(folder.filePath("kiosk.conf"));
    EXPECT_EQ(reading.settings, KioskSettings{});
    EXPECT_EQ(reading.problems.size(), 1);
}

} // namespace
} // namespace roadkiosk::testing
