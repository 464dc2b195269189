// Food placement, the game's random generator, and the eat and crash tests.
#pragma once

#include <cstdint>

// The playfield: a head is alive while kFieldLeft < x < kFieldRight and kFieldTop < y < kFieldBottom.
constexpr int32_t kFieldLeft = 13;
constexpr int32_t kFieldTop = 14;
constexpr int32_t kFieldRight = 279;
constexpr int32_t kFieldBottom = 274;

// Seeds the generator; start-up calls this once with the tick count.
void SeedRandom(uint32_t seed);
// The next number of the linear congruential generator, 0 to 0x7FFF.
int32_t NextRandom();

// Puts the food at a new random place with a new random kind.
void PlaceFood();
