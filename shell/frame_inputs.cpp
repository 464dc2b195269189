// Gathering a frame's inputs from the process-wide records: the pointer, the snake, the food, the table, the info
// lines' switch, the GPS figure and the score.
#include "shell/frame_inputs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "render/menu.h"

namespace {

// Before the first snake there is no run to score, and a snake still growing to its starting length scores 0.
int32_t ShownScore() {
    const int32_t score = snake != nullptr ? CurrentScore() : 0;
    return score < 0 ? 0 : score;
}

}  // namespace

// Takes what the composer shows in each state, and nothing it leaves out, so that a change that shows is never
// missed and one that does not show composes nothing.
void GatherFrameInputs(FrameInputs& inputs) {
    std::vector<Point> points = std::move(inputs.points);
    points.clear();
    inputs = FrameInputs();
    for (size_t i = 0; i < std::size(kMenuButtons); ++i) {
        if (PointerOverButton(kMenuButtons[i], mouseX, mouseY)) {
            inputs.highlightedButtons |= 1u << i;
        }
    }
    inputs.score = ShownScore();
    if (snake != nullptr) {
        inputs.hasSnake = true;
        inputs.state = snake->GetState();
        if (inputs.state == Playing) {
            points.assign(snake->points, snake->points + std::clamp(snake->count, 0, kMaxSnakePoints));
            inputs.food = food;
            inputs.showInfo = showInfo;
            inputs.gps = showInfo ? fpsCounter.gps : 0;
        } else if (inputs.state == ScoreTable || inputs.state == Paused) {
            inputs.highScores = highScores;
        }
    }
    inputs.points = std::move(points);
}
