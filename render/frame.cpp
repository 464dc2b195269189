// The composition of a frame from its inputs, whole or only where it changed; no platform code, so tests can
// compose frames alone.
#include "render/frame.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <optional>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/number_text.h"
#include "render/skin.h"
#include "render/snake_drawing.h"

namespace {

constexpr int32_t kItemWidth = 29;
constexpr int32_t kItemHeight = 30;
constexpr int32_t kDeadScreenX = 13;
constexpr int32_t kDeadScreenY = 14;
constexpr int32_t kDeadScreenWidth = 267;
constexpr int32_t kDeadScreenHeight = 261;
constexpr int32_t kTableNameX = 13;
constexpr int32_t kTableScoreX = 220;
constexpr int32_t kTableTop = 25;
constexpr int32_t kTableRowHeight = 24;
constexpr int32_t kScoreTextX = 395;
constexpr int32_t kScoreTextY = 243;
constexpr int32_t kScoreDigits = 3;  // scores show at least three digits: 007

// One thing a frame draws over its background. Its pixels depend only on its fields (a snake's on its points) and
// never leave its bounds; a frame's layers always come in the same order, the order they are drawn in.
enum class LayerKind { Food, Snake, DeadScreen, Button, Text };

// A text is a name of the table or a number.
constexpr int kLayerTextSize = std::max(kPlayerNameSize, kNumberTextSize);

struct Layer {
    LayerKind kind = LayerKind::Food;
    PixelRect bounds = {0, 0, 0, 0};  // clipped to the frame; left empty where unneeded
    int32_t x = 0;                    // where it is drawn
    int32_t y = 0;
    int32_t part = 0;                            // the food's kind, or the button's index in the menu
    bool highlighted = false;                    // a button under the pointer
    char text[kLayerTextSize] = {};              // a text's characters
    const std::vector<Point>* points = nullptr;  // the snake's body
};

// The most layers a frame has: the table's names and scores, the menu and the score (play has fewer). A frame's
// layers are kept in place, so that composing one allocates nothing.
constexpr size_t kMaxLayers = size_t{2} * kHighScoreCount + std::size(kMenuButtons) + 1;
constexpr size_t kMaxPlayLayers = 4 + std::size(kMenuButtons) + 1;  // the food, the snake, the info lines
static_assert(kMaxPlayLayers <= kMaxLayers, "a frame of play has more layers than a frame holds");

struct Layers {
    Layer items[kMaxLayers];
    size_t count = 0;

    Layer* begin() { return items; }
    Layer* end() { return items + count; }
    const Layer* begin() const { return items; }
    const Layer* end() const { return items + count; }
};

// Points are two 32-bit words with no padding, so equal bodies are equal bytes: one memcmp, which the library runs
// in wide vector steps, rather than a comparison per point.
static_assert(sizeof(Point) == 2 * sizeof(int32_t), "a point has padding");

bool SamePoints(const std::vector<Point>& p, const std::vector<Point>& q) {
    return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(Point)) == 0);
}

// A layer's bounds follow from its other fields, so they are not compared (a snake's are worked out only where needed).
bool SameLayer(const Layer& a, const Layer& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.part == b.part && a.highlighted == b.highlighted &&
           std::strcmp(a.text, b.text) == 0 && (a.points == nullptr) == (b.points == nullptr) &&
           (a.points == nullptr || SamePoints(*a.points, *b.points));
}

// Running extremes of points' coordinates, kept in lanes so that the compiler turns a block of them into vector
// instructions. A block of points is taken as the words it is made of, x in the even lanes and y in the odd ones, so
// that no lane has to be picked out of the points first; two points are four words, one vector register, which the
// compiler keeps in a register where it keeps larger blocks in memory.
class Extremes {
public:
    static constexpr size_t kBlockPoints = 2;

