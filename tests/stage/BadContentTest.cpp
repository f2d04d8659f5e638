/*
 * Puts damaged, oversized, unreadable or changing data files and pictures before the kiosk and
 * checks that it still settles, shows a screen and answers clicks. Each test prepares a content
 * folder and has a driver, in this process or in a child one, show a section and settle before the
 * outcome is judged. Results come back as JSON state: text fields, picture slots and the current
 * label. The byte builders ahead of the tests make the malformed inputs, mostly by altering a
 * sample file that loads properly, so that one defect is tested at a time.
 */
#include "tests/support/ContentFolder.h"
#include "tools/driver/StageDriver.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace roadkiosk::testing {
namespace {

// Every bad file must end in a screen that shows, settles and still works.
struct Outcome {
    // Taken after settling but before the click, so its fields belong to the section's screen and
    // not to the one the click opens.
    QJsonObject state;
    bool settled = false;
    bool controlsWork = false;
};

Outcome visitSection001(const ContentFolder& content)
{
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    kiosk.run("show rs1 \"Scene 4\" play");
    Outcome outcome;
    // An empty reply is how the driver reports success, so it must be asked for before the state
    // is read; otherwise the load could still be under way.
    outcome.settled = kiosk.run("settle").isEmpty();
    outcome.state = kiosk.state();
    kiosk.run("click F001");
    // The state is fetched again because the click changes screens; the new label is the proof
    // that the button worked.
    outcome.controlsWork = kiosk.state()["label"].toString() == "ruaslintim";
    return outcome;
}

// Tells whether a bad file left the placed texts alone, "-" being the text a field shows before
// any value arrives. A value that is not a string converts to an empty one and so counts as
// touched.
bool untouched(const QJsonObject& fields)
{
    for (auto i = fields.begin(); i != fields.end(); ++i)
        if (i.value().toString() != "-")
            return false;
    // The loop passes trivially over an empty object, so the count is what rejects a state that
    // has no fields or lacks some.
    return fields.size() == 16;
}

const std::string corridorFile = "FXML/LINTIMJAMBI.xml";

std::string sample() { return sampleFile(corridorFile); }

std::string garbage(std::size_t size)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Widens to little-endian UTF-16 by putting a zero byte after each character, which is correct for
// ASCII text only. "<a" becomes 3C 00 61 00, preceded by FF FE when the mark is asked for.
std::string utf16(const std::string& text, bool byteOrderMark)
{
    std::string wide = byteOrderMark ? std::string("\xFF\xFE", 2) : std::string();
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Well formed at any depth, so only the nesting can trouble the parser: 2 levels give
// <a><a></a></a> inside the name element.
std::string deeplyNested(int levels)
{
    std::string text = "<data><inforuas><namaruas>";
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text + "</namaruas></inforuas></data>";
}

// Changes the first occurrence only, and returns the text as it came when `from` is absent.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(BadDataFiles, EveryCaseEndsInAWorkingScreen)
{
    // Either is for input that a parser may reasonably refuse or accept; those cases still have to
    // settle, keep all their fields and answer the click.
    enum class Fields { Untouched, Filled, Either };
    const std::string xml = sample();
    // Each entity holds sixteen of the one before: a is 16 characters, b 256, c 4,096 and d 65,536
    // if fully expanded. The text brings its own XML declaration, which is why the sample's is cut
    // off where the two are joined; a second one would make the file malformed.
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE data [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                             "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    const struct {
        const char* name;
        // A std::string and not a char pointer, since several cases contain zero bytes that would
        // end a C string early.
        std::string bytes;
        Fields expected;
    } cases[] = {
        {"empty", "", Fields::Untouched},
        {"truncated early", xml.substr(0, 10), Fields::Untouched},
        {"truncated in a record", xml.substr(0, xml.size() / 2), Fields::Untouched},
        {"truncated before the root ends", xml.substr(0, xml.rfind('<')), Fields::Untouched},
        {"not XML at all", "Ini bukan berkas XML.\n", Fields::Untouched},
        {"binary garbage", garbage(4096), Fields::Untouched},
        {"NUL bytes", std::string(512, '\0'), Fields::Untouched},
        {"invalid UTF-8 in a value", replaced(xml, "KUALA JERAMIN", "KUALA \xC3\x28\xFF JERAMIN"), Fields::Either},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + xml, Fields::Filled},
        {"UTF-16 with a byte-order mark", utf16(xml, true), Fields::Untouched},
        {"UTF-16 without a byte-order mark", utf16(xml, false), Fields::Untouched},
        {"a false encoding", replaced(xml, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""), Fields::Filled},
        {"an entity-expansion bomb", bomb + xml.substr(xml.find("?>") + 2), Fields::Filled},
        // Never read: its reference is to an entity whose text is not in the file, so the file fails.
        {"an external entity", "<?xml version=\"1.0\"?><!DOCTYPE data [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
                                   replaced(xml.substr(xml.find("?>") + 2), "<namaruas>", "<namaruas>&x;"),
         Fields::Untouched},
        {"100 000 levels of nesting", deeplyNested(100000), Fields::Either},
        {"CDATA in a value", replaced(xml, "<nolink>001.</nolink>", "<nolink><![CDATA[001.]]></nolink>"), Fields::Filled},
        {"comments and instructions between and inside records",
         replaced(replaced(xml, "<inforuas>", "<!-- a --><?pi x?><inforuas><!-- b -->"), "</inforuas>",
                  "<?pi y?></inforuas>"),
         Fields::Filled},
        {"a default namespace", replaced(xml, "xmlns:xsi=", "xmlns=\"urn:x\" xmlns:xsi="), Fields::Untouched},
        {"two roots", xml + "<other/>", Fields::Untouched},
    };
    for (const auto& c : cases) {
        // A new folder and a new driver for each case keep one bad file from influencing the next.
        ContentFolder content;
        content.write(corridorFile, c.bytes);
        const Outcome outcome = visitSection001(content);
        const QJsonObject fields = outcome.state["fields"].toObject();
        EXPECT_TRUE(outcome.settled) << c.name;
        EXPECT_TRUE(outcome.controlsWork) << c.name;
        EXPECT_EQ(fields.size(), 16) << c.name;
        if (c.expected == Fields::Untouched) {
            EXPECT_TRUE(untouched(fields)) << c.name;
        }
        if (c.expected == Fields::Filled) {
            EXPECT_EQ(fields["T4N001"].toString(), "001.") << c.name;
        }
        EXPECT_LT(fields["T4R001"].toString().size(), 1000) << c.name << ": nothing expands";
    }
}

TEST(BadDataFiles, WhatIsNotARegularFileIsNeverReadAndBlocksNothing)
{
    const struct {
        const char* name;
        // Called once the name is free: making a directory, link or pipe fails where a file
        // already exists.
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.string() + ".gone", p); }},
        {"a link loop", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p, p); }},
        {"a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a link to /dev/urandom", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/urandom", p); }},
    };
    for (const auto& c : cases) {
        ContentFolder content;
        content.remove(corridorFile);
        c.make(content / corridorFile);
        // Opening a pipe for reading normally waits for a writer, and the two devices never reach
        // an end, so a plain open and read here would never return.
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        kiosk.run("show rs1 \"Scene 4\" play");
        EXPECT_TRUE(kiosk.run("settle").isEmpty()) << c.name;
        EXPECT_TRUE(untouched(kiosk.state()["fields"].toObject())) << c.name;
        // Later reads and pictures are not held up.
        kiosk.run("show ft8 \"Scene 11\" play");
        EXPECT_TRUE(kiosk.run("settle").isEmpty()) << c.name;
        EXPECT_EQ(kiosk.state()["fields"].toObject()["T11N008"].toString(), "008.") << c.name;
        EXPECT_EQ(kiosk.state()["pictures"].toArray()[1].toObject()["state"].toString(), "shown") << c.name;
        kiosk.run("click BTX008");
        EXPECT_TRUE(kiosk.state()["ended"].toBool()) << c.name;
    }
}

