// Whole frames composed with the default skin, compared pixel by pixel with the stored golden images.
//
// The golden images are regenerated only on request: TAVRIK_UPDATE_GOLDEN=1 (see README.md in this folder).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/render/bmp_file.h"
#include "core/game_state.h"
#include "core/snake.h"
#include "render/frame.h"
#include "render/skin.h"

namespace {

bool UpdateRequested() {
    const char* update = std::getenv("TAVRIK_UPDATE_GOLDEN");
    return update != nullptr && std::strcmp(update, "1") == 0;
}

// Pictures of different sizes differ in every pixel.
int64_t CountDifferingPixels(const Bitmap& a, const Bitmap& b) {
    if (a.width != b.width || a.height != b.height) {
        return static_cast<int64_t>(a.pixels.size());
    }
    int64_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        n += a.pixels[i] != b.pixels[i];
    }
    return n;
}

void RewriteGolden(const std::string& goldenPath, const Bitmap& frame) {
    std::filesystem::create_directories(TAVRIK_GOLDEN_DIR);
    ASSERT_TRUE(WriteBmp24(goldenPath, frame)) << "cannot write " << goldenPath;
    std::printf("rewrote %s\n", goldenPath.c_str());
}

void ExpectSameAsGolden(const std::string& goldenPath, const std::string& actualPath, const Bitmap& frame) {
    Bitmap golden;
    std::string problem;
    ASSERT_TRUE(ReadBmpFile(goldenPath, &golden, &problem))
        << problem << "; to create it, run the test with TAVRIK_UPDATE_GOLDEN=1";
    const int64_t differing = CountDifferingPixels(frame, golden);
    // Only a frame that differs is kept, so what lies in the folder is always worth a look.
    if (differing != 0) {
        WriteBmp24(actualPath, frame);
    } else {
        std::filesystem::remove(actualPath);
    }
    EXPECT_EQ(differing, 0) << "pixels differ from " << goldenPath << "; the frame drawn is in " << actualPath;
}

// As the window opens: the first run's table, and no run scored yet.
FrameInputs TableAtStart() {
    FrameInputs in;
    in.hasSnake = true;
    in.state = ScoreTable;
    ResetGameState();
    in.highScores = highScores;
    return in;
}

// A snake steered in a left-hand curve from (230, 220), 41 points long, and food beside its path.
FrameInputs Play() {
    Snake steered;
    steered.SetStyle(Normal);
    steered.points[0] = {230, 220};
    steered.grow = 40;
    for (int tick = 0; tick < 48; ++tick) {
        if (tick % 4 == 0) {
            steered.TurnLeft();
        }
        steered.Tick();
    }
    FrameInputs in;
    in.hasSnake = true;
    in.state = Playing;
    in.points.assign(steered.points, steered.points + steered.count);
    in.food = {200, 80, 7};
    in.score = steered.count - 11;  // the points gained over the 11 a run starts with
    return in;
}

class GoldenFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(ReadSkinFile(TAVRIK_DEFAULT_SKIN, &skin, &problem)) << problem;
    }

    // Composes the frame and compares it with golden/<name>.bmp, or rewrites that file when asked to.
    void ExpectGolden(const std::string& name, const FrameInputs& inputs) {
        Bitmap frame = CreateBitmap(skin.background.width, skin.background.height);
        ComposeFrame(frame, skin, inputs);
        const std::string goldenPath = std::string(TAVRIK_GOLDEN_DIR) + "/" + name + ".bmp";
        if (UpdateRequested()) {
            RewriteGolden(goldenPath, frame);
        } else {
            ExpectSameAsGolden(goldenPath, std::string(TAVRIK_ACTUAL_DIR) + "/" + name + ".bmp", frame);
        }
    }

    SkinAssets skin;
};

TEST_F(GoldenFrameTest, TableAtStart) {
    ExpectGolden("table", TableAtStart());
}

TEST_F(GoldenFrameTest, PlayingWithInfo) {
    FrameInputs in = Play();
    in.showInfo = true;
    in.gps = 33;
    ExpectGolden("playing", in);
}

TEST_F(GoldenFrameTest, Dead) {
    FrameInputs in = Play();
    in.state = Dead;
    ExpectGolden("dead", in);
}

TEST_F(GoldenFrameTest, SettingsButtonHovered) {
    FrameInputs in = TableAtStart();
    in.highlightedButtons = 1u << 2;  // the pointer at (300, 130)
    ExpectGolden("hovered", in);
}

}  // namespace
