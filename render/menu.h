// The menu beside the playfield: where each button is drawn, and where the pointer highlights and clicks it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/raster.h"

enum class MenuCommand { NewGame, HighScores, Settings, Exit, About };

// A button: where its picture goes and which rows of the controls strip it shows.
struct MenuButton {
    MenuCommand command;
    int32_t x, y, width, height;
    int32_t normalRow, highlightedRow;
    RasterOp op;
};

// In the order the pointer tests them; the score panel opens the About box.
inline constexpr MenuButton kMenuButtons[] = {
    {MenuCommand::NewGame, 290, 26, 199, 34, 0, 34, RasterOp::Or},
    {MenuCommand::HighScores, 290, 74, 199, 34, 68, 102, RasterOp::Or},
    {MenuCommand::Settings, 290, 122, 199, 34, 264, 298, RasterOp::Or},
    {MenuCommand::Exit, 290, 170, 199, 34, 136, 170, RasterOp::Or},
    {MenuCommand::About, 375, 240, 116, 30, 204, 234, RasterOp::Copy},
};

// Whether the pointer at (x, y) is over the button. Every button's zone is 199 x 34 from its picture's corner,
// open on all four sides, even the smaller score panel's.
bool PointerOverButton(const MenuButton& button, int32_t x, int32_t y);

// The first button the pointer at (x, y) is over; null when it is over none.
const MenuButton* MenuButtonAt(int32_t x, int32_t y);
