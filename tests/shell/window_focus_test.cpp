// The focus rules every system shares: a modal window holds the focus while it is open, whatever the system reports
// meanwhile, and taking it releases the arrows.
#include "shell/window_focus.h"

#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "platform/dialog_values.h"
#include "shell/keyboard.h"
#include "tests/support/shell_test.h"

namespace {

class WindowFocus : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        snake = new Snake();
        ASSERT_TRUE(InitKeyboard());
        Send(WindowEventKind::FocusGained);
        snake->SetState(Playing);
    }
};

TEST_F(WindowFocus, ADialogHoldsTheFocusAndGivesItBackUnlessTheSystemGaveItElsewhere) {
    struct Case {
        std::vector<WindowEventKind> reportsWhileOpen;
        GameState after;
    };
    const std::vector<Case> cases = {
        {{}, Playing},
        {{WindowEventKind::FocusGained}, Playing},  // a late report of the focus the dialog took
        {{WindowEventKind::FocusLost}, Paused},
        {{WindowEventKind::FocusLost, WindowEventKind::FocusGained}, Playing},
    };
    for (const Case& c : cases) {
        HeadlessSetArrowKeys(true, false);
        GameState inDialog = Playing;
        HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
            for (WindowEventKind report : c.reportsWhileOpen) {
                Send(report);
            }
            inDialog = static_cast<GameState>(snake->GetState());
            HeadlessClick(dialog, kIdOk);
        });
        DialogValues about(kAboutDialog);
        RunModalDialog(&about, true, nullptr);
        EXPECT_EQ(inDialog, Paused) << c.reportsWhileOpen.size() << " reports";
        EXPECT_EQ(snake->GetState(), c.after) << c.reportsWhileOpen.size() << " reports";
        // The arrow held when the dialog took the focus counts as released.
        const double heading = snake->angle;
        PollKeyboard();
        EXPECT_DOUBLE_EQ(snake->angle, heading);
        Send(WindowEventKind::FocusGained);
        snake->SetState(Playing);
    }
}

}  // namespace
