// The three dialogs' layouts as plain data: the GTK backend builds its windows from it, and the Windows build writes
// its dialog resources from it (platform/dialog_script).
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

// How the Windows resources write a kind of control: its window class and the styles it always has, by the resource
// compiler's names, so that the kind alone says everything the Windows dialogs rely on.
struct NativeControlClass {
    const char* windowClass;
    const char* styles;          // joined by " | "
    const char* extendedStyles;  // empty for none
};
NativeControlClass NativeClassOf(ControlKind kind);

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

// Every dialog is a centred modal popup with a modal frame, the font "MS Sans Serif" 8 pt and no system menu; one
// with a caption also has a title bar.
constexpr char kDialogStyles[] = "DS_MODALFRAME | DS_CENTER | WS_POPUP";
constexpr char kCaptionStyle[] = "WS_CAPTION";
constexpr char kDialogFontName[] = "MS Sans Serif";
constexpr int32_t kDialogFontPoints = 8;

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

// Every dialog's template, in the order of their ids.
struct DialogTemplateList {
    const DialogTemplate* dialogs;
    size_t count;
    const DialogTemplate* begin() const { return dialogs; }
    const DialogTemplate* end() const { return dialogs + count; }
};
DialogTemplateList AllDialogTemplates();
