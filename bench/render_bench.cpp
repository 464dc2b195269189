// The cost of composing a frame of play and whole frames, beside the plain copy of a background-sized buffer it cannot
// beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/frame.h"
#include "render/skin.h"

namespace {

constexpr int32_t kWidth = 590;
constexpr int32_t kHeight = 290;

// Pictures of the right sizes with every pixel lit, so each OR and each copy does its full work.
Bitmap Lit(int32_t width, int32_t height) {
    Bitmap bitmap = CreateBitmap(width, height);
    std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), 0x336699u);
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

// A whole frame, as after a change of skin.
void ComposeWholeRepeatedly(benchmark::State& state, int32_t gameState) {
    const SkinAssets skin = BenchSkin();
    const FrameInputs inputs = LongSnakeInputs(gameState, 0);
    Bitmap frame = CreateBitmap(kWidth, kHeight);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        ComposeFrame(frame, skin, inputs);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
}

// A frame of play: the snake one step on from the picture in the buffer, the rest as it was. The two pictures
// take turns, each one step from the other.
void BM_ComposePlayingLongSnake(benchmark::State& state) {
    const SkinAssets skin = BenchSkin();
    const FrameInputs inputs[2] = {LongSnakeInputs(Playing, 0), LongSnakeInputs(Playing, 1)};
    Bitmap frame = CreateBitmap(kWidth, kHeight);
    ComposeFrame(frame, skin, inputs[0]);
    int shown = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        benchmark::DoNotOptimize(ComposeChanges(frame, skin, inputs[shown], inputs[1 - shown]));
        shown = 1 - shown;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposePlayingLongSnake);

void BM_ComposeWholePlayingFrame(benchmark::State& state) {
    ComposeWholeRepeatedly(state, Playing);
}
BENCHMARK(BM_ComposeWholePlayingFrame);

void BM_ComposeHighScoreTable(benchmark::State& state) {
    ComposeWholeRepeatedly(state, ScoreTable);
}
BENCHMARK(BM_ComposeHighScoreTable);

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
