// The behaviour of the three dialogs, run the same way by every backend.
#pragma once

#include <cstdint>

#include "platform/platform.h"

void NameDlgProc(PlatformDialog* dialog, DialogMessage message, int32_t controlId);
void SettingsDlgProc(PlatformDialog* dialog, DialogMessage message, int32_t controlId);
void AboutDlgProc(PlatformDialog* dialog, DialogMessage message, int32_t controlId);

// The rules' name question: runs the name dialog owned by the main window, which answers it as OK or Cancel is
// pressed.
void AskPlayerName(const char* lastName);

// Start-up: the rules ask for names with the name dialog and have the table saved as soon as a run enters it.
void InstallRulesHooks();
