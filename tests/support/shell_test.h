// The shell tests' common ground: a fresh process's state before each case, and small ways to drive the window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless/headless.h"

class ShellTest : public ::testing::Test {
public:
    // A fresh process's state: the game's records, the shell's, the presentation's and the backend's.
    static void ResetEverything();

protected:
    void SetUp() override { ResetEverything(); }
    void TearDown() override { ResetEverything(); }
};

// For the cases that load a skin: skipped, with the reason, when the build could not make the test skins.
class SkinnedShellTest : public ShellTest {
protected:
    void SetUp() override;
};

// The skins the tests load lie in one folder, which the headless backend offers as a skin folder; they are named
// by their bare file names, as a player would type them. The folder also holds a "skin.dll", the default name.
constexpr char kTestSkin[] = "test-skin.dll";
constexpr char kOtherTestSkin[] = "other-test-skin.dll";
void OfferTestSkins();

// Start-up as the game's entry point runs it, up to the frame loop, with the test skins on offer; then the window
// gets the focus.
void StartTheGame();

// Runs `action`, which should end the process; returns the exit code, or fails the test when it returns.
int ExitCodeOf(const std::function<void()>& action);

// The window's events, as a backend would hand them over.
void Send(WindowEventKind kind);
void SendKey(Key key);
void MoveMouse(int32_t x, int32_t y);
// The click's own coordinates differ from the pointer's, which the menu must not use.
void MoveMouseAndClick(int32_t x, int32_t y);
// A finger on the screen at (x, y), and its lift, which names where it began.
void TouchDown(int32_t x, int32_t y);
void TouchUp(int32_t x, int32_t y);
