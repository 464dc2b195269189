// A long headless run of the whole game: random steering, clicks, focus changes, dialog answers, snakes at the
// point cap and saves, failing now and then. TAVRIK_SOAK_FRAMES sets the length, TAVRIK_SOAK_SEED the randomness.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "shell/frame_loop.h"
#include "core/game_state.h"
#include "core/snake.h"
#include "shell/settings_store.h"
#include "tests/support/shell_test.h"

namespace {

constexpr uint64_t kDefaultFrames = 20000;

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// not the fallback.
uint64_t FromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Resident memory in kB, for the measurement script; 0 where /proc is not there.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Searching backwards from position 0 can match only at the start of the line. The 6 skips
        // the label and strtol skips the blanks after it, so "VmRSS:    5120 kB" gives 5120.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

struct Tally {
    uint64_t deaths = 0, capped = 0, saves = 0, failedSaves = 0, clicks = 0, focusChanges = 0;
    uint64_t nameDialogs = 0, settingsDialogs = 0, aboutDialogs = 0;
};

// Plays the game by chance. All choices come from one generator, so a seed repeats the same run as
// long as the draws keep their order; adding a draw changes everything after it.
class Soak {
public:
    explicit Soak(uint32_t seed) : random(seed) {}

    // One answer waits for the next dialog at all times; each answer leaves the next one before it clicks, since
    // a click may open a dialog of its own (a skin that does not load asks again).
    void AnswerNextDialog() {
        HeadlessAnswerDialog([this](HeadlessDialog* dialog) {
            // Read before anything is clicked: a dialog opened by the click would add a run of its
            // own and be the last one then.
            const DialogId id = HeadlessDialogRuns().back().id;
            AnswerNextDialog();
            if (id == kNameDialog) {
                AnswerName(dialog);
            }
            if (id == kSettingsDialog) {
                AnswerSettings(dialog);
            }
            if (id == kAboutDialog) {
                AnswerAbout(dialog);
            }
        });
    }

    // Input is set and events are queued before RunFrame, so the frame that follows can take them
    // up. The state is noted right before it, so that a death is counted on the frame it happens.
    void Frame() {
        if (Chance(10)) {
            HeadlessSetArrowKeys(Chance(2), Chance(3));
        }
        if (Chance(3000)) {
            // Lasts until a later draw makes the keys readable again, so the game also runs long
            // stretches without them.
            HeadlessMakeArrowKeysUnreadable(Chance(2));
        }
        if (Chance(25)) {
            PushRandomEvent();
        }
        if (snake->GetState() == Playing) {
            FeedWhilePlaying();
        }
        const int32_t stateBefore = snake->GetState();
        RunFrame();
        if (stateBefore == Playing && snake->GetState() == Dead) {
            ++tally.deaths;
        }
        if (Chance(1000)) {
            Save();
        }
    }

    void Save() {
        // One save in four fails. With a save about every 1000 frames, the default 20000 frames
        // make some 20 saves, about 5 of them failing.
        const bool fail = Chance(4);
        HeadlessFailStoreCommit(fail);
        const size_t boxes = HeadlessErrorBoxes().size();
        const bool saved = SaveSettings();
        EXPECT_EQ(saved, !fail);
        EXPECT_EQ(HeadlessErrorBoxes().size(), boxes + (fail ? 1 : 0));  // a failed save tells the player
        // The failure must not outlast this call, or later saves would fail without being expected
        // to.
        HeadlessFailStoreCommit(false);
        ++(fail ? tally.failedSaves : tally.saves);
    }

