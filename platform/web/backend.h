// What the web backend's files share: the calls into the page's modules (*.js beside each file) and the page's focus
// reports; the page's copy of the numbers below is written from them by page_constants.cpp.
// The page keeps the native state (the canvas, the pending events, the keys held, the open dialogs); the C++ side asks
// for it through these narrow calls, each with plain numbers and UTF-8 texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog_templates.h"
#include "platform/platform.h"

// ---- The page's modules ----
extern "C" {
// Start-up: the page's listeners, and whether its address asks for the frame log ("?frame-log").
void tavrik_page_start();
int tavrik_page_wants_frame_log();
// The frame log's lines as the shared log hands them out (whole lines, a few at a time), for the page to keep.
void tavrik_page_keep_frame_log(const char* lines, int length);
// Start-up, before the game: fetches the default skin into `gameFolder` and copies the skins kept in the browser into
// `skinFolder` (both end in a separator). Returns when both are done; waits on the network and the database.
void tavrik_page_load_files(const char* gameFolder, const char* skinFolder);
double tavrik_page_wall_clock_ms();

// The canvas: created at the frame's size, shown, resized for a new skin, and drawn from the kept frame's 0x00RRGGBB
// pixels.
int tavrik_page_create_canvas(int width, int height);
void tavrik_page_show_canvas();
void tavrik_page_resize_canvas(int width, int height);
// A rectangle of the canvas's RGBA bytes (`width` × `height` of them, row after row), put at (x, y).
void tavrik_page_put_pixels(const uint32_t* rgba, int x, int y, int width, int height);

// Events: each pending one as a PageEvent code and its pointer position. A wait returns when one arrives, at the
// deadline (in the page's performance.now() milliseconds) or at once when one is pending; a yield lets the browser
// run once. While the page is hidden (the game paused) both return only for an event, such as the page showing.
int tavrik_page_take_event(int32_t* x, int32_t* y);
void tavrik_page_wait(double deadlineMs);
void tavrik_page_yield();
int tavrik_page_has_focus();
int tavrik_page_quit_requested();
// Shutdown: the page shows that the game has ended and the program never goes on.
void tavrik_page_end();

// Keyboard and gamepad: bit 0 left, bit 1 right. The poll also queues a gamepad's Start or A as Enter.
int tavrik_page_read_arrows();
void tavrik_page_release_keys();
// The touches on the canvas are forgotten: their lifts are not reported.
void tavrik_page_forget_touches();

// Dialogs: built from one JSON block of their layout and values, then awaited one press at a time; what their
// controls hold comes back as one block when they close (platform/web/dialogs.cpp).
int tavrik_dialog_open(const char* json);
void tavrik_dialog_show(int dialog);
int tavrik_dialog_next_command(int dialog);
void tavrik_dialog_close(int dialog);
// The chosen skin file's name into the skin field, as if typed.
void tavrik_dialog_set_text(int dialog, int id, const char* utf8);
int tavrik_dialog_values_bytes(int dialog);
void tavrik_dialog_copy_values(int dialog, char* utf8, int size);
// The skin file the player chose or dropped last: its name and its bytes.
int tavrik_chosen_skin_name_bytes();
void tavrik_chosen_skin_copy_name(char* utf8, int size);
int tavrik_chosen_skin_size();
void tavrik_chosen_skin_copy(uint8_t* bytes, int size);
// Keeps a skin in the browser's database under its name, for the next visit.
void tavrik_page_keep_skin(const char* utf8Name, const uint8_t* bytes, int size);

// The error box and links.
void tavrik_page_show_error(const char* utf8);
void tavrik_page_open_link(const char* utf8);

// The store: one JSON object in the browser's local storage.
int tavrik_store_open();
int tavrik_store_read_number(const char* name, int32_t* number);
int tavrik_store_text_bytes(const char* name);
void tavrik_store_copy_text(const char* name, char* utf8, int size);
void tavrik_store_begin();
void tavrik_store_write_number(const char* name, int32_t number);
void tavrik_store_write_text(const char* name, const char* utf8);
int tavrik_store_commit();  // a StoreCommit
}

// What tavrik_store_commit reports (store.js's `commitResult`).
enum class StoreCommit : int {
    Saved = 0,
    Full = 1,     // the browser's storage for the site has no room
    Refused = 2,  // storage is turned off, denied to the page, or missing
};

// What tavrik_page_take_event reports; 0 is none.
enum class PageEvent : int {
    None = 0,
    FocusIn = 1,
    FocusOut = 2,
    Enter = 3,
    F2 = 4,
    Escape = 5,
    PointerMove = 6,
    PointerDown = 7,
    SkinDropped = 8,  // a skin file dropped on the page while no dialog was open; the settings dialog takes it
    // A finger or a pen on the canvas at its place, and off the screen again, at the place where it touched.
    TouchPressed = 9,
    TouchLifted = 10,
};

// What tavrik_dialog_next_command reports besides a control's id: a skin file was chosen or dropped.
constexpr int32_t kSkinFileChosen = -2;

// The bits of tavrik_page_read_arrows.
constexpr int kLeftArrowBit = 1;
constexpr int kRightArrowBit = 2;

// The page's name of each kind of control, in a dialog's JSON block and as the control's class on the page.
constexpr const char* PageControlKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
            return "button";
        case ControlKind::DefaultButton:
            return "default-button";
        case ControlKind::Radio:
            return "radio";
        case ControlKind::CheckBox:
            return "check-box";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::Text:
            return "label";
        case ControlKind::Link:
            return "link";
        case ControlKind::Slider:
            return "slider";
        case ControlKind::Icon:
            return "icon";
        case ControlKind::GroupFrame:
            return "etched-frame";
        case ControlKind::SunkenFrame:
            return "sunken-frame";
    }
    return "label";
}

// ---- Focus (focus.cpp) ----
// The page gained or lost the focus (or became visible or hidden): reported to the game once the canvas shows.
void ReportPageFocus(bool gained);
// A modal dialog or error box has closed: whether the page has the focus now.
void ReportFocusAfterModal();
// Start-up: focus changes reach the game from now on.
void NoteCanvasShown();

// ---- Events (events.cpp) ----
// Every frame: the frame loop must let the browser run at least once before the next present.
void NoteFramePresented();

// ---- Frame time stamps (frame_log.cpp) ----
// Start-up: the frame log, kept by the page, when its address asks for it.
void StartFrameLogIfAsked();

// ---- Skin files (files.cpp) ----
// The default skin's folder, and that of the skins the player handed over: the current folder, so that a bare
// name finds the player's first. Both end in a separator.
extern const char kGameFolder[];
extern const char kPlayerSkinFolder[];
// Settings dialog: the name of the skin file chosen or dropped last, in the game's code page, as the skin field shows
// it.
std::string ChosenSkinName();
// Settings dialog, at OK while the skin field names the chosen file: puts that file into the player's folder and,
// when the skin loader would take it, into the browser's database.
void KeepChosenSkin(const std::string& name);
// The settings dialog the skin loader opens for a refused skin: the skins the loader would take by a bare name, the
// default first (unless a player's file of its name stands before it), then those kept in this browser or chosen
// during this visit. Names in UTF-8.
struct OfferedSkin {
    std::string name;
    bool isDefault;
};
std::vector<OfferedSkin> OfferedSkins();