TEST(BadDataFiles, AFileWithoutReadPermission)
{
    ContentFolder content;
    // Lets any user list and enter the folder, so that in the run as another user the data file
    // alone is out of reach.
    std::filesystem::permissions(content.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(content / corridorFile, std::filesystem::perms::none);
    // Permission bits do not stop root, so only an ordinary user can make this check within the
    // test's own process.
    if (::geteuid() != 0) {
        EXPECT_TRUE(untouched(visitSection001(content).state["fields"].toObject()));
        return;
    }
    // Root reads every file: the program runs as nobody instead.
    QProcess tool;
    tool.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the child run without a display; the two directories below are pointed at /tmp
        // because those inherited from root may be closed to the new user.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", "/tmp");
        environment.insert("XDG_RUNTIME_DIR", "/tmp");
        return environment;
    }());
    // Dropping the supplementary groups matters as much as changing the ids, since a group kept
    // from root could still grant access.
    tool.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", ROADKIOSK_TOOL, "drive",
                           QString::fromStdString(content.path().string())});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("show rs1 \"Scene 4\" play\nsettle\nclick F001\n");
    // Ends the child's input, so that it can finish after the third command instead of waiting for
    // more.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    // One line is expected per command: index 1 is the state after settling, index 2 the state
    // after the click.
    const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(untouched(QJsonDocument::fromJson(lines[1]).object()["fields"].toObject()));
    EXPECT_EQ(QJsonDocument::fromJson(lines[2]).object()["label"].toString(), "ruaslintim");
}