    Tally tally;

private:
    // True once in oneIn calls on average: Chance(1) always holds and Chance(2) holds half the
    // time.
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random) == 1; }
    int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); }

    // Every menu area but Exit, which ends the process; and empty spots, which start a drag.
    void PushRandomEvent() {
        static constexpr struct { int32_t x, y; } kTargets[] = {{390, 43}, {390, 91}, {390, 139}, {470, 257}};
        // Both ends are included, so there are six equally likely draws; two of them aim at the
        // menu, the others move anywhere, click, change the focus or press a key.
        switch (Between(0, 5)) {
            case 0:
            case 1: {
                const auto target = kTargets[Between(0, 3)];
                // Spreads the pointer around the target: for the first one, x from 300 to 480 and
                // y from 31 to 55.
                Move(target.x + Between(-90, 90), target.y + Between(-12, 12));
                break;
            }
            case 2:
                // Reaches negative coordinates on purpose, as a drag outside the window can.
                Move(Between(-40, 700), Between(-40, 400));
                break;
            case 3:
                // The press below carries 1, 1 wherever the pointer is, so the check goes by the
                // last move. Without it a click could end the process in the middle of the run.
                if (OverExit()) {
                    break;
                }
                HeadlessPushEvent({WindowEventKind::PointerPressed, Key::Other, 1, 1});
                ++tally.clicks;
                break;
            case 4: {
                const WindowEventKind focus = Chance(2) ? WindowEventKind::FocusLost : WindowEventKind::FocusGained;
                HeadlessPushEvent({focus, Key::Other, 0, 0});
                ++tally.focusChanges;
                break;
            }
            case 5:
                HeadlessPushEvent({WindowEventKind::KeyPressed, RandomKey(), 0, 0});
                break;
        }
    }

    // Enter and F2 start a new game; Esc would end the process.
    Key RandomKey() { return Chance(2) ? Key::Enter : Chance(2) ? Key::F2 : Key::Other; }

    void Move(int32_t x, int32_t y) {
        // A negative coordinate wraps here: -40 becomes 65496, which OverExit takes as outside the
        // button. The event itself carries the signed value.
        pointerX = static_cast<uint16_t>(x);
        pointerY = static_cast<uint16_t>(y);
        HeadlessPushEvent({WindowEventKind::PointerMoved, Key::Other, x, y});
    }

    // The bounds are exclusive: x from 291 to 488 and y from 171 to 203 count as over Exit. The
    // test's last click, at 390, 187, lies inside.
    bool OverExit() const { return pointerX > 290 && pointerX < 489 && pointerY > 170 && pointerY < 204; }

    // Now and then a run is made long: a trail behind the start, out of the head's way, and food on the head, so
    // the snake grows into the point cap.
    void FeedWhilePlaying() {
        if (snake->count == 1 && Chance(3)) {
            snake->count = kMaxSnakePoints - 20;
            for (int32_t i = 1; i < snake->count; ++i) {
                // Starts at 1 to leave the head where it is. Each point lies 3 further left and 3
                // further down: (11, 276), (8, 279) and so on.
                snake->points[i] = {14 - 3 * i, 273 + 3 * i};
            }
        }
        if (snake->count > kMaxSnakePoints / 2 && Chance(2)) {
            food.x = snake->points[0].x;
            food.y = snake->points[0].y;
        }
        // Counts arrivals at the cap, not frames spent there: the flag keeps the last frame's
        // answer, and a snake that stays at the cap adds 1 in all.
        if (snake->count == kMaxSnakePoints && !capped) {
            ++tally.capped;
        }
        capped = snake->count == kMaxSnakePoints;
    }

    std::string RandomName() {
        switch (Between(0, 3)) {
            case 0:
                return "";
            case 1:
                // May be longer than the game keeps; ExpectValidStoredTable checks that the stored
                // name stays below kPlayerNameSize.
                return std::string(Between(16, 60), 'L');
            case 2:
                return "\xC8\xE2\xE0\xED";  // a Cyrillic name in the game's code page
            default:
                return "Player" + std::to_string(Between(0, 999));
        }
    }

    void AnswerName(HeadlessDialog* dialog) {
        ++tally.nameDialogs;
        dialog->values.SetText(kNameEdit, RandomName());
        HeadlessClick(dialog, Chance(4) ? kIdCancel : kIdOk);
    }

    void AnswerSettings(HeadlessDialog* dialog) {
        ++tally.settingsDialogs;
        for (int32_t radio = kNormalRadio; radio < kNormalRadio + 3; ++radio) {
            // Each of the three is drawn on its own, so none or several may be checked when the
            // dialog closes.
            dialog->values.SetChecked(radio, Chance(2));
        }
        dialog->values.SetPosition(kSpeedSlider, Between(0, 100));
        dialog->values.SetChecked(kShowInfoCheckBox, Chance(2));
        const int pick = Between(0, 9);
        // Of ten draws, one names a file that does not load, one the other test skin and eight the
        // usual one. After the missing file the dialog comes again and takes the answer already
        // waiting.
        dialog->values.SetText(kSkinEdit, pick == 0 ? "missing.dll" : pick == 1 ? kOtherTestSkin : kTestSkin);
        HeadlessClick(dialog, Chance(3) ? kIdCancel : kIdOk);
    }

    void AnswerAbout(HeadlessDialog* dialog) {
        ++tally.aboutDialogs;
        if (Chance(3)) {
            // Clicks one of the two links, whose ids follow each other; OK still has to close the
            // dialog afterwards.
            HeadlessClick(dialog, kEmailLink + Between(0, 1));
        }
        HeadlessClick(dialog, kIdOk);
    }

    std::mt19937 random;
    uint16_t pointerX = 0;
    uint16_t pointerY = 0;
    bool capped = false;
};

