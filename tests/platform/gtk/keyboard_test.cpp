// The GTK backend's arrow keys: held from a press to its release, whatever auto-repeat sends between.
#include <gtest/gtest.h>

#include "platform/gtk/backend.h"

// The game's; here the backend's events only need somewhere to go.
void HandleWindowEvent(const WindowEvent&) {}

namespace {

ArrowKeys Read() {
    ArrowKeys held;
    EXPECT_TRUE(PlatformReadArrowKeys(&held));
    return held;
}

class GtkKeyboard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlatformOpenKeyboard()); }
    void TearDown() override { PlatformCloseKeyboard(); }
};

TEST_F(GtkKeyboard, AKeyIsHeldFromItsPressToItsReleaseThroughAutoRepeat) {
    struct Case {
        guint keyval;
        bool left;
        bool right;
    };
    for (const Case& c : {Case{GDK_KEY_Left, true, false}, Case{GDK_KEY_KP_Left, true, false},
                          Case{GDK_KEY_Right, false, true}, Case{GDK_KEY_KP_Right, false, true}}) {
        NoteArrowKey(c.keyval, true);
        NoteArrowKey(c.keyval, true);  // a repeat
        EXPECT_EQ(Read().left, c.left) << c.keyval;
        EXPECT_EQ(Read().right, c.right) << c.keyval;
        NoteArrowKey(c.keyval, false);
        EXPECT_FALSE(Read().left || Read().right) << c.keyval;
    }
}

TEST_F(GtkKeyboard, ATapBetweenTwoPollsIsNotSeenAndOtherKeysAreNotArrows) {
    NoteArrowKey(GDK_KEY_Left, true);
    NoteArrowKey(GDK_KEY_Left, false);
    NoteArrowKey(GDK_KEY_Up, true);
    NoteArrowKey(GDK_KEY_Down, true);
    const ArrowKeys held = Read();
    EXPECT_FALSE(held.left);
    EXPECT_FALSE(held.right);
}

// The release of a key held while the focus went elsewhere never reaches the window, so the game releases them.
TEST_F(GtkKeyboard, NothingHeldSurvivesTheGamesRelease) {
    NoteArrowKey(GDK_KEY_Left, true);
    NoteArrowKey(GDK_KEY_Right, true);
    PlatformReleaseArrowKeys();
    const ArrowKeys held = Read();
    EXPECT_FALSE(held.left);
    EXPECT_FALSE(held.right);
}

}  // namespace
