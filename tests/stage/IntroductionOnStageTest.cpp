#include "screens/ScreenLabels.h"
#include "stage/QuickItems.h"
#include "tools/driver/StageDriver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

// The items under ROOT that draw through a layer of their own, with their sizes.
void layeredItems(QQuickItem* item, std::vector<QSizeF>& found)
{
    if (auto* layer = qvariant_cast<QObject*>(item->property("layer")); layer && layer->property("enabled").toBool())
        found.push_back(item->size());
    for (QQuickItem* child : item->childItems())
        layeredItems(child, found);
}

// The texts of the items under ROOT made from Text, and how many items are made from COMPONENT.
void textsOf(QQuickItem* item, std::vector<std::string>& texts)
{
    if (isMadeFrom(item, "QQuickText"))
        texts.push_back(item->property("text").toString().toStdString());
    for (QQuickItem* child : item->childItems())
        textsOf(child, texts);
}

int countMadeFrom(QQuickItem* item, const char* component)
{
    int count = isMadeFrom(item, component) ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        count += countMadeFrom(child, component);
    return count;
}

// The scene graph the window is made for, chosen for this test and set back after it: the choice
// holds for every window made after it in the process.
struct ChosenSceneGraph {
    explicit ChosenSceneGraph(QSGRendererInterface::GraphicsApi api) : before(QQuickWindow::graphicsApi())
    {
        QQuickWindow::setGraphicsApi(api);
    }
    ~ChosenSceneGraph() { QQuickWindow::setGraphicsApi(before); }
    ChosenSceneGraph(const ChosenSceneGraph&) = delete;
    ChosenSceneGraph& operator=(const ChosenSceneGraph&) = delete;
    QSGRendererInterface::GraphicsApi before;
};

// The introduction is the start's first frame and each of its frames is made anew. A layer over
// the whole stage costs the software scene graph a stage-sized picture drawn and copied on every
// one of them (8 of the first frame's 16 ms on two cores), and smooths nothing there: the software
// scene graph fills paths smooth itself. (OpenGL's multisampled layer needs a GPU to be seen.)
TEST(IntroductionOnStage, TheSoftwareSceneGraphDrawsNoFrameThroughALayerOfTheStageSize)
{
    const ChosenSceneGraph chosen(QSGRendererInterface::Software);
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    const ScreenCatalogue& catalogue = kiosk.navigator().catalogue();
    int frames = 0;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        if (catalogue.at(index).scene != scenes::introduction)
            continue;
        ++frames;
        kiosk.navigator().enterPosition(index);
        QQuickItem* shown = kiosk.stage().shownContent();
        ASSERT_NE(shown, nullptr) << "introduction position " << index;
        std::vector<QSizeF> layers;
        layeredItems(shown, layers);
        for (const QSizeF& size : layers)
            EXPECT_FALSE(size.width() >= 1080 && size.height() >= 1920)
                << "introduction position " << index << ": a layer of " << size.width() << " x " << size.height();
    }
    EXPECT_EQ(frames, 60);
}

// The first frame is the program's start: it lays out no text (the font is loaded with the first
// one). The emblem and the titles are made from the frame that first shows them, and are there to
// the last frame.
TEST(IntroductionOnStage, TheTitlesComeInAfterTheFirstFrameAndStayToTheLast)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    const ScreenCatalogue& catalogue = kiosk.navigator().catalogue();
    std::vector<std::size_t> frames;
    for (std::size_t index = 0; index < catalogue.size(); ++index)
        if (catalogue.at(index).scene == scenes::introduction)
            frames.push_back(index);
    ASSERT_EQ(frames.size(), 60U);
    // The emblem's letters, then the titles.
    const std::vector<std::string> titles = {"JN", "JALAN NASIONAL", "Informasi Ruas dan Jembatan",
                                             "Jaringan jalan nasional di wilayah provinsi"};
    struct Case {
        int frame; // counted from 1
        bool titlesMade;
    };
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{18, false}, Case{19, true}, Case{40, true},
                          Case{60, true}}) {
        kiosk.navigator().enterPosition(frames[std::size_t(c.frame - 1)]);
        QQuickItem* shown = kiosk.stage().shownContent();
        ASSERT_NE(shown, nullptr) << "frame " << c.frame;
        std::vector<std::string> texts;
        textsOf(shown, texts);
        EXPECT_EQ(texts, c.titlesMade ? titles : std::vector<std::string>()) << "frame " << c.frame;
        EXPECT_EQ(countMadeFrom(shown, "RoadShieldLogo"), c.titlesMade ? 1 : 0) << "frame " << c.frame;
    }
}

} // namespace
} // namespace roadkiosk::testing
