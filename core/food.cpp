// Food placement and the game's random generator.
#include "core/food.h"

#include "core/game_state.h"

namespace {

uint32_t randomSeed = 1;

}  // namespace

void SeedRandom(uint32_t seed) {
    randomSeed = seed;
}

int32_t NextRandom() {
    randomSeed = randomSeed * 214013u + 2531011u;
    return static_cast<int32_t>((randomSeed >> 16) & 0x7FFFu);
}

void PlaceFood() {
    food.x = 35 + NextRandom() % 209;
    food.y = 35 + NextRandom() % 204;
    food.kind = NextRandom() % 10;
}
