// The behaviour of the three dialogs: what each shows, what OK keeps and what its links do, the same on every
// system.
#pragma once

#include <cstdint>

// The settings dialog, from the Settings button (owned by the main window) or from the skin loader at start-up
// (owned by none); OK takes the choices.
void RunSettingsDialog(bool ownedByMainWindow);
// The About dialog, from its button.
void RunAboutDialog();

// The rules' name question: runs the name dialog owned by the main window.
bool AskPlayerName(char* name, int size);

// Start-up: the rules ask for names with the name dialog and have the table saved as soon as a run enters it.
void InstallRulesHooks();
