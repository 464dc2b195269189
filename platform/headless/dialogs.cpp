// Headless modal dialogs answered by the test's script, and error boxes recorded for it.
#include <algorithm>
#include <deque>
#include <map>

#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace {

struct Control {
    std::string text;
    bool checked = false;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t position = 0;
};

struct DialogState {
    std::deque<DialogAnswer> answers;
    std::vector<DialogRun> runs;
    std::vector<ErrorBox> errorBoxes;
};
DialogState state;

std::string DialogName(DialogId id) {
    return "dialog " + std::to_string(static_cast<int32_t>(id));
}

}  // namespace

// Every control of a template starts empty, unchecked and at 0, as the game's templates have them.
struct PlatformDialog {
    DialogId id;
    DialogProc procedure;
    std::map<int32_t, Control> controls;
    int32_t focus = 0;
    bool ended = false;
};

void ResetHeadlessDialogs() {
    state = DialogState();
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessAnswerDialog(DialogAnswer answer) {
    state.answers.push_back(std::move(answer));
}

void HeadlessClick(PlatformDialog* dialog, int32_t controlId) {
    if (!dialog->ended) {
        dialog->procedure(dialog, DialogMessage::Command, controlId);
    }
}

void HeadlessSetChecked(PlatformDialog* dialog, int32_t controlId, bool checked) {
    dialog->controls[controlId].checked = checked;
}

std::string HeadlessControlText(PlatformDialog* dialog, int32_t controlId) {
    return dialog->controls[controlId].text;
}
int32_t HeadlessFocusedControl(PlatformDialog* dialog) {
    return dialog->focus;
}

SliderRange HeadlessSliderRange(PlatformDialog* dialog, int32_t controlId) {
    const Control& slider = dialog->controls[controlId];
    return {slider.minimum, slider.maximum};
}

const std::vector<DialogRun>& HeadlessDialogRuns() {
    return state.runs;
}
const std::vector<ErrorBox>& HeadlessErrorBoxes() {
    return state.errorBoxes;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

void CancelDialog(PlatformDialog* dialog) {
    HeadlessClick(dialog, kIdCancel);
    PlatformEndDialog(dialog);
}

void PlatformRunDialog(DialogId id, bool ownedByMainWindow, DialogProc procedure) {
    state.runs.push_back({id, ownedByMainWindow});
    PlatformDialog dialog{id, procedure, {}, 0, false};
    procedure(&dialog, DialogMessage::Init, 0);
    if (PlatformQuitRequested()) {
        CancelDialog(&dialog);
    }
    while (!dialog.ended) {
        if (state.answers.empty()) {
            throw HeadlessScriptError(DialogName(id) + " is open and the test has no answer");
        }
        const DialogAnswer answer = std::move(state.answers.front());
        state.answers.pop_front();
        answer(&dialog);
    }
}

void PlatformEndDialog(PlatformDialog* dialog) {
    dialog->ended = true;
}

void PlatformSetControlText(PlatformDialog* dialog, int32_t controlId, const char* text) {
    dialog->controls[controlId].text = text;
}

void PlatformGetControlText(PlatformDialog* dialog, int32_t controlId, char* text, int32_t size) {
    if (size <= 0) {
        return;
    }
    const std::string& value = dialog->controls[controlId].text;
    const size_t length = std::min(value.size(), static_cast<size_t>(size - 1));
    value.copy(text, length);
    text[length] = '\0';
}

void PlatformCheckRadioButton(PlatformDialog* dialog, int32_t firstId, int32_t lastId, int32_t checkedId) {
    for (int32_t id = firstId; id <= lastId; ++id) {
        dialog->controls[id].checked = id == checkedId;
    }
}

bool PlatformIsButtonChecked(PlatformDialog* dialog, int32_t controlId) {
    return dialog->controls[controlId].checked;
}

// Like a real slider, the position always stays inside the range.
void PlatformSetSliderRange(PlatformDialog* dialog, int32_t controlId, int32_t minimum, int32_t maximum) {
    Control& slider = dialog->controls[controlId];
    slider.minimum = minimum;
    slider.maximum = maximum;
    slider.position = std::clamp(slider.position, minimum, maximum);
}

void PlatformSetSliderPosition(PlatformDialog* dialog, int32_t controlId, int32_t position) {
    Control& slider = dialog->controls[controlId];
    slider.position = std::clamp(position, slider.minimum, slider.maximum);
}

int32_t PlatformGetSliderPosition(PlatformDialog* dialog, int32_t controlId) {
    return dialog->controls[controlId].position;
}

void PlatformSetControlFocus(PlatformDialog* dialog, int32_t controlId) {
    dialog->focus = controlId;
}

void PlatformShowError(bool ownedByMainWindow, const char* text) {
    state.errorBoxes.push_back({text, ownedByMainWindow});
}
