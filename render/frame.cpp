// The composition of a frame from its inputs, whole or only where it changed; no platform code, so tests can
// compose frames alone.
#include "render/frame.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/skin.h"
#include "render/snake_drawing.h"

namespace {

// The longest text is a four-character prefix and a 32-bit number with its sign: 15 bytes and the NUL.
constexpr int kTextSize = 16;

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

// One thing a frame draws over its background. Its pixels depend only on its fields (a snake's on its points) and
// never leave its bounds; a frame's layers always come in the same order, the order they are drawn in.
enum class LayerKind { Food, Snake, DeadScreen, Button, Text };

struct Layer {
    explicit Layer(LayerKind kind) : kind(kind) {}

    LayerKind kind;
    PixelRect bounds = {0, 0, 0, 0};  // clipped to the frame; left empty where unneeded
    int32_t x = 0;                    // where it is drawn
    int32_t y = 0;
    int32_t part = 0;                            // the food's kind, or the button's index in the menu
    bool highlighted = false;                    // a button under the pointer
    std::string text;                            // a text's characters
    const std::vector<Point>* points = nullptr;  // the snake's body
};

// Points are two 32-bit words with no padding, so equal bodies are equal bytes: one memcmp, which the library runs
// in wide vector steps, rather than a comparison per point.
static_assert(sizeof(Point) == 2 * sizeof(int32_t), "a point has padding");

bool SamePoints(const std::vector<Point>& p, const std::vector<Point>& q) {
    return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(Point)) == 0);
}

bool SameLayer(const Layer& a, const Layer& b) {
    return a.kind == b.kind && a.bounds == b.bounds && a.x == b.x && a.y == b.y && a.part == b.part &&
           a.highlighted == b.highlighted && a.text == b.text && (a.points == nullptr) == (b.points == nullptr) &&
           (a.points == nullptr || SamePoints(*a.points, *b.points));
}

// Running extremes of points, kept in lanes so that the comparisons need not wait on each other and the compiler
// can turn a block of them into vector instructions.
class Extremes {
public:
    static constexpr size_t kLanes = 8;

    Extremes() {
        std::fill(std::begin(left_), std::end(left_), INT32_MAX);
        std::fill(std::begin(top_), std::end(top_), INT32_MAX);
        std::fill(std::begin(right_), std::end(right_), INT32_MIN);
        std::fill(std::begin(bottom_), std::end(bottom_), INT32_MIN);
    }
    void TakeBlock(const Point* p) {
        for (size_t i = 0; i < kLanes; ++i) {
            Take(i, p[i]);
        }
    }
    void Take(size_t lane, const Point& p) {
        left_[lane] = std::min(left_[lane], p.x);
        right_[lane] = std::max(right_[lane], p.x);
        top_[lane] = std::min(top_[lane], p.y);
        bottom_[lane] = std::max(bottom_[lane], p.y);
    }
    // The rectangle from the least to the greatest, `margin` wider on every side.
    PixelRect Bounds(int32_t margin, const Bitmap& target) const {
        const auto least = [](const int32_t* lanes) { return int64_t{*std::min_element(lanes, lanes + kLanes)}; };
        const auto greatest = [](const int32_t* lanes) { return int64_t{*std::max_element(lanes, lanes + kLanes)}; };
        return ClipToBitmap(least(left_) - margin, least(top_) - margin, greatest(right_) + margin + 1,
                            greatest(bottom_) + margin + 1, target);
    }

private:
    int32_t left_[kLanes];
    int32_t right_[kLanes];
    int32_t top_[kLanes];
    int32_t bottom_[kLanes];
};

// The brush reaches one pixel beyond the points on each side.
PixelRect SnakeBounds(const std::vector<Point>& points, const Bitmap& target) {
    if (points.size() < 2) {
        return {0, 0, 0, 0};
    }
    Extremes extremes;
    size_t i = 0;
    for (; i + Extremes::kLanes <= points.size(); i += Extremes::kLanes) {
        extremes.TakeBlock(&points[i]);
    }
    for (; i < points.size(); ++i) {
        extremes.Take(0, points[i]);
    }
    return extremes.Bounds(1, target);
}

// A whole frame draws every layer whole and needs none of their bounds, which for the snake cost a pass over its
// points; only a frame composed where it changed compares them.
enum class Bounds { Needed, Unneeded };

class LayerList {
public:
    LayerList(const Bitmap& target, Bounds bounds) : target_(target), bounds_(bounds) {}

    void Add(Layer layer, const PixelRect& bounds) {
        if (bounds_ == Bounds::Needed) {
            layer.bounds = ClipToBitmap(bounds, target_);
        }
        layers_.push_back(std::move(layer));
    }
    void AddSnake(const std::vector<Point>& points) {
        Layer body(LayerKind::Snake);
        body.points = &points;
        if (bounds_ == Bounds::Needed) {
            body.bounds = SnakeBounds(points, target_);
        }
        layers_.push_back(std::move(body));
    }
    void AddText(int32_t x, int32_t y, const std::string& text) {
        Layer layer(LayerKind::Text);
        layer.x = x;
        layer.y = y;
        layer.text = text;
        Add(std::move(layer), FontTextBounds(x, y, text.c_str()));
    }
    void AddNumber(int32_t x, int32_t y, const char* format, int32_t value) {
        char text[kTextSize];
        std::snprintf(text, sizeof text, format, value);
        AddText(x, y, text);
    }
    std::vector<Layer> Take() { return std::move(layers_); }

private:
    const Bitmap& target_;
    Bounds bounds_;
    std::vector<Layer> layers_;
};