void ExpectValidStoredTable() {
    // The highest possible start lets the first score be anything; after that equal scores pass
    // and a higher one fails.
    int32_t previous = INT32_MAX;
    for (int i = 0; i < kHighScoreCount; ++i) {
        const std::optional<std::string> name = HeadlessStoredText("Name" + std::to_string(i));
        ASSERT_TRUE(name.has_value()) << i;
        EXPECT_LT(name->size(), static_cast<size_t>(kPlayerNameSize)) << i;
        const std::optional<int32_t> score = HeadlessStoredNumber("Score" + std::to_string(i));
        ASSERT_TRUE(score.has_value()) << i;
        EXPECT_LE(*score, previous) << "the table is not best first at " << i;
        previous = *score;
    }
}

class SoakTest : public SkinnedShellTest {};

TEST_F(SoakTest, TheWholeGameRunsForLongWithoutAFault) {
    const uint64_t frames = FromEnvironment("TAVRIK_SOAK_FRAMES", kDefaultFrames);
    const auto seed = static_cast<uint32_t>(FromEnvironment("TAVRIK_SOAK_SEED", 1));
    StartTheGame();
    Soak soak(seed);
    // Must come before the first frame, since a frame may open a dialog and each answer only sets
    // up its successor.
    soak.AnswerNextDialog();
    long earlyResident = 0;
    for (uint64_t frame = 0; frame < frames && !HasFatalFailure(); ++frame) {
        soak.Frame();
        // With 20000 frames this is after frame 2000, when early allocations have settled in part.
        // Under 10 frames the tenth is 0, which never matches, and the printed figure stays 0.
        if (frame + 1 == frames / 10) {
            earlyResident = ResidentKilobytes();
        }
    }
    const Tally& t = soak.tally;
    std::printf(
        "soak: %llu frames, seed %u; %llu deaths, %llu snakes at the point cap, %llu name, %llu settings and "
        "%llu About dialogs, %llu clicks, %llu focus changes, %llu saves and %llu failed ones\n",
        static_cast<unsigned long long>(frames), seed, static_cast<unsigned long long>(t.deaths),
        static_cast<unsigned long long>(t.capped), static_cast<unsigned long long>(t.nameDialogs),
        static_cast<unsigned long long>(t.settingsDialogs), static_cast<unsigned long long>(t.aboutDialogs),
        static_cast<unsigned long long>(t.clicks), static_cast<unsigned long long>(t.focusChanges),
        static_cast<unsigned long long>(t.saves), static_cast<unsigned long long>(t.failedSaves));
    std::printf("soak: resident memory %ld kB after the first tenth, %ld kB at the end\n", earlyResident,
                ResidentKilobytes());
    // Guards against a run that never really played; a very short TAVRIK_SOAK_FRAMES can therefore
    // fail here.
    EXPECT_GT(t.deaths, 0u);
    EXPECT_EQ(ExitCodeOf([] { MoveMouseAndClick(390, 187); }), 0);  // Exit, once, at the end
    ExpectValidStoredTable();
}

}  // namespace
