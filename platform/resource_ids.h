// The numbers of the game's dialogs, their controls and its icon: one list for the Windows resource script, the
// portable dialog templates and the dialogs' behaviour.
#pragma once

// Macros, because the Windows resource compiler reads this file too and knows nothing of C++; platform.h gives
// the game typed names for them.
#define TAVRIK_NAME_DIALOG 101
#define TAVRIK_ICON 102
#define TAVRIK_SETTINGS_DIALOG 103
#define TAVRIK_ABOUT_DIALOG 104

#define TAVRIK_ID_OK 1
#define TAVRIK_ID_CANCEL 2
#define TAVRIK_ID_STATIC (-1)  // controls that are never addressed

#define TAVRIK_NAME_EDIT 1000
#define TAVRIK_NORMAL_RADIO 1001
#define TAVRIK_DRUNK_RADIO 1002
#define TAVRIK_VERY_DRUNK_RADIO 1003
#define TAVRIK_SPEED_SLIDER 1004
#define TAVRIK_EMAIL_LINK 1010
#define TAVRIK_WEB_PAGE_LINK 1011
#define TAVRIK_SHOW_INFO_CHECK_BOX 1012
#define TAVRIK_SPEED_LABEL 1013
#define TAVRIK_SKIN_EDIT 1014
