// The saved window position rule, the same on every system: enough of the window must be seen to drag it.
#include "shell/window_place.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// Enough of the window to take hold of it and drag it back.
constexpr int64_t kLeastVisibleSide = 32;
// More monitors than a desk holds; the primary one comes first in any case.
constexpr int32_t kMostWorkAreas = 16;

// How much of [start, start + length) lies in [areaStart, areaStart + areaLength); negative when nothing does. In 64
// bits, so that a saved position near the ends of the 32-bit range cannot overflow.
int64_t Overlap(int64_t start, int64_t length, int64_t areaStart, int64_t areaLength) {
    return std::min(start + length, areaStart + areaLength) - std::max(start, areaStart);
}

bool ShowsEnough(const ScreenRect& area, WindowPlace place, int32_t width, int32_t height) {
    return Overlap(place.left, width, area.left, area.width) >= kLeastVisibleSide &&
           Overlap(place.top, height, area.top, area.height) >= kLeastVisibleSide;
}

}  // namespace

WindowPlace VisibleWindowPlace(WindowPlace saved, int32_t width, int32_t height) {
    ScreenRect areas[kMostWorkAreas];
    const int32_t count = PlatformGetWorkAreas(areas, kMostWorkAreas);
    const bool seen = count <= 0 || std::any_of(areas, areas + count, [&](const ScreenRect& area) {
                          return ShowsEnough(area, saved, width, height);
                      });
    if (seen) {
        return saved;
    }
    return {areas[0].left, areas[0].top};
}
