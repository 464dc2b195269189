// The behaviour of the three dialogs: what each shows, what OK keeps and what its links do, the same on every
// system.
#pragma once

#include <cstdint>

// The settings dialog, from the Settings button (owned by the main window) or from the skin loader at start-up
// (owned by none); OK takes the choices.
void RunSettingsDialog(bool ownedByMainWindow);
// The About dialog, from its button.
void RunAboutDialog();

// The rules' name question: runs the name dialog owned by the main window and answers it with what OK or Cancel
// left there.
void AskPlayerName(const char* lastName);
// The session's end, before it saves: a name dialog still open (closed by the quit as a Cancel, its call not yet
// returned) answers now, so the run enters the table under the name typed so far.
void AnswerOpenNameDialog();

// Start-up: the rules ask for names with the name dialog and have the table saved as soon as a run enters it.
void InstallRulesHooks();
