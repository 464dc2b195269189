// Headless modal dialogs answered by the test's script, and error boxes recorded for it.
#include <deque>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {

// One script and one record serve every dialog of a test: PlatformRunDialog takes answers from the
// front and appends to runs, and the reset replaces the whole struct, so unused answers do not
// reach the next test.
struct DialogState {
    std::deque<DialogAnswer> answers;
    std::vector<DialogRun> runs;
    std::vector<ErrorBox> errorBoxes;
};
DialogState state;

std::string DialogName(DialogId id) {
    return "dialog " + std::to_string(static_cast<int32_t>(id));
}

// A nonzero button is what ends PlatformRunDialog's loop. The values are copied back on every
// close, a cancel included.
void Close(HeadlessDialog* dialog, int32_t button) {
    dialog->button = button;
    *dialog->shown = dialog->values;
}

// Once a button has closed the dialog, later presses in the same answer are ignored, so the first
// one decides the result.
void Press(HeadlessDialog* dialog, int32_t controlId) {
    if (dialog->button == 0 && PressCloses(dialog->values.Dialog(), controlId, dialog->onLink)) {
        Close(dialog, controlId);
    }
}

}  // namespace

void ResetHeadlessDialogs() {
    state = DialogState();
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessAnswerDialog(DialogAnswer answer) {
    state.answers.push_back(std::move(answer));
}

void HeadlessClick(HeadlessDialog* dialog, int32_t controlId) {
    const ControlTemplate* control = FindControl(dialog->values.Dialog(), controlId);
    // A missing control counts as Text, so it fails the check below like any control that cannot
    // be clicked.
    const ControlKind kind = control != nullptr ? control->kind : ControlKind::Text;
    if (controlId == kIdStatic ||
        (kind != ControlKind::Button && kind != ControlKind::DefaultButton && kind != ControlKind::Link)) {
        throw DialogControlError("control " + std::to_string(controlId) + " of " +
                                 DialogName(dialog->values.Dialog().id) + " is no button or link");
    }
    Press(dialog, controlId);
}

void HeadlessPressEscape(HeadlessDialog* dialog) {
    Press(dialog, kIdCancel);
}

const std::vector<DialogRun>& HeadlessDialogRuns() {
    return state.runs;
}
const std::vector<ErrorBox>& HeadlessErrorBoxes() {
    return state.errorBoxes;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

// A dialog without a Cancel of its own (About) closes all the same.
void CancelDialog(HeadlessDialog* dialog) {
    if (dialog->button == 0) {
        Close(dialog, kIdCancel);
    }
}

int32_t PlatformRunDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink) {
    const DialogId id = values->Dialog().id;
    // Recorded before the quit check, so a dialog cancelled at once is listed too.
    state.runs.push_back({id, ownedByMainWindow});
    // Answers change this copy; the caller's values stay as they were if an answer throws.
    HeadlessDialog dialog{*values, onLink, values};
    if (PlatformQuitRequested()) {
        CancelDialog(&dialog);
    }
    // An answer that leaves button at 0 hands over to the next: with two queued, the second may
    // close what the first only edited.
    while (dialog.button == 0) {
        if (state.answers.empty()) {
            throw HeadlessScriptError(DialogName(id) + " is open and the test has no answer");
        }
        // Taken off the queue before it runs, so a dialog opened from within the answer gets the
        // following one.
        const DialogAnswer answer = std::move(state.answers.front());
        state.answers.pop_front();
        answer(&dialog);
    }
    return dialog.button;
}

void PlatformShowError(bool ownedByMainWindow, const char* text) {
    state.errorBoxes.push_back({text, ownedByMainWindow});
}
