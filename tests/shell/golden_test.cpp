// A golden run: the real frame loop from start-up with a fixed seed and scripted keys, dumped as text every 25
// frames and compared with the stored dump. After an intended change of the game's behaviour, regenerate it with
//   TAVRIK_UPDATE_GOLDEN=1 build/default/tests/shell/shell_tests --gtest_filter='Golden.*'
// and review the difference before committing it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/frame_loop.h"
#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "tests/shell/shell_test.h"

namespace {

constexpr uint32_t kStartTime = 424242;  // the seed of the food's places
constexpr int kFrames = 1500;
constexpr int kDumpEvery = 25;

// The player's hands: long and short turns of both kinds, sometimes both keys at once, and Enter after each
// run ends so that several runs are played.
void PlayFrame(int frame) {
    const bool left = (frame / 9) % 4 == 1 || frame % 97 < 3;
    const bool right = (frame / 13) % 5 == 2;
    HeadlessSetArrowKeys(left, right);
    if (frame == 3 || snake->GetState() == Dead) SendKey(Key::Enter);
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
        HeadlessAnswerDialog([](PlatformDialog* dialog) { HeadlessClick(dialog, kIdOk); });
    }
    std::string dump;
    for (int frame = 1; frame <= kFrames; ++frame) {
        PlayFrame(frame);
        RunFrame();
        if (frame % kDumpEvery == 0) dump += DumpLine(frame);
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
