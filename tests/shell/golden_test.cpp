// A golden run: the real frame loop from start-up with a fixed seed and scripted keys, dumped as text every 25
// frames and compared with the stored dump. After an intended change of the game's behaviour, regenerate it with
//   TAVRIK_UPDATE_GOLDEN=1 build/default/tests/shell/shell_tests --gtest_filter='Golden.*'
// and review the difference before committing it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/frame_loop.h"
#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "tests/support/shell_test.h"

namespace {

constexpr uint32_t kStartTime = 424242;  // the seed of the food's places
constexpr int kFrames = 1500;
constexpr int kDumpEvery = 25;

// The player's hands: a slow left circle broken by short right turns, both keys at once now and then, and a new
// game 20 frames after each run has ended, so that the dump shows play, meals, crashes and the game-over picture.
void PlayFrame(int frame, int* deadSince) {
    const bool left = frame % 5 == 0 || (frame / 40) % 6 == 3;
    const bool right = (frame / 17) % 7 == 2 || frame % 61 == 0;
    HeadlessSetArrowKeys(left, right);
    *deadSince = snake->GetState() == Dead ? *deadSince + 1 : 0;
    if (frame == 3 || *deadSince == 20) {
        SendKey(Key::Enter);
    }
}

std::string DumpLine(int frame) {
    char line[160];
    std::snprintf(line, sizeof line, "frame %4d: state %d score %4d length %4d food %3d,%3d kind %d\n", frame,
                  snake->GetState(), CurrentScore(), snake->count, food.x, food.y, food.kind);
    return line;
}

std::string RunAndDump() {
    HeadlessSetTime(kStartTime);
    StartTheGame();
    for (int i = 0; i < 40; ++i) {  // a run good enough for the table gives its name
        HeadlessAnswerDialog([](HeadlessDialog* dialog) { HeadlessClick(dialog, kIdOk); });
    }
    std::string dump;
    int deadSince = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        PlayFrame(frame, &deadSince);
        RunFrame();
        if (frame % kDumpEvery == 0) {
            dump += DumpLine(frame);
        }
    }
    return dump;
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Golden : public SkinnedShellTest {};

TEST_F(Golden, TheFrameLoopReplaysTheStoredRun) {
    const std::string dump = RunAndDump();
    if (std::getenv("TAVRIK_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(TAVRIK_GOLDEN_RUN, std::ios::binary) << dump;
        std::printf("rewrote %s\n", TAVRIK_GOLDEN_RUN);
    }
    EXPECT_EQ(dump, ReadFile(TAVRIK_GOLDEN_RUN));
}

}  // namespace
