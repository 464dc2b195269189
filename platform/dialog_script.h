// The dialogs' layouts written as Windows resource statements, for the resource compiler of the Windows build.
#pragma once

#include <ostream>

#include "platform/dialog_templates.h"

// One DIALOGEX statement with a CONTROL line per control, in template order. Texts are written as UTF-8, so the
// script that includes these statements reads with code page 65001.
void WriteDialogResource(std::ostream& out, const DialogTemplate& dialog);
