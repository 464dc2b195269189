// The menu buttons' pointer zones, shared by the highlight and the click.
#include "render/menu.h"

namespace {
constexpr int32_t kZoneWidth = 199;
constexpr int32_t kZoneHeight = 34;
}  // namespace

bool PointerOverButton(const MenuButton& button, int32_t x, int32_t y) {
    return button.x < x && x < button.x + kZoneWidth && button.y < y && y < button.y + kZoneHeight;
}

const MenuButton* MenuButtonAt(int32_t x, int32_t y) {
    for (const MenuButton& button : kMenuButtons) {
        if (PointerOverButton(button, x, y)) {
            return &button;
        }
    }
    return nullptr;
}