void AddPlayfield(LayerList& list, const FrameInputs& in) {
    Layer food(LayerKind::Food);
    food.x = in.food.x - 15;
    food.y = in.food.y - 15;
    food.part = in.food.kind;
    list.Add(food, {food.x, food.y, kItemWidth, kItemHeight});
    list.AddSnake(in.points);
    if (in.showInfo) {
        list.AddNumber(10, 20, "GPS %d", in.gps);
        list.AddNumber(10, 40, "Len %d", static_cast<int32_t>(in.points.size()));
    }
}

void AddHighScores(LayerList& list, const FrameInputs& in) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        const int32_t rowY = kTableTop + kTableRowHeight * i;
        // A bounded copy, so a name that lost its NUL can never lead the text routine past its field.
        char name[kPlayerNameSize];
        CopyText(name, kPlayerNameSize, in.highScores.names[i]);
        list.AddText(kTableNameX, rowY, name);
        list.AddNumber(kTableScoreX, rowY, "%03d", in.highScores.scores[i]);
    }
}

// What lies between the background and the menu depends on the state; an unknown state shows nothing there. Then
// the menu, and the last run's score, shown in every state.
std::vector<Layer> FrameLayers(const Bitmap& target, const FrameInputs& in, Bounds bounds) {
    LayerList list(target, bounds);
    if (in.hasSnake) {
        switch (in.state) {
            case Playing:
                AddPlayfield(list, in);
                break;
            case Dead:
                list.Add(Layer(LayerKind::DeadScreen),
                         {kDeadScreenX, kDeadScreenY, kDeadScreenWidth, kDeadScreenHeight});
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
        Layer button(LayerKind::Button);
        button.part = static_cast<int32_t>(i);
        button.highlighted = (in.highlightedButtons & (1u << i)) != 0;
        list.Add(button, {b.x, b.y, b.width, b.height});
    }
    list.AddNumber(kScoreTextX, kScoreTextY, "%03d", in.score);
    return list.Take();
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
            DrawFontText(target, skin.font, skin.fontExtension, layer.x, layer.y, layer.text.c_str());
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

bool HasSame(const std::vector<Layer>& layers, const Layer& layer) {
    return std::any_of(layers.begin(), layers.end(), [&](const Layer& other) { return SameLayer(other, layer); });
}

}  // namespace

void ComposeFrame(Bitmap& target, const SkinAssets& skin, const FrameInputs& inputs) {
    CopyBackground(target, skin, {0, 0, target.width, target.height});
    for (const Layer& layer : FrameLayers(target, inputs, Bounds::Unneeded)) {
        DrawLayer(target, skin, layer);
    }
}

// A layer that appeared, vanished or changed marks its bounds; every layer that touches a marked region is drawn
// again whole, so its bounds are marked too, until no more are. Outside the marked regions both frames have the
// same layers in the same order, so the same pixels; inside, the background and every layer over it are drawn
// afresh.
std::vector<PixelRect> ComposeChanges(Bitmap& target, const SkinAssets& skin, const FrameInputs& shown,
                                      const FrameInputs& next) {
    const std::vector<Layer> before = FrameLayers(target, shown, Bounds::Needed);
    const std::vector<Layer> after = FrameLayers(target, next, Bounds::Needed);
    std::vector<PixelRect> regions;
    for (const Layer& layer : before) {
        if (!HasSame(after, layer)) {
            MarkRegion(regions, layer.bounds);
        }
    }
    std::vector<bool> redrawn(after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        if (!HasSame(before, after[i])) {
            MarkRegion(regions, after[i].bounds);
            redrawn[i] = true;
        }
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < after.size(); ++i) {
            if (!redrawn[i] && Touches(regions, after[i].bounds)) {
                MarkRegion(regions, after[i].bounds);
                redrawn[i] = true;
                grew = true;
            }
        }
    }
    for (const PixelRect& region : regions) {
        CopyBackground(target, skin, region);
    }
    for (size_t i = 0; i < after.size(); ++i) {
        if (redrawn[i]) {
            DrawLayer(target, skin, after[i]);
        }
    }
    return regions;
}

bool SameFrameInputs(const FrameInputs& a, const FrameInputs& b) {
    return a.hasSnake == b.hasSnake && a.state == b.state && SamePoints(a.points, b.points) && a.food.x == b.food.x &&
           a.food.y == b.food.y && a.food.kind == b.food.kind && a.showInfo == b.showInfo && a.gps == b.gps &&
           std::memcmp(&a.highScores, &b.highScores, sizeof(HighScores)) == 0 &&
           a.highlightedButtons == b.highlightedButtons && a.score == b.score;
}
