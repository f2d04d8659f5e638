#pragma once

// Visits on the real stage, as the stage tests make them: a screen shown and settled, a real
// mouse tap on a control, and two pictures told apart.
#include "tools/driver/StageDriver.h"
#include "tools/driver/StageInspection.h"

#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QTest>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

namespace roadkiosk::testing {

inline void show(StageDriver& kiosk, const QString& label, const QString& scene)
{
    ASSERT_EQ(kiosk.run(QString("show %1 \"%2\" stop").arg(label, scene)), QString()) << label.toStdString();
    ASSERT_EQ(kiosk.run("settle"), QString());
}

inline QPoint centreOf(StageDriver& kiosk, const char* id)
{
    QQuickItem* control = findControl(kiosk.stage(), id);
    EXPECT_NE(control, nullptr) << id;
    if (!control)
        return {};
    return control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
}

// A tap a second after the last screen change, which the screen takes.
inline void tap(StageDriver& kiosk, const char* id)
{
    kiosk.letTimePass(std::chrono::seconds(1));
    QTest::mouseClick(&kiosk.stage().window(), Qt::LeftButton, {}, centreOf(kiosk, id));
    ASSERT_EQ(kiosk.run("settle"), QString());
}

// Pixels that differ by more than a few levels: a title fitted to its width may round apart, and
// the edges of large glyphs come up to a dozen levels apart once other stages in the same process
// have drawn them before.
inline int pixelsApart(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    constexpr int levels = 16;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
                std::abs(qBlue(p) - qBlue(q)) > levels)
                ++apart;
        }
    return apart;
}

} // namespace roadkiosk::testing
