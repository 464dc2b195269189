// The snake: body, heading, growth, sway, eating, crashing and the game's state machine.
#pragma once

#include <cstdint>

constexpr int kMaxSnakePoints = 4096;

// The playfield: a head is alive while kFieldLeft < x < kFieldRight and kFieldTop < y < kFieldBottom.
constexpr int32_t kFieldLeft = 13;
constexpr int32_t kFieldTop = 14;
constexpr int32_t kFieldRight = 279;
constexpr int32_t kFieldBottom = 274;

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

    // Eats food of `kind` lying at (x, y) when the head is near enough: the snake will grow by kind + 4.
    bool TryEat(int32_t x, int32_t y, int32_t kind);
    // A head on or past a wall, or on the body, ends the run: the state becomes Dead.
    bool CheckCrash();

    int32_t grow;                   // points still to be added, one per tick
    int32_t swayCounter;            // drops by two per tick while style is not 0
    int8_t style;                   // GameStyle: the sway counter's reload value
    int32_t state;                  // GameState
    double angle;                   // heading in radians, y downward, never wrapped
    Point points[kMaxSnakePoints];  // points[0] is the head; only the first count are meaningful
    int32_t count;
};