    Extremes() {
        std::fill(std::begin(least_), std::end(least_), INT32_MAX);
        std::fill(std::begin(greatest_), std::end(greatest_), INT32_MIN);
    }
    void TakeBlock(const Point* p) {
        int32_t words[kLanes];
        std::memcpy(words, p, sizeof words);
        for (size_t i = 0; i < kLanes; ++i) {
            least_[i] = std::min(least_[i], words[i]);
            greatest_[i] = std::max(greatest_[i], words[i]);
        }
    }
    void Take(const Point& p) {
        least_[0] = std::min(least_[0], p.x);
        greatest_[0] = std::max(greatest_[0], p.x);
        least_[1] = std::min(least_[1], p.y);
        greatest_[1] = std::max(greatest_[1], p.y);
    }
    // The rectangle from the least to the greatest, `margin` wider on every side: x in lanes 0 and 2, y in 1 and 3.
    PixelRect Bounds(int32_t margin, const Bitmap& target) const {
        const int64_t left = std::min(least_[0], least_[2]);
        const int64_t top = std::min(least_[1], least_[3]);
        const int64_t right = std::max(greatest_[0], greatest_[2]);
        const int64_t bottom = std::max(greatest_[1], greatest_[3]);
        return ClipToBitmap(left - margin, top - margin, right + margin + 1, bottom + margin + 1, target);
    }

private:
    static constexpr size_t kLanes = 2 * kBlockPoints;
    static_assert(kLanes == 4 && sizeof(Point[kBlockPoints]) == kLanes * sizeof(int32_t),
                  "a block of points is not the four words Bounds reads");

    int32_t least_[kLanes];
    int32_t greatest_[kLanes];
};

// The pixels of the segments between `count` points in a row; the brush reaches one pixel beyond the points on each
// side.
PixelRect SegmentsBounds(const Point* points, size_t count, const Bitmap& target) {
    if (count < 2) {
        return {0, 0, 0, 0};
    }
    Extremes extremes;
    size_t i = 0;
    for (; i + Extremes::kBlockPoints <= count; i += Extremes::kBlockPoints) {
        extremes.TakeBlock(points + i);
    }
    for (; i < count; ++i) {
        extremes.Take(points[i]);
    }
    return extremes.Bounds(1, target);
}

PixelRect SnakeBounds(const std::vector<Point>& points, const Bitmap& target) {
    return SegmentsBounds(points.data(), points.size(), target);
}

// Every layer's bounds but the snake's, which cost a pass over its points: a whole frame needs none of them, and a
// frame composed where it changed works them out where it needs them.
class LayerList {
public:
    LayerList(const Bitmap& target, Layers& layers) : target_(target), layers_(layers) { layers_.count = 0; }

    void Add(const Layer& layer, const PixelRect& bounds) {
        Layer& added = Next(layer.kind);
        added = layer;
        added.bounds = ClipToBitmap(bounds, target_);
    }
    void AddSnake(const std::vector<Point>& points) { Next(LayerKind::Snake).points = &points; }
    // A bounded copy, so a name that lost its NUL can never lead the text routine past its field.
    void AddName(int32_t x, int32_t y, const char (&name)[kPlayerNameSize]) {
        Layer& layer = Next(LayerKind::Text);
        layer.x = x;
        layer.y = y;
        CopyText(layer.text, kPlayerNameSize, name);
        layer.bounds = ClipToBitmap(FontTextBounds(x, y, layer.text), target_);
    }
    void AddNumber(int32_t x, int32_t y, const char* prefix, int32_t value, int32_t width) {
        Layer& layer = Next(LayerKind::Text);
        layer.x = x;
        layer.y = y;
        FormatNumberText(layer.text, prefix, value, width);
        layer.bounds = ClipToBitmap(FontTextBounds(x, y, layer.text), target_);
    }

private:
    // The next layer, made anew as one of `kind`.
    Layer& Next(LayerKind kind) {
        Layer& layer = layers_.items[layers_.count++];
        layer = Layer();
        layer.kind = kind;
        return layer;
    }

    const Bitmap& target_;
    Layers& layers_;
};

