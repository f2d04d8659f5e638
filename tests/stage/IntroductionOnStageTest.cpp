#include "screens/ScreenLabels.h"
#include "tools/driver/StageDriver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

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

} // namespace
} // namespace roadkiosk::testing
