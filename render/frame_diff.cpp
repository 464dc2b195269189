// Rows are compared whole first, since in most frames most rows are unchanged; a changed row is then narrowed to
// its first and last differing pixel. Consecutive changed rows form one band.
#include "render/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace {

// The span [left, right) of differing pixels in one row; left == right when the rows are equal.
struct RowChange {
    int32_t left;
    int32_t right;
};

RowChange CompareRow(const uint32_t* shown, const uint32_t* next, int32_t width) {
    if (std::memcmp(shown, next, static_cast<size_t>(width) * sizeof(uint32_t)) == 0) {
        return {0, 0};
    }
    int32_t left = 0;
    while (shown[left] == next[left]) {
        ++left;
    }
    int32_t right = width;
    while (shown[right - 1] == next[right - 1]) {
        --right;
    }
    return {left, right};
}

void Join(PixelRect& rect, int32_t left, int32_t right, int32_t bottom) {
    const int32_t newLeft = std::min(rect.x, left);
    const int32_t newRight = std::max(rect.x + rect.width, right);
    rect.x = newLeft;
    rect.width = newRight - newLeft;
    rect.height = bottom - rect.y;
}

}  // namespace

int32_t FindChangedRects(const Bitmap& shown, const Bitmap& next, PixelRect rects[], int32_t capacity) {
    if (next.IsEmpty() || capacity <= 0) {
        return 0;
    }
    if (shown.width != next.width || shown.height != next.height) {
        rects[0] = {0, 0, next.width, next.height};
        return 1;
    }
    int32_t count = 0;
    bool inBand = false;
    for (int32_t y = 0; y < next.height; ++y) {
        const size_t row = static_cast<size_t>(y) * next.width;
        const RowChange change = CompareRow(&shown.pixels[row], &next.pixels[row], next.width);
        if (change.left == change.right) {
            inBand = false;
            continue;
        }
        if (inBand || count == capacity) {
            Join(rects[count - 1], change.left, change.right, y + 1);
        } else {
            rects[count++] = {change.left, y, change.right - change.left, 1};
        }
        inBand = true;
    }
    return count;
}

void CopyRects(Bitmap& target, const Bitmap& source, const PixelRect rects[], int32_t count) {
    if (target.width != source.width || target.height != source.height) {
        target = CreateBitmap(source.width, source.height);
    }
    for (int32_t i = 0; i < count; ++i) {
        const PixelRect& r = rects[i];
        Blit(target, r.x, r.y, r.width, r.height, source, r.x, r.y, RasterOp::Copy);
    }
}
