// The composition of one whole frame from the game's state; no platform code, so tests can compose frames alone.
#include "render/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/game_state.h"
#include "core/rules.h"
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

void DrawNumber(Bitmap& target, int32_t x, int32_t y, const char* format, int32_t value) {
    char text[kTextSize];
    std::snprintf(text, sizeof text, format, value);
    DrawFontText(target, skinAssets.font, skinAssets.fontExtension, x, y, text);
}

void DrawPlayfield(Bitmap& target) {
    Blit(target, food.x - 15, food.y - 15, kItemWidth, kItemHeight, skinAssets.items, kItemWidth * food.kind, 0,
         RasterOp::Or);
    DrawSnake(target, *snake, skinAssets.colors);
    if (showInfo) {
        DrawNumber(target, 10, 20, "GPS %d", fpsCounter.gps);
        DrawNumber(target, 10, 40, "Len %d", snake->count);
    }
}

void DrawHighScores(Bitmap& target) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        const int32_t rowY = kTableTop + kTableRowHeight * i;
        // A bounded copy, so a name that lost its NUL can never lead the text routine past its field.
        char name[kPlayerNameSize];
        CopyText(name, kPlayerNameSize, highScores.names[i]);
        DrawFontText(target, skinAssets.font, skinAssets.fontExtension, kTableNameX, rowY, name);
        DrawNumber(target, kTableScoreX, rowY, "%03d", highScores.scores[i]);
    }
}

// What lies between the background and the menu depends on the state; an unknown state shows nothing there.
void DrawMiddleLayer(Bitmap& target) {
    switch (snake->GetState()) {
        case Playing:
            DrawPlayfield(target);
            break;
        case Dead:
            Blit(target, kDeadScreenX, kDeadScreenY, kDeadScreenWidth, kDeadScreenHeight, skinAssets.deadScreen, 0, 0,
                 RasterOp::Or);
            break;
        case ScoreTable:
        case Paused:
            DrawHighScores(target);
            break;
        default:
            break;
    }
}

int32_t ShownScore() {
    const int32_t score = snake != nullptr ? CurrentScore() : 0;
    return score < 0 ? 0 : score;
}

void DrawMenu(Bitmap& target) {
    for (const MenuButton& b : kMenuButtons) {
        const int32_t row = PointerOverButton(b, mouseX, mouseY) ? b.highlightedRow : b.normalRow;
        Blit(target, b.x, b.y, b.width, b.height, skinAssets.controls, 0, row, b.op);
    }
}

// The last run's score, shown in every state; "000" until the fresh snake has grown to its starting length.
void DrawScore(Bitmap& target) {
    DrawNumber(target, kScoreTextX, kScoreTextY, "%03d", ShownScore());
}

}  // namespace

void ComposeFrame(Bitmap& target) {
    Blit(target, 0, 0, target.width, target.height, skinAssets.background, 0, 0, RasterOp::Copy);
    if (snake != nullptr) {
        DrawMiddleLayer(target);
    }
    DrawMenu(target);
    DrawScore(target);
}

// Mirrors what ComposeFrame reads in each state, and nothing it leaves out, so that a change that shows is never
// missed and one that does not show composes nothing.
FrameInputs ReadFrameInputs() {
    FrameInputs inputs;
    for (size_t i = 0; i < std::size(kMenuButtons); ++i) {
        if (PointerOverButton(kMenuButtons[i], mouseX, mouseY)) {
            inputs.highlightedButtons |= 1u << i;
        }
    }
    inputs.score = ShownScore();
    if (snake == nullptr) {
        return inputs;
    }
    inputs.hasSnake = true;
    inputs.state = snake->GetState();
    if (inputs.state == Playing) {
        inputs.points.assign(snake->points, snake->points + std::clamp(snake->count, 0, kMaxSnakePoints));
        inputs.food = food;
        inputs.showInfo = showInfo;
        inputs.gps = showInfo ? fpsCounter.gps : 0;
    } else if (inputs.state == ScoreTable || inputs.state == Paused) {
        inputs.highScores = highScores;
    }
    return inputs;
}

bool SameFrameInputs(const FrameInputs& a, const FrameInputs& b) {
    const auto samePoints = [](const std::vector<Point>& p, const std::vector<Point>& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                          [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; });
    };
    return a.hasSnake == b.hasSnake && a.state == b.state && samePoints(a.points, b.points) && a.food.x == b.food.x &&
           a.food.y == b.food.y && a.food.kind == b.food.kind && a.showInfo == b.showInfo && a.gps == b.gps &&
           std::memcmp(&a.highScores, &b.highScores, sizeof(HighScores)) == 0 &&
           a.highlightedButtons == b.highlightedButtons && a.score == b.score;
}
