// The shell tests' common ground: a fresh process's state before each case, and small ways to drive the window.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/headless.h"

class ShellTest : public ::testing::Test {
public:
    // A fresh process's state: the game's records, the shell's, the presentation's and the backend's.
    static void ResetEverything();

protected:
    void SetUp() override { ResetEverything(); }
    void TearDown() override { ResetEverything(); }
};

// Runs `action`, which should end the process; returns the exit code, or fails the test when it returns.
int ExitCodeOf(const std::function<void()>& action);

// The window procedure's events, as a backend would hand them over.
void Send(WindowEventKind kind);
void SendKey(Key key);
void MoveMouse(int32_t x, int32_t y);
// The click's own coordinates differ from the pointer's, which the menu must not use.
void MoveMouseAndClick(int32_t x, int32_t y);
