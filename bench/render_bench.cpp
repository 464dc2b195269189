// The cost of composing a frame of play and whole frames, alone and with finding what changed as the shell then does,
// beside the plain copy of a background-sized buffer it cannot beat; and what each layer of change tracking costs and
// saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/frame.h"
#include "render/frame_diff.h"
#include "render/skin.h"

namespace {

constexpr int32_t kWidth = 590;
constexpr int32_t kHeight = 290;

// Pictures of the right sizes with every pixel lit, so each OR and each copy does its full work; each column in its
// own shade, so that different glyphs of the font differ.
Bitmap Lit(int32_t width, int32_t height) {
    Bitmap bitmap = CreateBitmap(width, height);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        bitmap.pixels[i] = 0x336600u | static_cast<uint32_t>(i % static_cast<size_t>(width) % 0x100);
    }
    return bitmap;
}

SkinAssets BenchSkin() {
    SkinAssets skin;
    skin.background = Lit(kWidth, kHeight);
    skin.controls = Lit(199, 332);
    skin.deadScreen = Lit(267, 261);
    skin.font = Lit(992, 25);
    skin.items = Lit(290, 30);
    for (int i = 0; i < 6; ++i) {
        skin.colors[i] = 0x102030u * (i + 1);
    }
    return skin;
}

// A 4096-point snake wound as a tight spiral that fills the field, its neighbours one motion step (5 pixels) apart
// as in play, so every segment draws its full 3 to 5 steps. `steps` moves it on along the spiral, as that many
// frames of play would.
std::vector<Point> CoilLongSnake(int steps) {
    double theta = 8.0;
    std::vector<Point> coil(kMaxSnakePoints + steps);
    for (Point& point : coil) {
        const double radius = 0.38 * theta;
        point = {146 + static_cast<int32_t>(radius * std::cos(theta)),
                 144 + static_cast<int32_t>(radius * std::sin(theta))};
        theta += 5.0 / radius;
    }
    coil.erase(coil.begin(), coil.begin() + steps);
    return coil;
}

// Frame inputs in the given state with the info lines on and the coiled snake moved on by `steps`; in play the
// frame shows the snake, the food and the info lines, on the table the first run's table.
FrameInputs LongSnakeInputs(int32_t gameState, int steps) {
    FrameInputs inputs;
    inputs.hasSnake = true;
    inputs.state = gameState;
    inputs.score = kMaxSnakePoints - 11;
    if (gameState == Playing) {
        inputs.points = CoilLongSnake(steps);
        inputs.food = {100, 100, 3};
        inputs.showInfo = true;
    } else {
        ResetGameState();
        inputs.highScores = highScores;
    }
    return inputs;
}

// A whole frame, as after a change of skin; with `findChanges`, also what the shell then finds changed against the
// picture it forgot (none, so the frame is changed whole).
void ComposeWholeRepeatedly(benchmark::State& state, int32_t gameState, bool findChanges) {
    const SkinAssets skin = BenchSkin();
    const FrameInputs inputs = LongSnakeInputs(gameState, 0);
    const Bitmap forgotten;
    Bitmap frame = CreateBitmap(kWidth, kHeight);
    PixelRect changed[kMaxChangedRects];
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        ComposeFrame(frame, skin, inputs);
        if (findChanges) {
            benchmark::DoNotOptimize(FindChangedRects(forgotten, frame, changed, kMaxChangedRects));
        }
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
}

int64_t Area(const PixelRect* rects, size_t count) {
    return std::accumulate(rects, rects + count, int64_t{0},
                           [](int64_t sum, const PixelRect& r) { return sum + int64_t{r.width} * r.height; });
}

// How a frame of play is made: only the changes composed (the layers compared), or composed whole; and then, or not,
// the pixels compared with the picture shown to find the rectangles to present.
enum class Composing { Changes, Whole };
enum class Finding { Nothing, WithinRedrawnRegions, WholeFrame };

