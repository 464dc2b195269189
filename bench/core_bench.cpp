// One frame's game work for the longest snake the record holds.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"

namespace {

// A 4096-point snake coiled as a spiral inside the field, so the crash test walks the whole body without a hit.
void CoilLongSnake(Snake& s) {
    s.count = kMaxSnakePoints;
    s.grow = 0;
    for (int i = 0; i < kMaxSnakePoints; ++i) {
        const double t = 0.02 * (kMaxSnakePoints - i);
        s.points[i] = {146 + static_cast<int32_t>(t * 1.4 * std::cos(t)),
                       144 + static_cast<int32_t>(t * 1.4 * std::sin(t))};
    }
}

void BM_TickAndRulesLongSnake(benchmark::State& state) {
    ResetGameState();
    snake = new Snake();
    food = {30, 30, 0};
    CoilLongSnake(*snake);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop's own idiom
        if (snake->GetState() != Playing) {  // the head reached a wall: coil again, off the clock
            state.PauseTiming();
            CoilLongSnake(*snake);
            snake->SetState(Playing);
            state.ResumeTiming();
        }
        snake->Tick();
        UpdateRules();
        benchmark::DoNotOptimize(snake->points[0]);
    }
    ResetGameState();
}
BENCHMARK(BM_TickAndRulesLongSnake);

}  // namespace
