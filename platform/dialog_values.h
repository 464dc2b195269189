// What a dialog shows and what the player chose in it: the values of its controls, kept the same way for every
// backend and checked against the dialog table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialog_templates.h"

// A control that its dialog lacks, or addressed as a kind it is not: a fault of the caller, never of the player.
struct DialogControlError : std::logic_error {
    using std::logic_error::logic_error;
};

// What one control holds: an edit's or a text's text (Windows-1251), whether a check box or radio is checked, a
// slider's position.
struct ControlValue {
    const ControlTemplate* control;
    std::string text;
    bool checked = false;
    int32_t position = 0;
};

class DialogValues {
public:
    // The dialog's controls that hold a value, all empty, unchecked and at the slider's left end; the focus on none.
    explicit DialogValues(DialogId id);

    const DialogTemplate& Dialog() const { return *dialog_; }
    const std::vector<ControlValue>& Controls() const { return values_; }
    std::vector<ControlValue>& Controls() { return values_; }

    const std::string& Text(int32_t id) const;  // an edit or a text
    void SetText(int32_t id, std::string text);
    bool Checked(int32_t id) const;  // a check box or a radio
    void SetChecked(int32_t id, bool checked);
    // Checks radio `id` and clears the others of its group.
    void CheckRadio(int32_t id);
    int32_t Position(int32_t id) const;  // a slider
    // A position outside the slider's range puts it at the nearer end, as a slider does.
    void SetPosition(int32_t id, int64_t position);

    // The control that has the focus when the dialog opens; 0 leaves it to the system.
    int32_t Focus() const { return focus_; }
    void SetFocus(int32_t id);

private:
    ControlValue& Find(int32_t id, ControlKind kind, ControlKind otherKind);
    const ControlValue& Find(int32_t id, ControlKind kind, ControlKind otherKind) const;

    const DialogTemplate* dialog_;
    std::vector<ControlValue> values_;
    int32_t focus_ = 0;
};

// What a press of control `id` does (a click, Enter on it, Esc as the Cancel button): true when it closes the dialog,
// which only its buttons do; a link is handed to `onLink`, and any other id does nothing.
bool PressCloses(const DialogTemplate& dialog, int32_t id, DialogLinkHandler onLink);
