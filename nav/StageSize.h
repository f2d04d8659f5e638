#pragma once

namespace roadkiosk {

// The stage that screen content is laid out on, in its own pixels; the window shows it scaled to
// fit. Pictures are placed, and the check measures them, in these pixels.
struct StageSize {
    int width;
    int height;
};

inline constexpr StageSize stageSize{1080, 1920};

} // namespace roadkiosk