// Frames of play that take turns, each the change from the other (by default the snake one step on, the rest as it
// was). The counter is the pixels handed on to be presented per frame.
void PlayRepeatedly(benchmark::State& state, Composing composing, Finding finding,
                    const FrameInputs (&inputs)[2] = {LongSnakeInputs(Playing, 0), LongSnakeInputs(Playing, 1)}) {
    const SkinAssets skin = BenchSkin();
    Bitmap pictures[2] = {CreateBitmap(kWidth, kHeight), CreateBitmap(kWidth, kHeight)};
    ComposeFrame(pictures[0], skin, inputs[0]);
    ComposeFrame(pictures[1], skin, inputs[1]);
    Bitmap frame = pictures[0];
    PixelRect changed[kMaxChangedRects];
    int64_t presented = 0;
    int shown = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        const FrameInputs& next = inputs[1 - shown];
        std::vector<PixelRect> regions = {{0, 0, kWidth, kHeight}};
        if (composing == Composing::Changes) {
            regions = ComposeChanges(frame, skin, inputs[shown], next);
        } else {
            ComposeFrame(frame, skin, next);
        }
        if (finding == Finding::Nothing) {
            presented += Area(regions.data(), regions.size());
        } else {
            const std::vector<PixelRect> compared =
                finding == Finding::WholeFrame ? std::vector<PixelRect>{{0, 0, kWidth, kHeight}} : regions;
            const int32_t count = FindChangedRectsWithin(pictures[shown], frame, compared, changed, kMaxChangedRects);
            presented += Area(changed, static_cast<size_t>(count));
        }
        benchmark::DoNotOptimize(changed);
        shown = 1 - shown;
        benchmark::ClobberMemory();
    }
    state.counters["presented"] =
        benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kAvgIterations);
}

void BM_ComposePlayingLongSnake(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Changes, Finding::Nothing);
}
BENCHMARK(BM_ComposePlayingLongSnake);

// What the shell does in a frame of play, presenting aside.
void BM_PlayFrameFindingChanges(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Changes, Finding::WithinRedrawnRegions);
}
BENCHMARK(BM_PlayFrameFindingChanges);

// The same frame without the layers compared: composed whole and compared whole.
void BM_PlayFrameComposedWholeFindingChanges(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Whole, Finding::WholeFrame);
}
BENCHMARK(BM_PlayFrameComposedWholeFindingChanges);

// A frame in which only the score changes by one, the snake lying still: where comparing the pixels pays, since of
// the four digits redrawn only the last is presented.
void ScoreChangesRepeatedly(benchmark::State& state, Finding finding) {
    FrameInputs inputs[2] = {LongSnakeInputs(Playing, 0), LongSnakeInputs(Playing, 0)};
    ++inputs[1].score;
    PlayRepeatedly(state, Composing::Changes, finding, inputs);
}

void BM_ScoreChangeFindingChanges(benchmark::State& state) {
    ScoreChangesRepeatedly(state, Finding::WithinRedrawnRegions);
}
BENCHMARK(BM_ScoreChangeFindingChanges);

void BM_ScoreChangeNotCompared(benchmark::State& state) {
    ScoreChangesRepeatedly(state, Finding::Nothing);
}
BENCHMARK(BM_ScoreChangeNotCompared);

void BM_ComposeWholePlayingFrame(benchmark::State& state) {
    ComposeWholeRepeatedly(state, Playing, false);
}
BENCHMARK(BM_ComposeWholePlayingFrame);

// What the shell does in a whole frame, presenting aside.
void BM_WholePlayingFrameFindingChanges(benchmark::State& state) {
    ComposeWholeRepeatedly(state, Playing, true);
}
BENCHMARK(BM_WholePlayingFrameFindingChanges);

void BM_ComposeHighScoreTable(benchmark::State& state) {
    ComposeWholeRepeatedly(state, ScoreTable, false);
}
BENCHMARK(BM_ComposeHighScoreTable);

// What a frame whose inputs are the last one's costs instead of being composed: the inputs compared, two equal
// records as the shell holds them.
void BM_SameInputsOfPlay(benchmark::State& state) {
    const FrameInputs shown = LongSnakeInputs(Playing, 0);
    const FrameInputs next = LongSnakeInputs(Playing, 0);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        benchmark::DoNotOptimize(SameFrameInputs(shown, next));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SameInputsOfPlay);

// The floor of any frame: the background alone, copied once.
void BM_CopyBackgroundSizedBuffer(benchmark::State& state) {
    const Bitmap source = Lit(kWidth, kHeight);
    Bitmap target = CreateBitmap(kWidth, kHeight);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        std::copy(source.pixels.begin(), source.pixels.end(), target.pixels.begin());
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBackgroundSizedBuffer);

}  // namespace
