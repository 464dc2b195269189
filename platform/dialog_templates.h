// The three dialogs' layouts as plain data: the GTK backend builds its windows from it, the Windows resources match it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// What a control is; each kind carries the styles it always has in this game.
enum class ControlKind {
    PushButton,
    DefaultPushButton,
    RadioButton,     // automatic; consecutive radio buttons form one group
    CheckBox,        // automatic, multi-line: its text wraps inside its rectangle
    Edit,            // single line with a border, scrolling horizontally as the text grows
    Label,           // left-aligned static text
    ClickableLabel,  // a static text that reports clicks (the About dialog's links)
    Slider,          // horizontal trackbar, no tick marks, both-sides thumb
    Icon,            // the game's icon at its own size, raised outer and sunken inner edge
    EtchedFrame,     // an etched rectangle around a group of controls
    SunkenFrame,     // a black rectangle with a sunken edge
};

// The colour both backends draw the clickable labels in, underlined, as 0xRRGGBB.
constexpr uint32_t kLinkColour = 0x1C5BB0;

// Id of the controls that are never addressed.
constexpr int32_t kIdStatic = TAVRIK_ID_STATIC;

// Positions and sizes are in dialog units: a quarter of the dialog font's average character width horizontally,
// an eighth of its height vertically.
struct ControlTemplate {
    int32_t id;
    ControlKind kind;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    const char* text;  // UTF-8; empty for frames and the icon
    bool tabStop;
    bool group;  // starts a new group in the tab and arrow-key order
};

// Every dialog is a centred modal popup with a modal frame, the font "MS Sans Serif" 8 pt and no system menu.
struct DialogTemplate {
    DialogId id;
    int32_t width;
    int32_t height;
    const char* caption;              // UTF-8; null for a dialog without a caption
    const ControlTemplate* controls;  // in template order, which is also the tab order
    size_t controlCount;
};

// The template of dialog `id`; null for an id no dialog has.
const DialogTemplate* FindDialogTemplate(DialogId id);
