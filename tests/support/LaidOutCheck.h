#pragma once

#include "tests/support/CheckFixtures.h"
#include "tools/roadkiosk-tool/ScreenLayoutsOnStage.h"

namespace roadkiosk::testing {

// The screens laid out once, on the real stage offscreen: their layout does not depend on the
// content. Needs the QGuiApplication of the test's main.
inline const ScreenLayouts& layouts()
{
    static const LaidOutScreens laidOut = screenLayoutsOnStage(QString::fromStdString(ROADKIOSK_SAMPLE_CONTENT));
    EXPECT_EQ(laidOut.fault, "");
    return laidOut.layouts;
}

// The check as the tool's verb runs it, with the screens' layouts.
inline CheckReport checkLaidOut(const ContentFolder& folder)
{
    return checkContent(folder.path(), timeline(), layouts());
}

// The findings with an effect of this kind.
inline std::vector<const CheckFinding*> findingsWith(const CheckReport& report, CheckEffect::Kind kind)
{
    std::vector<const CheckFinding*> found;
    for (const CheckFinding& finding : report.findings)
        for (const CheckEffect& effect : finding.effects)
            if (effect.kind == kind) {
                found.push_back(&finding);
                break;
            }
    return found;
}

} // namespace roadkiosk::testing