TEST(BadDataFiles, AFileReplacedWhileItIsReadShowsAsItStandsOnTheNextVisit)
{
    ContentFolder content;
    const std::string xml = sample();
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        for (int round = 0; writing; ++round) {
            // Odd rounds write the whole file and even ones a prefix whose length moves on: round
            // 0 writes nothing, round 2 writes 194 bytes if the sample is longer than that. The
            // two renames then make the name vanish for a moment.
            content.write(corridorFile, round % 2 ? xml : xml.substr(0, static_cast<std::size_t>(round * 97) % xml.size()));
            std::filesystem::rename(content / corridorFile, content / (corridorFile + ".moved"));
            std::filesystem::rename(content / (corridorFile + ".moved"), content / corridorFile);
        }
    });
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    for (int visit = 0; visit < 30; ++visit) {
        kiosk.run("show rs1 \"Scene 4\" play");
        // What a visit shows depends on the moment of its read, so only settling is checked. The
        // check must not return early, because destroying the writer thread before it is joined
        // would end the process.
        EXPECT_TRUE(kiosk.run("settle").isEmpty());
    }
    writing = false;
    // The writer has to be finished before the final write, or it could put the sample or a prefix
    // back over it.
    writer.join();
    content.write(corridorFile, replaced(xml, "<nolink>001.</nolink>", "<nolink>BARU.</nolink>"));
    kiosk.run("show rs1 \"Scene 4\" play");
    kiosk.run("settle");
    // The changed value can only come from a fresh read, so nothing kept from the earlier visits
    // may be shown.
    EXPECT_EQ(kiosk.state()["fields"].toObject()["T4N001"].toString(), "BARU.");
}

// A progressive JPEG whose last scan is repeated thousands of times.
std::string scanBomb()
{
    QByteArray progressive;
    QBuffer buffer(&progressive);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!writer.write(image))
        return {};
    // FF DA starts a scan and FF D9 ends the image. Compressed data never contains either pair,
    // because JPEG follows a data byte FF with a zero, so the search finds real markers.
    const qsizetype lastScan = progressive.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = progressive.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (lastScan < 0 || end < lastScan)
        return {};
    const QByteArray scan = progressive.mid(lastScan, end - lastScan);
    // Everything up to the end marker is kept, the last scan included; 5,000 copies follow and one
    // end marker closes the file.
    QByteArray bomb = progressive.left(end);
    for (int i = 0; i < 5000; ++i)
        bomb += scan;
    return (bomb + QByteArray("\xFF\xD9", 2)).toStdString();
}

TEST(BadPictures, EveryCaseLeavesAnEmptySlotAndAWorkingScreen)
{
    const std::string jpeg = sampleFile("FOTO/001A.JPG");
    // Shows that the file was really built: scanBomb returns an empty string when encoding fails
    // or a marker is missing, and that would merely repeat the zero-byte case.
    ASSERT_GT(QByteArray::fromStdString(scanBomb()).count(QByteArray("\xFF\xDA", 2)), 2000) << "no scan bomb";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"zero bytes", ""},
        {"a start marker only", "\xFF\xD8"},
        {"truncated", jpeg.substr(0, jpeg.size() * 2 / 3)},
        {"garbage after a start marker", "\xFF\xD8" + garbage(2000)},
        {"thousands of progressive scans", scanBomb()},
    };
    for (const auto& c : cases) {
        ContentFolder content;
        content.write("FOTO/001A.JPG", c.bytes);
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        kiosk.run("show ft1 \"Scene 11\" play");
        EXPECT_TRUE(kiosk.run("settle").isEmpty()) << c.name;
        const QJsonArray pictures = kiosk.state()["pictures"].toArray();
        // Stops here on a wrong count, since the checks below index both slots.
        ASSERT_EQ(pictures.size(), 2) << c.name;
        EXPECT_EQ(pictures[0].toObject()["state"].toString(), "empty") << c.name;
        // Only the first slot's file was replaced, so its neighbour must still load.
        EXPECT_EQ(pictures[1].toObject()["state"].toString(), "shown") << c.name;
        kiosk.run("click BTPT11001");
        EXPECT_EQ(kiosk.state()["label"].toString(), "pt1") << c.name;
    }
}

TEST(BadPictures, ANamedPipeInPlaceOfAPictureBlocksNothing)
{
    ContentFolder content;
    content.remove("FOTO/001B.JPG");
    // With no writer on the pipe, a blocking open would wait forever and the screen would never
    // settle.
    ASSERT_EQ(::mkfifo((content / "FOTO/001B.JPG").c_str(), 0644), 0);
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    kiosk.run("show ft1 \"Scene 11\" play");
    EXPECT_TRUE(kiosk.run("settle").isEmpty());
    const QJsonArray pictures = kiosk.state()["pictures"].toArray();
    EXPECT_EQ(pictures[0].toObject()["state"].toString(), "shown");
    EXPECT_EQ(pictures[1].toObject()["state"].toString(), "empty");
}

} // namespace
} // namespace roadkiosk::testing
