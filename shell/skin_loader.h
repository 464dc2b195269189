// Loading the skin named in the settings, insisting on a loadable file.
#pragma once

// Loads the named skin into skinAssets. While it cannot be loaded, shows the error box and the settings dialog
// (where the user may type another name into settings.skinFile) and tries again.
void LoadSkin(const char* fileName);
