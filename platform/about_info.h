// Who made the game, as the About dialog shows it: one place for the dialog templates, the Windows .rc and the
// shell, which opens the two links.
#pragma once

// Macros, because the Windows resource compiler reads this file too and knows nothing of C++.
#define TAVRIK_ABOUT_CREDIT "The Tavrik! team, 2026"
#define TAVRIK_ABOUT_EMAIL "tavrik@example.org"
#define TAVRIK_ABOUT_WEB_PAGE "https://tavrik.example.org/"

#ifndef RC_INVOKED
constexpr char kAboutCredit[] = TAVRIK_ABOUT_CREDIT;
constexpr char kAboutEmail[] = TAVRIK_ABOUT_EMAIL;
constexpr char kAboutWebPage[] = TAVRIK_ABOUT_WEB_PAGE;
#endif
