/*
 * Checks how settings are read from files, using real files in temporary folders. A test writes a
 * text, reads it and compares both halves of the result: the settings in force and the lines that
 * name problems. Reading one path falls back on the built-in values; reading a SettingsFiles lays
 * the operator's file over the package's defaults. The files the package ships are read as well,
 * so their own text is under test. The last steps fill an unset rotation from an older environment
 * value and turn the settings into compositor options.
 */
#include "app/KioskSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace roadkiosk::testing {
namespace {

using namespace std::chrono_literals;

// Leaves the text in kiosk.conf, a fixed name that tests look for in the problem lines. QFile
// closes as it goes out of scope, so the text is on disk before anyone reads the path. Truncate
// lets a second call in the same folder replace the first text. The folder must outlive the path,
// since QTemporaryDir removes its files when destroyed.
QString written(const QTemporaryDir& folder, const QByteArray& text)
{
    const QString path = folder.filePath("kiosk.conf");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

// As written(), but under a chosen name, so that defaults and operator's file can lie in one
// folder and be told apart in a problem line.
QString writtenAs(const QTemporaryDir& folder, const char* name, const QByteArray& text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

TEST(KioskSettings, ThePackagesDefaultsTurnTheIdleReturnOnAtThreeMinutesUnderTheShippedFile)
{
    // The last field says whether the second file was named on the command line; here it was not.
    // The shipped operator's file sets nothing, so the 180 can only come from the defaults.
    const SettingsReading reading = readKioskSettings(SettingsFiles{ROADKIOSK_PACKAGE_DEFAULTS, ROADKIOSK_SHIPPED_SETTINGS, false});
    EXPECT_TRUE(reading.problems.isEmpty()) << reading.problems.join("\n").toStdString();
    EXPECT_EQ(reading.settings.idleReturn, 180s);
    // The rest as built in; the rotation unset, so that an older kiosk's drop-in still turns it.
    EXPECT_EQ(reading.settings.websiteAddress, ROADKIOSK_WEBSITE);
    EXPECT_EQ(reading.settings.severalOutputs, SeveralOutputs::Extend);
    EXPECT_EQ(reading.settings.quarterTurns, std::nullopt);
}

TEST(KioskSettings, TheShippedOperatorsFileSetsNothingAndItsExampleIsTakenAsWritten)
{
    // Anything it set would be a line that upgrades change, which dpkg then asks about.
    const SettingsReading shipped = readKioskSettings(ROADKIOSK_SHIPPED_SETTINGS, true);
    EXPECT_TRUE(shipped.problems.isEmpty()) << shipped.problems.join("\n").toStdString();
    EXPECT_EQ(shipped.settings, KioskSettings{});
    // Its example, uncommented as an operator would, is taken.
    QFile file(ROADKIOSK_SHIPPED_SETTINGS);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    // replace() changes nothing when its pattern is absent, so the example's exact form is
    // asserted first. The leading line break ties the match to the start of a line.
    ASSERT_NE(text.indexOf("\n# [kiosk]\n# website-address="), -1);
    text.replace("\n# [kiosk]\n# website-address=", "\n[kiosk]\nwebsite-address=");
    QTemporaryDir folder;
    const SettingsReading edited = readKioskSettings(written(folder, text));
    EXPECT_TRUE(edited.problems.isEmpty()) << edited.problems.join("\n").toStdString();
    EXPECT_EQ(edited.settings.websiteAddress, "https://jalan.province.go.id/");
}

TEST(KioskSettings, ThePackagesDefaultsShowEveryKeyTheKioskReads)
{
    // Each key, uncommented in a copy of the defaults, is one the kiosk takes as it stands.
    QFile shipped(ROADKIOSK_PACKAGE_DEFAULTS);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    EXPECT_NE(text.indexOf("\nidle-return-seconds="), -1);
    // These keys are commented with a bare "#" and no space, which the replacement below relies
    // on. The idle return is looked for without one, because the defaults set it.
    for (const char* key : {"website-address=", "outputs=", "rotation="})
        EXPECT_NE(text.indexOf(QByteArray("\n#") + key), -1) << key << " is not shown, commented out";
    // All three are uncommented together, so one reading shows that the whole file, with each key
    // in its own group, gives no problem.
    text.replace("\n#website-address=", "\nwebsite-address=").replace("\n#outputs=", "\noutputs=").replace("\n#rotation=", "\nrotation=");
    QTemporaryDir folder;
    const SettingsReading reading = readKioskSettings(written(folder, text));
    EXPECT_TRUE(reading.problems.isEmpty()) << reading.problems.join("\n").toStdString();
    // One quarter turn, so the rotation shown as the example is 90.
    EXPECT_EQ(reading.settings.quarterTurns, 1);
}

// The package's defaults, then the operator's file over them. A value the operator's file cannot
// use leaves the package's default in force (the built-in value where the package sets none), and
// its line names the operator's file and says which value is used. Absent files: no text.
TEST(KioskSettings, TheOperatorsFileIsReadOverThePackagesDefaults)
{
    struct Case {
        const char* defaults; // nullptr: no file
        const char* operators;
        std::chrono::seconds idleReturn;
        const char* websiteAddress; // empty: the built-in one
        // {} and 0 differ: {} means that neither file gave a usable rotation, while 0 is a value
        // that was set. An operator's rotation=0 over a default of 90 therefore gives 0, not 1.
        std::optional<int> quarterTurns;
        const char* namedFile; // "defaults", "operator" or "": no line
        const char* says;
    };
    const char* idle180 = "[kiosk]\nidle-return-seconds=180\n";
    // Each key falls back by itself: "soon" over 180 leaves 180, and a key the package does not
    // set falls to the built-in value. A file that cannot be parsed is dropped whole: 60 stands
    // before the unclosed "[kiosk", yet 180 stays in force. A bad default is still reported when
    // the operator's value replaces it, as with "soon" under 60.
    const Case cases[] = {
        {idle180, nullptr, 180s, "", {}, "", ""},
        {idle180, "", 180s, "", {}, "", ""},
        {idle180, "; only comments\n", 180s, "", {}, "", ""},
        {idle180, "[kiosk]\nidle-return-seconds=60\n", 60s, "", {}, "", ""},
        {idle180, "[kiosk]\nidle-return-seconds=0\n", 0s, "", {}, "", ""}, // the operator turns it off
        {idle180, "[kiosk]\n#idle-return-seconds=60\n", 180s, "", {}, "", ""},
        {idle180, "[kiosk]\nidle-return-seconds=soon\n", 180s, "", {}, "operator", "; the package's default 180 is used"},
        {idle180, "[kiosk]\nidle-return-seconds=5\n", 180s, "", {}, "operator", "the package's default 180 is used"},
        {idle180, "[kiosk]\nwebsite-address=ftp://x.example/\n", 180s, "", {}, "operator",
         "the built-in " ROADKIOSK_WEBSITE " is used"},
        {"[kiosk]\nwebsite-address=https://a.example/\n", "[kiosk]\nwebsite-address=https://b.example/\n", 0s,
         "https://b.example/", {}, "", ""},
        {"[kiosk]\nwebsite-address=https://a.example/\n", "[kiosk]\nwebsite-address=a.example\n", 0s,
         "https://a.example/", {}, "operator", "the package's default https://a.example/ is used"},
        {"[display]\nrotation=90\n", "[display]\nrotation=sideways\n", 0s, "", 1, "operator",
         "the package's default 90 is used"},
        {"[display]\nrotation=90\n", "[display]\nrotation=0\n", 0s, "", 0, "", ""},
        {"", "[display]\nrotation=sideways\n", 0s, "", {}, "operator", "the built-in 0 (the output is not turned) is used"},
        {"[kiosk]\nidle-return-seconds=soon\n", nullptr, 0s, "", {}, "defaults", "the built-in 0 (the kiosk stays on its screen) is used"},
        {"[kiosk]\nidle-return-seconds=soon\n", "[kiosk]\nidle-return-seconds=60\n", 60s, "", {}, "defaults", "\"soon\""},
        {idle180, "[kiosk]\ncolour=blue\n", 180s, "", {}, "operator", "kiosk/colour is not a setting"},
        {idle180, "[kiosk]\nidle-return-seconds=60\n[kiosk\n", 180s, "", {}, "operator", "the package's defaults are used"},
        // Without the package's defaults beside an operator's file: the built-in values under it.
        {nullptr, "[kiosk]\nwebsite-address=https://b.example/\n", 0s, "https://b.example/", {}, "defaults",
         "is not there; the built-in values are used where"},
        {nullptr, nullptr, 0s, "", {}, "", ""}, // neither: a plain install
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        // A nullptr still gives a path, but no file is made there; an empty text makes an empty
        // file. The two differ in the problems they give.
        const QString defaults = c.defaults ? writtenAs(folder, "defaults.conf", c.defaults) : folder.filePath("defaults.conf");
        const QString operators = c.operators ? writtenAs(folder, "kiosk.conf", c.operators) : folder.filePath("kiosk.conf");
        const SettingsReading reading = readKioskSettings(SettingsFiles{defaults, operators, false});
        const std::string what = std::string(c.defaults ? c.defaults : "(none)") + " / " + (c.operators ? c.operators : "(none)");
        EXPECT_EQ(reading.settings.idleReturn, c.idleReturn) << what;
        // An empty string's first character is the terminating zero, so *c.websiteAddress is false
        // and the built-in address is expected.
        EXPECT_EQ(reading.settings.websiteAddress.toStdString(), *c.websiteAddress ? c.websiteAddress : ROADKIOSK_WEBSITE) << what;
        EXPECT_EQ(reading.settings.quarterTurns, c.quarterTurns) << what;
        if (!*c.namedFile) {
            EXPECT_TRUE(reading.problems.isEmpty()) << what << reading.problems.join("\n").toStdString();
            continue;
        }
        // ASSERT, not EXPECT, because the next line indexes the list. A failure ends the whole
        // test, so the rows after it are not tried.
        ASSERT_EQ(reading.problems.size(), 1) << what << reading.problems.join("\n").toStdString();
        const std::string line = reading.problems[0].toStdString();
        const QString named = std::string(c.namedFile) == "defaults" ? defaults : operators;
        // rfind() from position 0 can match only at the start, so this tests for a prefix: the
        // line must open with its file's path.
        EXPECT_EQ(line.rfind(named.toStdString() + ": ", 0), 0u) << "the line begins with its file: " << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }
}

TEST(KioskSettings, SettingsNamedOnTheCommandLineStandForTheOperatorsFileAlone)
{
    QTemporaryDir folder;
    const QString defaults = writtenAs(folder, "defaults.conf", "[kiosk]\nidle-return-seconds=180\n");
    const QString trial = writtenAs(folder, "trial.conf", "[display]\noutputs=last\n");
    // The trial file sets only the outputs. The idle return of 180 must then come through from the
    // defaults, which shows that a named file replaces the operator's file and not both.
    const SettingsReading named = readKioskSettings(SettingsFiles{defaults, trial, true});
    EXPECT_TRUE(named.problems.isEmpty()) << named.problems.join("\n").toStdString();
    EXPECT_EQ(named.settings.idleReturn, 180s) << "the package's defaults still hold under it";
    EXPECT_EQ(named.settings.severalOutputs, SeveralOutputs::Last);
    // A named file that is not there is said; the package's defaults hold.
    const SettingsReading missing = readKioskSettings(SettingsFiles{defaults, folder.filePath("none.conf"), true});
    ASSERT_EQ(missing.problems.size(), 1);
    EXPECT_NE(missing.problems[0].indexOf("none.conf: is not there; the package's defaults are used"), -1)
        << missing.problems[0].toStdString();
    EXPECT_EQ(missing.settings.idleReturn, 180s);
    // A developer's trial on a machine without the package: no word of the package's defaults.
    const SettingsReading alone = readKioskSettings(SettingsFiles{folder.filePath("no-defaults.conf"), trial, true});
    EXPECT_TRUE(alone.problems.isEmpty()) << alone.problems.join("\n").toStdString();
    EXPECT_EQ(alone.settings.severalOutputs, SeveralOutputs::Last);
}

TEST(KioskSettings, BuiltInTheKioskStaysWhereTheLastVisitorLeftIt)
{
    EXPECT_EQ(KioskSettings{}.idleReturn, 0s);
    QTemporaryDir folder;
    // An absent file gives the built-in values either way. Only the second argument, true for a
    // file named on the command line, makes its absence a problem.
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
    // Whole seconds only, without unit, sign or fraction. 10 and 86400, a full day, are used,
    // while 2 and 100000 are refused; 0 is allowed although it is below 10, because it turns the
    // return off. The row of twenty nines is larger than a 64-bit integer holds and must be
    // refused too, not wrapped. A good value survives a bad neighbour: 120 is used beside the
    // unknown colour.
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
        // The space after the key makes the name end there, so a longer key that begins the same
        // way does not match.
        EXPECT_NE(reading.problems[0].indexOf(QString(c.named) + " "), -1) << reading.problems[0].toStdString();
        EXPECT_NE(reading.problems[0].indexOf("kiosk.conf"), -1) << "the file is named too";
    }
}

// The keys after the idle return, each alone in a file: what the kiosk uses, and for a value it
// cannot use, the key and the value its one line names and the built-in value it says it uses.
TEST(KioskSettings, TheWebsiteOutputsAndRotationAreUsedOrNamedWithTheBuiltInValue)
{
    struct Case {
        const char* text;
        const char* websiteAddress; // empty: the built-in one
        SeveralOutputs outputs;
        std::optional<int> quarterTurns;
        const char* named;  // the key the line names; empty: no line
        const char* says;   // what else it says: the value as written, and the value used
    };
    const SeveralOutputs extend = SeveralOutputs::Extend;
    // Each row sets at most one key, and the others must stay at their built-in values. Spaces
    // around a value and quotes about it are dropped, but case counts: "Last" is refused. Rotation
    // is written in degrees and kept as quarter turns, 270 / 90 = 3, so "1" is refused as an
    // angle. The same rotation=90 under [kiosk] is an unknown key, because a key belongs to its
    // group.
    const Case cases[] = {
        {"[kiosk]\nwebsite-address=https://jalan.example.go.id/peta\n", "https://jalan.example.go.id/peta", extend, {}, "", ""},
        {"[kiosk]\nwebsite-address = http://kiosk.example \n", "http://kiosk.example", extend, {}, "", ""},
        {"[kiosk]\nwebsite-address=https://example.org/a?b=1&c=2\n", "https://example.org/a?b=1&c=2", extend, {}, "", ""},
        {"[kiosk]\nwebsite-address=\"https://example.org/x\"\n", "https://example.org/x", extend, {}, "", ""},
        {"[kiosk]\nwebsite-address=ftp://example.org/\n", "", extend, {}, "kiosk/website-address", "\"ftp://example.org/\""},
        {"[kiosk]\nwebsite-address=javascript:alert(1)\n", "", extend, {}, "kiosk/website-address", "javascript:alert(1)"},
        {"[kiosk]\nwebsite-address=www.example.org\n", "", extend, {}, "kiosk/website-address", "\"www.example.org\""},
        {"[kiosk]\nwebsite-address=https://\n", "", extend, {}, "kiosk/website-address", "\"https://\""},
        {"[kiosk]\nwebsite-address=https://exa mple.org/\n", "", extend, {}, "kiosk/website-address", "exa mple"},
        {"[kiosk]\nwebsite-address=\n", "", extend, {}, "kiosk/website-address", "\"\""},
        {"[display]\noutputs=last\n", "", SeveralOutputs::Last, {}, "", ""},
        {"[display]\noutputs=extend\n", "", extend, {}, "", ""},
        {"[display]\noutputs=first\n", "", extend, {}, "display/outputs", "the built-in extend is used"},
        {"[display]\noutputs=Last\n", "", extend, {}, "display/outputs", "\"Last\""},
        {"[display]\nrotation=0\n", "", extend, 0, "", ""},
        {"[display]\nrotation=90\n", "", extend, 1, "", ""},
        {"[display]\nrotation=180\n", "", extend, 2, "", ""},
        {"[display]\nrotation= 270\n", "", extend, 3, "", ""},
        {"[display]\nrotation=360\n", "", extend, {}, "display/rotation", "the built-in 0 (the output is not turned) is used"},
        {"[display]\nrotation=45\n", "", extend, {}, "display/rotation", "\"45\""},
        {"[display]\nrotation=-90\n", "", extend, {}, "display/rotation", "\"-90\""},
        {"[display]\nrotation=1\n", "", extend, {}, "display/rotation", "\"1\""},
        {"[display]\nrotation=portrait\n", "", extend, {}, "display/rotation", "\"portrait\""},
        {"[display]\nrotation=90deg\n", "", extend, {}, "display/rotation", "\"90deg\""},
        {"[kiosk]\nrotation=90\n", "", extend, {}, "kiosk/rotation", "not a setting"}, // in the wrong group
        {"[display]\n#rotation=90\n;outputs=last\n", "", extend, {}, "", ""},           // put aside
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const SettingsReading reading = readKioskSettings(written(folder, c.text));
        const std::string address = *c.websiteAddress ? c.websiteAddress : ROADKIOSK_WEBSITE;
        EXPECT_EQ(reading.settings.websiteAddress.toStdString(), address) << c.text;
        EXPECT_EQ(reading.settings.severalOutputs, c.outputs) << c.text;
        EXPECT_EQ(reading.settings.quarterTurns, c.quarterTurns) << c.text;
        // No row sets the idle return, so a change here would mean that another key had leaked
        // into it.
        EXPECT_EQ(reading.settings.idleReturn, 0s) << c.text;
        if (std::string(c.named).empty()) {
            EXPECT_TRUE(reading.problems.isEmpty()) << c.text << reading.problems.join("\n").toStdString();
            continue;
        }
        ASSERT_EQ(reading.problems.size(), 1) << c.text << reading.problems.join("\n").toStdString();
        const std::string line = reading.problems[0].toStdString();
        EXPECT_NE(line.find(std::string(c.named) + " "), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_NE(line.find("kiosk.conf"), std::string::npos) << "the file is named too: " << line;
        // For an address the row's own text is the refused value, so the address used in its place
        // is checked separately.
        if (std::string(c.named) == "kiosk/website-address") {
            EXPECT_NE(line.find("the built-in " + std::string(ROADKIOSK_WEBSITE) + " is used"), std::string::npos) << line;
        }
    }
}

TEST(KioskSettings, AnAddressTooLongForItsLineAndCodeIsNamed)
{
    const std::string longest = "https://example.org/" + std::string(100, 'a'); // 120 characters
    const std::string longer = longest + "a";
    QTemporaryDir folder;
    // Both readings use the same file: the second written() truncates the first text. The joined
    // string is a temporary that lives until the whole expression ends, so its c_str() holds
    // during the call.
    const SettingsReading fits = readKioskSettings(written(folder, ("[kiosk]\nwebsite-address=" + longest + "\n").c_str()));
    EXPECT_EQ(fits.settings.websiteAddress.toStdString(), longest);
    EXPECT_TRUE(fits.problems.isEmpty());
    const SettingsReading over = readKioskSettings(written(folder, ("[kiosk]\nwebsite-address=" + longer + "\n").c_str()));
    EXPECT_EQ(over.settings.websiteAddress.toStdString(), ROADKIOSK_WEBSITE);
    EXPECT_EQ(over.problems.size(), 1);
}

// An older kiosk turned its output by a drop-in's ROADKIOSK_QUARTER_TURNS: it holds where the file
// sets no rotation, and a value it cannot use is named.
TEST(KioskSettings, AnOlderDropInsQuarterTurnsHoldWhereTheFileSetsNone)
{
    struct Case {
        const char* file;
        const char* environment;
        std::optional<int> quarterTurns;
        bool named;
    };
    // The environment counts quarter turns, the file degrees. A rotation in the file wins: 180
    // gives 2 although the drop-in says 1, and 0 stays 0 although it says 3, because a set 0 is
    // not an unset one. Where the file's value was refused the rotation is still unset, so the
    // drop-in's 1 applies and the file's line remains.
    const Case cases[] = {
        {"", "1", 1, false},
        {"", "3", 3, false},
        {"", "0", 0, false},
        {"", "", {}, false},
        {"", "5", {}, true},
        {"", "sideways", {}, true},
        {"[display]\nrotation=180\n", "1", 2, false},
        {"[display]\nrotation=0\n", "3", 0, false},
        {"[display]\nrotation=sideways\n", "1", 1, true}, // the file's line; the drop-in still turns it
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        // Not const: takeOlderQuarterTurns() works on the reading in place, so it has to come
        // after the file has been read, when it is known whether a rotation was set.
        SettingsReading reading = readKioskSettings(written(folder, c.file));
        takeOlderQuarterTurns(reading, c.environment);
        EXPECT_EQ(reading.settings.quarterTurns, c.quarterTurns) << c.file << " / " << c.environment;
        EXPECT_EQ(reading.problems.size(), c.named ? 1 : 0) << c.file << " / " << c.environment
                                                           << reading.problems.join("\n").toStdString();
        // With an empty file the line can only be about the variable. In the "sideways" row with a
        // file, the one line is the file's.
        if (c.named && !*c.file) {
            EXPECT_NE(reading.problems[0].indexOf("ROADKIOSK_QUARTER_TURNS"), -1);
        }
    }
}

// cage 0.1.4's own options, from its --help: -m extend|last, and -r once per quarter turn.
TEST(KioskSettings, TheCompositorsOptionsAreCagesOwn)
{
    struct Case {
        SeveralOutputs outputs;
        std::optional<int> quarterTurns;
        QStringList options;
    };
    // The lists are compared in order, so "-m last" must come before the turns. The default
    // arrangement gives no -m, and an unset rotation gives the same empty list as 0.
    const Case cases[] = {
        {SeveralOutputs::Extend, {}, {}},
        {SeveralOutputs::Extend, 0, {}},
        {SeveralOutputs::Extend, 1, {"-r"}},
        {SeveralOutputs::Extend, 2, {"-r", "-r"}},
        {SeveralOutputs::Extend, 3, {"-r", "-r", "-r"}},
        {SeveralOutputs::Last, {}, {"-m", "last"}},
        {SeveralOutputs::Last, 1, {"-m", "last", "-r"}},
    };
    for (const Case& c : cases) {
        KioskSettings settings;
        settings.severalOutputs = c.outputs;
        settings.quarterTurns = c.quarterTurns;
        EXPECT_EQ(compositorOptions(settings), c.options) << c.options.join(' ').toStdString();
    }
}

TEST(KioskSettings, AFileThatCannotBeReadGivesTheBuiltInValuesAndSaysSo)
{
    QTemporaryDir folder;
    // The path exists but cannot be opened as a file, which differs from an absent one: it is a
    // problem even though nobody named it on the command line. A folder also stays unreadable as a
    // file for a root user, whom permission bits would not stop.
    QDir(folder.path()).mkdir("kiosk.conf"); // a folder where the file belongs
    const SettingsReading reading = readKioskSettings(folder.filePath("kiosk.conf"));
    EXPECT_EQ(reading.settings, KioskSettings{});
    EXPECT_EQ(reading.problems.size(), 1);
}

} // namespace
} // namespace roadkiosk::testing
