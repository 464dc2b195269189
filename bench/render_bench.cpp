// The cost of composing one whole frame, beside the plain copy of a background-sized buffer it cannot beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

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

void UseBenchSkin() {
    skinAssets.background = Lit(kWidth, kHeight);
    skinAssets.controls = Lit(199, 332);
    skinAssets.deadScreen = Lit(267, 261);
    skinAssets.font = Lit(992, 25);
    skinAssets.items = Lit(290, 30);
    for (int i = 0; i < 6; ++i) {
        skinAssets.colors[i] = 0x102030u * (i + 1);
    }
}

// A 4096-point snake wound as a tight spiral that fills the field, its neighbours one motion step (5 pixels) apart
// as in play, so every segment draws its full 3 to 5 steps.
void CoilLongSnake(Snake& s) {
    s.count = kMaxSnakePoints;
    double theta = 8.0;
    for (Point& point : s.points) {
        const double radius = 0.38 * theta;
        point = {146 + static_cast<int32_t>(radius * std::cos(theta)),
                 144 + static_cast<int32_t>(radius * std::sin(theta))};
        theta += 5.0 / radius;
    }
}

void ComposeRepeatedly(benchmark::State& state, int32_t gameState) {
    ResetGameState();
    UseBenchSkin();
    snake = new Snake();
    CoilLongSnake(*snake);
    snake->SetState(gameState);
    food = {100, 100, 3};
    showInfo = true;
    Bitmap frame = CreateBitmap(kWidth, kHeight);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        ComposeFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    ResetGameState();
}

void BM_ComposePlayingLongSnake(benchmark::State& state) {
    ComposeRepeatedly(state, Playing);
}
BENCHMARK(BM_ComposePlayingLongSnake);

void BM_ComposeHighScoreTable(benchmark::State& state) {
    ComposeRepeatedly(state, ScoreTable);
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
