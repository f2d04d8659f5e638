// Pictures on the real stage: as cameras and editors write them, and decodes that never hold up a
// data sheet or the end of the program.
#include "stage/JpegDecoding.h"
#include "tests/support/ContentFolder.h"
#include "tools/driver/StageDriver.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace roadkiosk::testing {
namespace {

std::string testPicture(const std::string& name)
{
    std::ifstream in(std::filesystem::path(ROADKIOSK_TEST_PICTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Decodes that wait until the test lets them go, and a count of those begun.
struct DecodeHold {
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;
    bool released = false;

    static QtStage::PictureDecoder decoder(const std::shared_ptr<DecodeHold>& hold)
    {
        return [hold](std::string_view bytes, const PicturePlacement& placement) {
            {
                std::unique_lock lock(hold->mutex);
                ++hold->begun;
                hold->changed.notify_all();
                hold->changed.wait(lock, [&] { return hold->released; });
            }
            return decodeJpeg(bytes, placement);
        };
    }
    int begunSoFar()
    {
        const std::lock_guard lock(mutex);
        return begun;
    }
    // Waits for that many begun without running the interface thread; false if they never begin.
    bool begunWithoutTheEventLoop(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return begun >= count; });
    }
    void release()
    {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// Runs the interface thread until the condition holds; false if it never does.
template <typename Condition> bool runUntil(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

QColor shownAt(const QImage& screen, double x, double y) { return screen.pixelColor(QPointF(x, y).toPoint()); }

::testing::AssertionResult near(const QColor& colour, const QColor& expected, int tolerance = 10)
{
    if (std::abs(colour.red() - expected.red()) <= tolerance && std::abs(colour.green() - expected.green()) <= tolerance &&
        std::abs(colour.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << colour.name().toStdString() << " is not " << expected.name().toStdString();
}

TEST(PicturesOnStage, APortraitPhotoTurnedByItsCameraStandsUprightInItsSlot)
{
    for (const char* name : {"portrait-photo-6.jpg", "portrait-photo-8.jpg"}) {
        SCOPED_TRACE(name);
        ContentFolder content;
        content.write("FOTO/001A.JPG", testPicture(name));
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        kiosk.run("show ft1 \"Scene 11\" play");
        ASSERT_TRUE(kiosk.run("settle").isEmpty());
        const QJsonObject upper = kiosk.state()["pictures"].toArray()[0].toObject();
        EXPECT_EQ(upper["state"].toString(), "shown");
        EXPECT_EQ(upper["x"].toDouble(), 250);
        EXPECT_EQ(upper["y"].toDouble(), 530);
        // 300 x 400 as shown, at 1.45.
        const PictureItem* picture = shownPictures(kiosk.stage()).front();
        EXPECT_EQ(picture->width(), 435);
        EXPECT_EQ(picture->height(), 580);
        // The generator's upright quadrants: red, green; blue, yellow.
        const QImage screen = kiosk.stage().window().grabWindow();
        ASSERT_EQ(screen.size(), QSize(1080, 1920));
        EXPECT_TRUE(near(shownAt(screen, 250 + 75 * 1.45, 530 + 100 * 1.45), Qt::red));
        EXPECT_TRUE(near(shownAt(screen, 250 + 225 * 1.45, 530 + 100 * 1.45), Qt::green));
        EXPECT_TRUE(near(shownAt(screen, 250 + 75 * 1.45, 530 + 300 * 1.45), Qt::blue));
        EXPECT_TRUE(near(shownAt(screen, 250 + 225 * 1.45, 530 + 300 * 1.45), Qt::yellow));
    }
}

TEST(PicturesOnStage, ACmykOrYcckPhotoShowsInItsColours)
{
    for (const char* name : {"cmyk-adobe.jpg", "ycck-adobe.jpg"}) {
        SCOPED_TRACE(name);
        ContentFolder content;
        content.write("FOTO/001B.JPG", testPicture(name));
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        kiosk.run("show ft1 \"Scene 11\" play");
        ASSERT_TRUE(kiosk.run("settle").isEmpty());
        EXPECT_EQ(kiosk.state()["pictures"].toArray()[1].toObject()["state"].toString(), "shown");
        const PictureItem* lower = shownPictures(kiosk.stage()).back();
        EXPECT_EQ(lower->width(), 46); // 32 at 1.45
        // Cyan and red above, 75 % grey below on the left, as the generator inked them.
        const QImage screen = kiosk.stage().window().grabWindow();
        EXPECT_TRUE(near(shownAt(screen, 250 + 8 * 1.45, 1120 + 8 * 1.45), Qt::cyan));
        EXPECT_TRUE(near(shownAt(screen, 250 + 24 * 1.45, 1120 + 8 * 1.45), Qt::red));
        EXPECT_TRUE(near(shownAt(screen, 250 + 8 * 1.45, 1120 + 24 * 1.45), QColor(64, 64, 64)));
    }
}

// 1024 x 1024 in quadrants at 1.45 from x 250, y 530: drawn 1485 x 1485, of which 830 x 1390 lie on
// the stage, with the quadrants' corner at 992, 1272.
TEST(PicturesOnStage, APhotoLargerThanTheStageHandsTheRendererOnlyItsPartOnTheStage)
{
    QImage painted(1024, 1024, QImage::Format_RGB32);
    painted.fill(Qt::red);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            if (x >= 512 || y >= 512)
                painted.setPixelColor(x, y, y < 512 ? Qt::green : (x < 512 ? Qt::blue : Qt::yellow));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(painted.save(&buffer, "JPG", 95));
    ContentFolder content;
    content.write("FOTO/001A.JPG", jpeg.toStdString());
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    kiosk.run("show ft1 \"Scene 11\" play");
    ASSERT_TRUE(kiosk.run("settle").isEmpty());
    const PictureItem* picture = shownPictures(kiosk.stage()).front();
    ASSERT_EQ(picture->state(), PictureItem::State::Shown);
    EXPECT_EQ(picture->size(), QSizeF(1485, 1485));
    EXPECT_EQ(picture->textureSize(), QSize(830, 1390));
    EXPECT_EQ(picture->shownPart(), QRect(0, 0, 830, 1390));
    const QImage screen = kiosk.stage().window().grabWindow();
    EXPECT_TRUE(near(shownAt(screen, 980, 1260), Qt::red));
    EXPECT_TRUE(near(shownAt(screen, 1004, 1260), Qt::green));
    EXPECT_TRUE(near(shownAt(screen, 980, 1284), Qt::blue));
    EXPECT_TRUE(near(shownAt(screen, 1075, 1915), Qt::yellow));
}

TEST(PicturesOnStage, ADataSheetFillsWhileThePhotosOfTheScreenLeftAreStillDecoding)
{
    const auto hold = std::make_shared<DecodeHold>();
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    kiosk.stage().setPictureDecoder(DecodeHold::decoder(hold));
    kiosk.run("show ft1 \"Scene 11\" play");
    ASSERT_TRUE(runUntil([&] { return hold->begunSoFar() == 2; })) << "both photos are decoding";

    kiosk.run("click BTIN11001");
    EXPECT_EQ(kiosk.state()["label"].toString(), "rs1");
    EXPECT_TRUE(kiosk.run("settle").isEmpty());
    EXPECT_EQ(kiosk.state()["fields"].toObject()["T4N001"].toString(), "001.");
    EXPECT_EQ(kiosk.state()["pictures"].toArray().size(), 0);
    EXPECT_EQ(hold->begunSoFar(), 2);

    hold->release();
    EXPECT_TRUE(kiosk.run("settle").isEmpty());
    EXPECT_EQ(kiosk.state()["pictures"].toArray().size(), 0) << "a removed picture never shows";
}

TEST(PicturesOnStage, APhotoScreensDecodesBeginWithinItsSetupAndItsPicturesShowAsPlaced)
{
    // Both decodes begin while the interface thread has not yet come back to its event loop, so
    // while the screen's first frame is drawn, not after it; and with the setup's place and scale.
    const auto hold = std::make_shared<DecodeHold>();
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    kiosk.stage().setPictureDecoder(DecodeHold::decoder(hold));
    kiosk.navigator().showScreen({"ft1", "Scene 11"}, NavMode::Play);
    EXPECT_TRUE(hold->begunWithoutTheEventLoop(2)) << "the decodes wait for the event loop";

    hold->release();
    ASSERT_TRUE(kiosk.run("settle").isEmpty());
    const QJsonArray pictures = kiosk.state()["pictures"].toArray();
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(hold->begunSoFar(), 2) << "each picture decoded once";
    // 400 x 300 at 1.45, from 250, 530 and 250, 1120 (the sample's photo screen).
    const std::vector<const PictureItem*> shown = shownPictures(kiosk.stage());
    ASSERT_EQ(shown.size(), 2U);
    for (const PictureItem* picture : shown) {
        EXPECT_EQ(picture->state(), PictureItem::State::Shown);
        EXPECT_EQ(picture->textureSize(), QSize(580, 435));
        EXPECT_EQ(picture->shownPart(), QRect(0, 0, 580, 435));
    }
    EXPECT_EQ(shown[0]->position(), QPointF(250, 530));
    EXPECT_EQ(shown[1]->position(), QPointF(250, 1120));
}

TEST(PicturesOnStage, TogglingPhotosAndSheetDecodesOnlyWhatIsStillShown)
{
    const auto hold = std::make_shared<DecodeHold>();
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    kiosk.stage().setPictureDecoder(DecodeHold::decoder(hold));
    kiosk.run("show ft1 \"Scene 11\" play");
    ASSERT_TRUE(runUntil([&] { return hold->begunSoFar() == 2; }));
    for (int toggle = 0; toggle < 10; ++toggle) {
        kiosk.run("click BTIN11001");
        ASSERT_TRUE(kiosk.run("settle").isEmpty()) << toggle;
        EXPECT_EQ(kiosk.state()["fields"].toObject()["T4N001"].toString(), "001.") << toggle;
        kiosk.run("click BTFT4001");
        ASSERT_EQ(kiosk.state()["label"].toString(), "ft1") << toggle;
    }
    EXPECT_EQ(hold->begunSoFar(), 2) << "the pictures of the visits in between wait, unread";

    hold->release();
    ASSERT_TRUE(kiosk.run("settle").isEmpty());
    // The two held decodes went on to their end; of the twenty queued, only the last visit's two ran.
    EXPECT_EQ(hold->begunSoFar(), 4);
    const QJsonArray pictures = kiosk.state()["pictures"].toArray();
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0].toObject()["state"].toString(), "shown");
    EXPECT_EQ(pictures[1].toObject()["state"].toString(), "shown");
}

TEST(PicturesOnStage, DecodesThatEndAfterTheirStageIsGoneHandNothingOver)
{
    // The stage goes (the program ends, the stage is made again) while the two photos of a screen
    // are still decoding; the decodes end afterwards, with real pictures, into a stage that is gone.
    const auto hold = std::make_shared<DecodeHold>();
    {
        const auto kiosk = std::make_unique<StageDriver>(ROADKIOSK_SAMPLE_CONTENT);
        kiosk->stage().setPictureDecoder(DecodeHold::decoder(hold));
        kiosk->run("show ft1 \"Scene 11\" play");
        ASSERT_TRUE(runUntil([&] { return hold->begunSoFar() == 2; })) << "both photos are decoding";
    }
    hold->release();
    // Each decode holds the decoder, and with it the hold, until it has handed its picture over or not.
    ASSERT_TRUE(runUntil([&] { return hold.use_count() == 1; })) << "the decodes never ended";
    // What they might have posted to the stage that is gone arrives now.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
        QThread::msleep(5);
    }

    // The next stage shows the same screen's photos as its own.
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    kiosk.run("show ft1 \"Scene 11\" play");
    ASSERT_TRUE(kiosk.run("settle").isEmpty());
    const QJsonArray pictures = kiosk.state()["pictures"].toArray();
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0].toObject()["state"].toString(), "shown");
    EXPECT_EQ(pictures[1].toObject()["state"].toString(), "shown");
}

TEST(PicturesOnStage, TheProcessEndsWhileADecodeIsHeld)
{
    // The program of app/main.cpp on the sample content, whose decodes never end: it shows a photo
    // screen and presses Exit once a decode has begun.
    QProcess kiosk;
    kiosk.start(ROADKIOSK_EXIT_WHILE_DECODING, {ROADKIOSK_SAMPLE_CONTENT});
    ASSERT_TRUE(kiosk.waitForStarted());
    const bool ended = kiosk.waitForFinished(60000);
    if (!ended) {
        kiosk.kill();
        kiosk.waitForFinished();
    }
    const QString said = QString::fromUtf8(kiosk.readAllStandardOutput());
    ASSERT_TRUE(ended) << "still running after Exit: " << said.toStdString();
    EXPECT_EQ(kiosk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kiosk.exitCode(), 0) << kiosk.readAllStandardError().toStdString();
    EXPECT_TRUE(said.contains("exit pressed while a decode is held")) << said.toStdString();
}

} // namespace
} // namespace roadkiosk::testing