void AddPlayfield(LayerList& list, const FrameInputs& in) {
    Layer food;
    food.kind = LayerKind::Food;
    food.x = in.food.x - 15;
    food.y = in.food.y - 15;
    food.part = in.food.kind;
    list.Add(food, {food.x, food.y, kItemWidth, kItemHeight});
    list.AddSnake(in.points);
    if (in.showInfo) {
        list.AddNumber(10, 20, "GPS ", in.gps, 0);
        list.AddNumber(10, 40, "Len ", static_cast<int32_t>(in.points.size()), 0);
    }
}

void AddHighScores(LayerList& list, const FrameInputs& in) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        const int32_t rowY = kTableTop + kTableRowHeight * i;
        list.AddName(kTableNameX, rowY, in.highScores.names[i]);
        list.AddNumber(kTableScoreX, rowY, "", in.highScores.scores[i], kScoreDigits);
    }
}

// What lies between the background and the menu depends on the state; an unknown state shows nothing there. Then
// the menu, and the last run's score, shown in every state.
void FrameLayers(const Bitmap& target, const FrameInputs& in, Layers& layers) {
    LayerList list(target, layers);
    if (in.hasSnake) {
        switch (in.state) {
            case Playing:
                AddPlayfield(list, in);
                break;
            case Dead:
                list.Add({LayerKind::DeadScreen}, {kDeadScreenX, kDeadScreenY, kDeadScreenWidth, kDeadScreenHeight});
                break;
            case ScoreTable:
            case Paused:
                AddHighScores(list, in);
                break;
            default:
                break;
        }
    }
    for (size_t i = 0; i < std::size(kMenuButtons); ++i) {
        const MenuButton& b = kMenuButtons[i];
        Layer button;
        button.kind = LayerKind::Button;
        button.part = static_cast<int32_t>(i);
        button.highlighted = (in.highlightedButtons & (1u << i)) != 0;
        list.Add(button, {b.x, b.y, b.width, b.height});
    }
    list.AddNumber(kScoreTextX, kScoreTextY, "", in.score, kScoreDigits);
}

void DrawLayer(Bitmap& target, const SkinAssets& skin, const Layer& layer) {
    switch (layer.kind) {
        case LayerKind::Food:
            Blit(target, layer.x, layer.y, kItemWidth, kItemHeight, skin.items, kItemWidth * layer.part, 0,
                 RasterOp::Or);
            break;
        case LayerKind::Snake:
            DrawSnake(target, layer.points->data(), static_cast<int32_t>(layer.points->size()), skin.colors);
            break;
        case LayerKind::DeadScreen:
            Blit(target, kDeadScreenX, kDeadScreenY, kDeadScreenWidth, kDeadScreenHeight, skin.deadScreen, 0, 0,
                 RasterOp::Or);
            break;
        case LayerKind::Button: {
            const MenuButton& b = kMenuButtons[layer.part];
            Blit(target, b.x, b.y, b.width, b.height, skin.controls, 0,
                 layer.highlighted ? b.highlightedRow : b.normalRow, b.op);
            break;
        }
        case LayerKind::Text:
            DrawFontText(target, skin.font, skin.fontExtension, layer.x, layer.y, layer.text);
            break;
    }
}

void CopyBackground(Bitmap& target, const SkinAssets& skin, const PixelRect& r) {
    Blit(target, r.x, r.y, r.width, r.height, skin.background, r.x, r.y, RasterOp::Copy);
}

bool Touches(const std::vector<PixelRect>& regions, const PixelRect& rect) {
    return std::any_of(regions.begin(), regions.end(), [&](const PixelRect& r) { return r.Intersects(rect); });
}

int64_t Area(const PixelRect& r) {
    return static_cast<int64_t>(r.width) * r.height;
}

