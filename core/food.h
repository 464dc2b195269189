// Food placement and the game's random generator.
#pragma once

#include <cstdint>

// Seeds the generator; start-up calls this once with the tick count.
void SeedRandom(uint32_t seed);
// The next number of the linear congruential generator, 0 to 0x7FFF.
int32_t NextRandom();

// Puts the food at a new random place with a new random kind.
void PlaceFood();
