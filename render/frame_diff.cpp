// Each row is compared whole first (or the part of it that can have changed), since in most frames most rows are
// unchanged; a changed row is then narrowed to its first and last differing pixel. Consecutive changed rows form
// one band.
#include "render/frame_diff.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The span [left, right) of differing pixels in one row; left == right when the rows are equal.
struct RowChange {
    int32_t left;
    int32_t right;
};

// Pixels compared at a time while narrowing a changed row: one fixed-size memcmp, which the compiler makes a few wide
// loads, in place of a loop that stops at every pixel.
constexpr int32_t kNarrowingBlock = 8;

// The span of differing pixels among the columns [left, right) of one row, found by narrowing from both ends.
RowChange NarrowRow(const uint32_t* shown, const uint32_t* next, int32_t left, int32_t right) {
    constexpr size_t kBlockBytes = kNarrowingBlock * sizeof(uint32_t);
    while (right - left >= kNarrowingBlock && std::memcmp(shown + left, next + left, kBlockBytes) == 0) {
        left += kNarrowingBlock;
    }
    while (left < right && shown[left] == next[left]) {
        ++left;
    }
    if (left == right) {
        return {0, 0};
    }
    while (right - left >= kNarrowingBlock &&
           std::memcmp(shown + right - kNarrowingBlock, next + right - kNarrowingBlock, kBlockBytes) == 0) {
        right -= kNarrowingBlock;
    }
    while (shown[right - 1] == next[right - 1]) {
        --right;
    }
    return {left, right};
}

// Compares the columns [left, right) of one row: whole first, since in most frames most rows are unchanged.
RowChange CompareRow(const uint32_t* shown, const uint32_t* next, int32_t left, int32_t right) {
    if (left >= right ||
        std::memcmp(shown + left, next + left, static_cast<size_t>(right - left) * sizeof(uint32_t)) == 0) {
        return {0, 0};
    }
    return NarrowRow(shown, next, left, right);
}

// Compares the columns [left, right) of a row around the columns `spanned`, whose own changes widen nothing (the
// rectangle the row joins spans them, or they are known to have changed): exactly only beyond them; within them it is
// enough to know whether any pixel changed, and nothing is compared when they are known to have. Joining the span
// returned gives the rectangle that joining the row's exact change would.
RowChange CompareRowAround(const uint32_t* shown, const uint32_t* next, int32_t left, int32_t right, RowChange spanned,
                           bool spannedChanged) {
    const int32_t spannedLeft = std::clamp(spanned.left, left, right);
    const int32_t spannedRight = std::clamp(spanned.right, spannedLeft, right);
    // Beside a band, a row of play mostly changed: narrowed at once, with no whole comparison first.
    const RowChange before = NarrowRow(shown, next, left, spannedLeft);
    const RowChange after = NarrowRow(shown, next, spannedRight, right);
    const bool changedBefore = before.left != before.right;
    const bool changedAfter = after.left != after.right;
    if (!changedBefore && !changedAfter) {
        const bool changedWithin =
            spannedChanged || std::memcmp(shown + spannedLeft, next + spannedLeft,
                                          static_cast<size_t>(spannedRight - spannedLeft) * sizeof(uint32_t)) != 0;
        return changedWithin ? RowChange{spannedLeft, spannedRight} : RowChange{0, 0};
    }
    return {changedBefore ? before.left : spannedLeft, changedAfter ? after.right : spannedRight};
}

RowChange Columns(const PixelRect& rect) {
    return {rect.x, rect.x + rect.width};
}

RowChange Hull(RowChange a, RowChange b) {
    return {std::min(a.left, b.left), std::max(a.right, b.right)};
}

void Join(PixelRect& rect, int32_t left, int32_t right, int32_t bottom) {
    const int32_t newLeft = std::min(rect.x, left);
    const int32_t newRight = std::max(rect.x + rect.width, right);
    rect.x = newLeft;
    rect.width = newRight - newLeft;
    rect.height = bottom - rect.y;
}

