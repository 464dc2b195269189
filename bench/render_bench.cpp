// The cost of composing a frame of play and whole frames, alone and with finding what changed as the shell then does,
// beside the plain copy of a background-sized buffer it cannot beat; and what each layer of change tracking costs and
// saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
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

// Frame inputs of play with the info lines on, showing `points` and the food.
FrameInputs PlayInputs(std::vector<Point> points) {
    FrameInputs inputs;
    inputs.hasSnake = true;
    inputs.state = Playing;
    inputs.score = static_cast<int32_t>(points.size()) - 11;
    inputs.points = std::move(points);
    inputs.food = {100, 100, 3};
    inputs.showInfo = true;
    return inputs;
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
    if (gameState == Playing) {
        return PlayInputs(CoilLongSnake(steps));
    }
    FrameInputs inputs;
    inputs.hasSnake = true;
    inputs.state = gameState;
    inputs.score = kMaxSnakePoints - 11;
    ResetGameState();
    inputs.highScores = highScores;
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

// Frames of play in turn, each the change from the one before: by default the snake moving on one step at a time
// along the coil, the rest as it was. When they run out the first is composed again, outside the time measured, so
// that every frame timed is a real step; and so is keeping the picture shown up to date, as the shell's kept copy
// is. The counter is the pixels handed on to be presented per frame.
void PlayRepeatedly(benchmark::State& state, Composing composing, Finding finding,
                    const std::vector<FrameInputs>& frames) {
    const SkinAssets skin = BenchSkin();
    Bitmap frame = CreateBitmap(kWidth, kHeight);
    Bitmap shownPicture;
    PixelRect changed[kMaxChangedRects];
    int64_t presented = 0;
    size_t shown = frames.size() - 1;
    // Kept from frame to frame, as the shell keeps them.
    ChangedRegions regions;
    const ChangedRegions wholeFrame = {{{0, 0, kWidth, kHeight}}};
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        if (shown + 1 == frames.size()) {
            shown = 0;
            ComposeFrame(frame, skin, frames[0]);
            shownPicture = frame;
        }
        const FrameInputs& next = frames[shown + 1];
        const auto start = std::chrono::steady_clock::now();
        if (composing == Composing::Changes) {
            ComposeChanges(frame, skin, frames[shown], next, regions);
        } else {
            ComposeFrame(frame, skin, next);
            regions = wholeFrame;
        }
        int32_t count = 0;
        if (finding != Finding::Nothing) {
            count = FindChangedRectsWithin(shownPicture, frame, finding == Finding::WholeFrame ? wholeFrame : regions,
                                           changed, kMaxChangedRects);
        }
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (finding == Finding::Nothing) {
            presented += Area(regions.regions.data(), regions.regions.size());
            CopyRects(shownPicture, frame, regions.regions.data(), static_cast<int32_t>(regions.regions.size()));
        } else {
            presented += Area(changed, static_cast<size_t>(count));
            CopyRects(shownPicture, frame, changed, count);
        }
        ++shown;
    }
    state.counters["presented"] =
        benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kAvgIterations);
}

// The coiled snake moving on one step at a time, for as many frames; or backing along its coil, which no step of
// play does, so that it is not drawn over its last picture.
enum class Motion { Forward, Backward };

std::vector<FrameInputs> StepsOfPlay(Motion motion = Motion::Forward) {
    constexpr int kSteps = 64;
    std::vector<FrameInputs> frames;
    for (int step = 0; step <= kSteps; ++step) {
        frames.push_back(LongSnakeInputs(Playing, motion == Motion::Forward ? kSteps - step : step));
    }
    return frames;
}

// A snake of 20 points circling in the middle of the field as it does while an arrow key is held: 5-pixel steps,
// each turning a quarter radian, one frame a step.
std::vector<FrameInputs> StepsOfAShortCirclingSnake() {
    constexpr int kPoints = 20;
    constexpr int kSteps = 64;
    Snake snake;
    snake.points[0] = {146, 144};
    snake.grow = kPoints - 1;
    std::vector<FrameInputs> frames;
    for (int step = 0; step < kPoints + kSteps; ++step) {
        snake.TurnLeft();
        snake.Tick();
        if (snake.count == kPoints) {
            frames.push_back(PlayInputs({snake.points, snake.points + snake.count}));
        }
    }
    return frames;
}

// What the shell does in a frame of play of the short snake most runs have.
void BM_ShortSnakePlayFrameFindingChanges(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Changes, Finding::WithinRedrawnRegions, StepsOfAShortCirclingSnake());
}
BENCHMARK(BM_ShortSnakePlayFrameFindingChanges)->UseManualTime();

void BM_ComposePlayingLongSnake(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Changes, Finding::Nothing, StepsOfPlay());
}
BENCHMARK(BM_ComposePlayingLongSnake)->UseManualTime();

// What the shell does in a frame of play, presenting aside.
void BM_PlayFrameFindingChanges(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Changes, Finding::WithinRedrawnRegions, StepsOfPlay());
}
BENCHMARK(BM_PlayFrameFindingChanges)->UseManualTime();

// The same with the snake backing along its coil: the background under its whole bounds copied and the body drawn on
// it, as for any change of the snake that is not a step of play.
void BM_PlayFrameBackingFindingChanges(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Changes, Finding::WithinRedrawnRegions, StepsOfPlay(Motion::Backward));
}
BENCHMARK(BM_PlayFrameBackingFindingChanges)->UseManualTime();

// The same frame without the layers compared: composed whole and compared whole.
void BM_PlayFrameComposedWholeFindingChanges(benchmark::State& state) {
    PlayRepeatedly(state, Composing::Whole, Finding::WholeFrame, StepsOfPlay());
}
BENCHMARK(BM_PlayFrameComposedWholeFindingChanges)->UseManualTime();

// Frames in which only the score changes, up and down by one in turn, the snake lying still: where comparing the
// pixels pays, since of the four digits redrawn only the last is presented.
void ScoreChangesRepeatedly(benchmark::State& state, Finding finding) {
    constexpr int kFrames = 64;
    std::vector<FrameInputs> frames(kFrames + 1, LongSnakeInputs(Playing, 0));
    for (int i = 1; i <= kFrames; i += 2) {
        ++frames[i].score;
    }
    PlayRepeatedly(state, Composing::Changes, finding, frames);
}

void BM_ScoreChangeFindingChanges(benchmark::State& state) {
    ScoreChangesRepeatedly(state, Finding::WithinRedrawnRegions);
}
BENCHMARK(BM_ScoreChangeFindingChanges)->UseManualTime();

void BM_ScoreChangeNotCompared(benchmark::State& state) {
    ScoreChangesRepeatedly(state, Finding::Nothing);
}
BENCHMARK(BM_ScoreChangeNotCompared)->UseManualTime();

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