// Marks a region, joined with any marked one that it mostly overlaps (a layer that moved a little), so that no
// pixel is drawn and compared twice over.
void MarkRegion(std::vector<PixelRect>& regions, PixelRect rect) {
    if (rect.IsEmpty()) {
        return;
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = regions.begin(); it != regions.end(); ++it) {
            const int32_t left = std::min(it->x, rect.x);
            const int32_t top = std::min(it->y, rect.y);
            const PixelRect both = {left, top, std::max(it->x + it->width, rect.x + rect.width) - left,
                                    std::max(it->y + it->height, rect.y + rect.height) - top};
            if (Area(both) <= Area(*it) + Area(rect)) {
                rect = both;
                regions.erase(it);
                joined = true;
                break;
            }
        }
    }
    regions.push_back(rect);
}

// Whether `layers` hold one the same as `layer`, which is the layer at `place` in its own frame. Two frames mostly
// have the same layers in the same places, so the one at that place is compared first.
bool HasSame(const Layers& layers, const Layer& layer, size_t place) {
    return (place < layers.count && SameLayer(layers.items[place], layer)) ||
           std::any_of(layers.begin(), layers.end(), [&](const Layer& other) { return SameLayer(other, layer); });
}

// A frame's snake layer (it has at most one), or none.
Layer* FindSnake(Layers& layers) {
    Layer* const it =
        std::find_if(layers.begin(), layers.end(), [](const Layer& layer) { return layer.kind == LayerKind::Snake; });
    return it != layers.end() ? it : nullptr;
}

// A step of play moves every point into its forerunner's place behind a new head: `next` holds `shown`'s points
// from its second point on, all of them or, when the last was dropped, all but that one. A segment's pixels depend
// only on its two ends (render/snake_drawing), so `next` then draws every segment of `shown` again but those it
// dropped at the tail, and every pixel of `shown` that `next` leaves lies in the dropped segments. Returns their
// bounds (empty when none were dropped), or nothing when `next` is not `shown` moved on.
std::optional<PixelRect> VacatedByMovingOn(const std::vector<Point>& shown, const std::vector<Point>& next,
                                           const Bitmap& target) {
    if (shown.empty() || next.size() < 2) {
        return std::nullopt;
    }
    const size_t kept = std::min(shown.size(), next.size() - 1);
    if (std::memcmp(next.data() + 1, shown.data(), kept * sizeof(Point)) != 0) {
        return std::nullopt;
    }
    // The dropped segments run from the last point kept to the end.
    return SegmentsBounds(shown.data() + kept - 1, shown.size() - kept + 1, target);
}

// Whether a step of play recolours every pixel of the body: each segment takes its forerunner's place and the colour
// after its own, so with no two neighbouring colours alike only the pixels that layers over the snake hide and the
// bounds' few pixels that no segment reaches keep theirs. With neighbouring colours alike most of the body keeps its
// colour, and comparing it leaves much out.
bool EachSegmentTakesAnotherColour(const SkinAssets& skin) {
    for (size_t i = 0; i < std::size(skin.colors); ++i) {
        if (PixelFromColorref(skin.colors[i]) == PixelFromColorref(skin.colors[(i + 1) % std::size(skin.colors)])) {
            return false;
        }
    }
    return true;
}

// What ComposeChanges draws again: the regions marked, where the background is copied and every layer that touches
// one is drawn again whole, and a snake moved on, drawn again whole over its last picture.
class Redrawing {
public:
    Redrawing(const Layers& layers, std::vector<PixelRect>& regions) : layers_(layers), regions_(regions) {
        regions_.clear();
    }

    void Mark(const PixelRect& bounds) { MarkRegion(regions_, bounds); }
    void MarkLayer(size_t layer) {
        Mark(layers_.items[layer].bounds);
        redrawn_[layer] = true;
    }
    void DrawOverLastPicture(size_t layer) { redrawn_[layer] = true; }

    // Marks every layer not yet drawn again that touches a marked region, until no more do.
    void MarkLayersTouchingRegions() {
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < layers_.count; ++i) {
                if (!redrawn_[i] && Touches(regions_, layers_.items[i].bounds)) {
                    MarkLayer(i);
                    grew = true;
                }
            }
        }
    }

    // Copies the background into the regions, then draws the layers drawn again, in order.
    void Draw(Bitmap& target, const SkinAssets& skin) {
        for (const PixelRect& region : regions_) {
            CopyBackground(target, skin, region);
        }
        for (size_t i = 0; i < layers_.count; ++i) {
            if (redrawn_[i]) {
                DrawLayer(target, skin, layers_.items[i]);
            }
        }
    }

