// The three dialogs' layouts as plain data: what each control is and where it lies. Every backend shows its dialogs
// from it, and the Windows build writes its dialog resources from it (platform/dialog_script).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// What a control is.
enum class ControlKind {
    Button,
    DefaultButton,  // the one Enter presses when the focus is on no other button
    Radio,          // consecutive radios form one group, of which one is checked
    CheckBox,       // its text wraps inside its rectangle
    Edit,           // one line of text the player types
    Text,           // left-aligned text
    Link,           // a text that reports clicks (the About dialog's links)
    Slider,         // horizontal, without tick marks
    Icon,           // the game's icon at its own size, raised outer and sunken inner edge
    GroupFrame,     // an etched rectangle around a group of controls
    SunkenFrame,    // a black rectangle with a sunken edge
};

// The colour every backend draws the links in, underlined, as 0xRRGGBB.
constexpr uint32_t kLinkColour = 0x1C5BB0;

// Id of the controls that are never addressed.
constexpr int32_t kIdStatic = TAVRIK_ID_STATIC;

// Every dialog is a centred modal window without a system menu; one with a caption also has a title bar. Positions
// and sizes are in dialog units: a quarter of the dialog font's average character width horizontally,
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
    // A slider's positions, from the left end to the right.
    int32_t minimum = 0;
    int32_t maximum = 0;
};

struct DialogTemplate {
    DialogId id;
    int32_t width;
    int32_t height;
    const char* caption;              // UTF-8; null for a dialog without a caption
    const ControlTemplate* controls;  // in template order, which is also the tab order
    size_t controlCount;
    // What a desktop calls a dialog without a caption, where it names windows: a task list, or a title bar a window
    // manager draws anyway. UTF-8.
    const char* title = nullptr;
};

// The template of dialog `id`; null for an id no dialog has.
const DialogTemplate* FindDialogTemplate(DialogId id);
// Control `id` of `dialog`; null for an id it has not.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int32_t id);

// Every dialog's template, in the order of their ids.
struct DialogTemplateList {
    const DialogTemplate* dialogs;
    size_t count;
    const DialogTemplate* begin() const { return dialogs; }
    const DialogTemplate* end() const { return dialogs + count; }
};
DialogTemplateList AllDialogTemplates();
