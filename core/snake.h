// The snake: body, heading, growth, sway and the game's state machine.
#pragma once

#include <cstdint>

struct Bitmap;              // the presentation's picture type
using Colorref = uint32_t;  // 0x00BBGGRR

constexpr int kMaxSnakePoints = 4096;

struct Point {
    int32_t x;
    int32_t y;
};

// One fixed block with no pointers, so a new game copies a fresh record over the live one.
class Snake {
public:
    Snake();

    void TurnLeft();
    void TurnRight();
    void Tick();
    int32_t GetState() const { return state; }
    void SetState(int32_t newState) { state = newState; }
    // Keeps only the low byte, as a signed number; the sway counter is left as it is.
    void SetStyle(int32_t newStyle) { style = static_cast<int8_t>(newStyle & 0xFF); }

    bool TryEat(int32_t x, int32_t y, int32_t kind);
    bool CheckCrash();

    // Drawing lives with the rest of the presentation.
    void Draw(Bitmap& target, const Colorref colors[6]) const;
    static void DrawThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour);

    int32_t grow;                   // points still to be added, one per tick
    int32_t swayCounter;            // drops by two per tick while style is not 0
    int8_t style;                   // GameStyle: the sway counter's reload value
    int32_t state;                  // GameState
    double angle;                   // heading in radians, y downward, never wrapped
    Point points[kMaxSnakePoints];  // points[0] is the head; only the first count are meaningful
    int32_t count;
};