private:
    const Layers& layers_;
    std::vector<PixelRect>& regions_;
    bool redrawn_[kMaxLayers] = {};
};

}  // namespace

void ComposeFrame(Bitmap& target, const SkinAssets& skin, const FrameInputs& inputs) {
    CopyBackground(target, skin, {0, 0, target.width, target.height});
    Layers layers;
    FrameLayers(target, inputs, layers);
    for (const Layer& layer : layers) {
        DrawLayer(target, skin, layer);
    }
}

// A layer that appeared, vanished or changed marks its bounds; every layer that touches a marked region is drawn
// again whole, so its bounds are marked too, until no more are. Outside the marked regions both frames have the
// same layers in the same order, so the same pixels; inside, the background and every layer over it are drawn
// afresh.
//
// A snake moved on by a step is the exception, since its bounds cover much of the field: it marks only the bounds of
// the segments it dropped, and is drawn whole over its last picture, whose other pixels its opaque ones cover again.
// The layers over it that it touches are marked, so that they are drawn again above it. Outside the marked regions a
// pixel is then the snake's with nothing over it, or as it was.
void ComposeChanges(Bitmap& target, const SkinAssets& skin, const FrameInputs& shown, const FrameInputs& next,
                    ChangedRegions& changed) {
    Layers before;
    FrameLayers(target, shown, before);
    Layers after;
    FrameLayers(target, next, after);
    Layer* const nextSnake = FindSnake(after);
    if (nextSnake != nullptr) {
        nextSnake->bounds = SnakeBounds(*nextSnake->points, target);
    }
    Layer* const shownSnake = FindSnake(before);
    std::optional<PixelRect> vacated;
    if (shownSnake != nullptr && !HasSame(after, *shownSnake, static_cast<size_t>(shownSnake - before.items))) {
        if (nextSnake != nullptr) {
            vacated = VacatedByMovingOn(*shownSnake->points, *nextSnake->points, target);
        }
        shownSnake->bounds = vacated.has_value() ? *vacated : SnakeBounds(*shownSnake->points, target);
    }
    Redrawing redrawing(after, changed.regions);
    for (size_t i = 0; i < before.count; ++i) {
        if (!HasSame(after, before.items[i], i)) {
            redrawing.Mark(before.items[i].bounds);
        }
    }
    bool aboveMovedSnake = false;
    for (size_t i = 0; i < after.count; ++i) {
        const bool isMovedSnake = vacated.has_value() && &after.items[i] == nextSnake;
        if (isMovedSnake) {
            redrawing.DrawOverLastPicture(i);
        } else if (!HasSame(before, after.items[i], i) ||
                   (aboveMovedSnake && after.items[i].bounds.Intersects(nextSnake->bounds))) {
            redrawing.MarkLayer(i);
        }
        aboveMovedSnake = aboveMovedSnake || isMovedSnake;
    }
    redrawing.MarkLayersTouchingRegions();
    redrawing.Draw(target, skin);
    changed.changedThroughout = {0, 0, 0, 0};
    if (vacated.has_value()) {
        MarkRegion(changed.regions, nextSnake->bounds);
        if (EachSegmentTakesAnotherColour(skin)) {
            changed.changedThroughout = nextSnake->bounds;
        }
    }
}

bool SameFrameInputs(const FrameInputs& a, const FrameInputs& b) {
    return a.hasSnake == b.hasSnake && a.state == b.state && SamePoints(a.points, b.points) && a.food.x == b.food.x &&
           a.food.y == b.food.y && a.food.kind == b.food.kind && a.showInfo == b.showInfo && a.gps == b.gps &&
           std::memcmp(&a.highScores, &b.highScores, sizeof(HighScores)) == 0 &&
           a.highlightedButtons == b.highlightedButtons && a.score == b.score;
}