// Rows that the regions cover alike, so that each has the same columns to compare: from the leftmost to the
// rightmost that the regions cover (left == right when none), of which `known` are those taken as changed, up to the
// row `end`, where a region begins or ends.
struct Slab {
    RowChange span;
    RowChange known;
    int32_t end;
};

// Widens `span` by the columns of `rect` when it covers row y, and ends the slab at `end` where it begins or ends.
void TakeRegion(const PixelRect& rect, int32_t y, RowChange& span, int32_t& end) {
    if (rect.IsEmpty()) {
        return;
    }
    if (y < rect.y) {
        end = std::min(end, rect.y);
    } else if (y < rect.y + rect.height) {
        span.left = std::min(span.left, rect.x);
        span.right = std::max(span.right, rect.x + rect.width);
        end = std::min(end, rect.y + rect.height);
    }
}

// The slab that starts at row y, so that the rows are walked a slab at a time and those no region covers skipped.
Slab SlabAt(const ChangedRegions& changed, int32_t y, const Bitmap& next) {
    RowChange span = {INT32_MAX, INT32_MIN};
    RowChange known = {INT32_MAX, INT32_MIN};
    int32_t end = next.height;
    for (const PixelRect& region : changed.regions) {
        TakeRegion(ClipToBitmap(region, next), y, span, end);
    }
    const PixelRect throughout = ClipToBitmap(changed.changedThroughout, next);
    TakeRegion(throughout, y, known, end);
    TakeRegion(throughout, y, span, end);
    const auto orNone = [](RowChange columns) { return columns.left < columns.right ? columns : RowChange{0, 0}; };
    return {orNone(span), orNone(known), end};
}

}  // namespace

int32_t FindChangedRects(const Bitmap& shown, const Bitmap& next, PixelRect rects[], int32_t capacity) {
    return FindChangedRectsWithin(shown, next, {{{0, 0, next.width, next.height}}}, rects, capacity);
}

int32_t FindChangedRectsWithin(const Bitmap& shown, const Bitmap& next, const ChangedRegions& changed,
                               PixelRect rects[], int32_t capacity) {
    if (next.IsEmpty() || capacity <= 0) {
        return 0;
    }
    if (shown.width != next.width || shown.height != next.height) {
        rects[0] = {0, 0, next.width, next.height};
        return 1;
    }
    int32_t count = 0;
    bool inBand = false;
    for (int32_t y = 0; y < next.height;) {
        const Slab slab = SlabAt(changed, y, next);
        // A row that no region covers has not changed, and ends the band.
        if (slab.span.left == slab.span.right) {
            inBand = false;
            y = slab.end;
            continue;
        }
        // Rows with nothing to compare beside the columns known to have changed join the band alike, all at once.
        if (slab.known.left <= slab.span.left && slab.span.right <= slab.known.right) {
            if (inBand || count == capacity) {
                Join(rects[count - 1], slab.known.left, slab.known.right, slab.end);
            } else {
                rects[count++] = {slab.known.left, y, slab.known.right - slab.known.left, slab.end - y};
            }
            inBand = true;
            y = slab.end;
            continue;
        }
        const bool known = slab.known.left != slab.known.right;
        for (; y < slab.end; ++y) {
            const size_t row = static_cast<size_t>(y) * next.width;
            const bool joining = inBand || count == capacity;
            const uint32_t* const shownRow = &shown.pixels[row];
            const uint32_t* const nextRow = &next.pixels[row];
            RowChange change = {0, 0};
            if (joining || known) {
                // The columns whose changes widen nothing: the joined rectangle's, and those known to have changed.
                RowChange spanned = known ? slab.known : Columns(rects[count - 1]);
                if (joining && known) {
                    spanned = Hull(spanned, Columns(rects[count - 1]));
                }
                change = CompareRowAround(shownRow, nextRow, slab.span.left, slab.span.right, spanned, known);
            } else {
                change = CompareRow(shownRow, nextRow, slab.span.left, slab.span.right);
            }
            if (change.left == change.right) {
                inBand = false;
                continue;
            }
            if (joining) {
                Join(rects[count - 1], change.left, change.right, y + 1);
            } else {
                rects[count++] = {change.left, y, change.right - change.left, 1};
            }
            inBand = true;
        }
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
