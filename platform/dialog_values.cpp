// The values of a dialog's controls, by id, refusing an id the dialog lacks or a control of another kind.
#include "platform/dialog_values.h"

#include <algorithm>
#include <utility>

namespace {

// Buttons, links, the icon and frames have nothing to keep, so asking for the value of one fails
// as if the id were absent.
bool HoldsValue(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::Text || kind == ControlKind::CheckBox ||
           kind == ControlKind::Radio || kind == ControlKind::Slider;
}

std::string Described(const DialogTemplate& dialog, int32_t id) {
    return "control " + std::to_string(id) + " of dialog " + std::to_string(dialog.id);
}

}  // namespace

// The values follow template order and point into the static table. Texts start empty even where
// the template has one: the speed label's "0" is not copied here.
DialogValues::DialogValues(DialogId id) : dialog_(FindDialogTemplate(id)) {
    if (dialog_ == nullptr) {
        throw DialogControlError("no dialog " + std::to_string(id));
    }
    for (size_t i = 0; i < dialog_->controlCount; ++i) {
        const ControlTemplate& control = dialog_->controls[i];
        if (control.id != kIdStatic && HoldsValue(control.kind)) {
            values_.push_back({&control, "", false, control.minimum});
        }
    }
}

// Two kinds are accepted because edits share their accessors with texts, and check boxes with
// radios; a caller wanting one kind passes it twice. In the settings, Text(kSpeedSlider) is of
// another kind, while Text(kIdOk) finds no value at all.
const ControlValue& DialogValues::Find(int32_t id, ControlKind kind, ControlKind otherKind) const {
    for (const ControlValue& value : values_) {
        if (value.control->id == id) {
            if (value.control->kind != kind && value.control->kind != otherKind) {
                throw DialogControlError(Described(*dialog_, id) + " is of another kind");
            }
            return value;
        }
    }
    throw DialogControlError("no " + Described(*dialog_, id) + " holds a value");
}

ControlValue& DialogValues::Find(int32_t id, ControlKind kind, ControlKind otherKind) {
    // The object is not const here, so dropping the const that as_const added is allowed.
    return const_cast<ControlValue&>(std::as_const(*this).Find(id, kind, otherKind));
}

const std::string& DialogValues::Text(int32_t id) const {
    return Find(id, ControlKind::Edit, ControlKind::Text).text;
}

void DialogValues::SetText(int32_t id, std::string text) {
    Find(id, ControlKind::Edit, ControlKind::Text).text = std::move(text);
}

bool DialogValues::Checked(int32_t id) const {
    return Find(id, ControlKind::CheckBox, ControlKind::Radio).checked;
}

void DialogValues::SetChecked(int32_t id, bool checked) {
    Find(id, ControlKind::CheckBox, ControlKind::Radio).checked = checked;
}

void DialogValues::CheckRadio(int32_t id) {
    const ControlTemplate* radio = Find(id, ControlKind::Radio, ControlKind::Radio).control;
    // The group is the run of radios around it in template order, which the values keep.
    const ControlTemplate* first = radio;
    // The test against the array's start must come before the look at first - 1. A radio with
    // `group` set begins its group, so the walk stops on it. For kDrunkRadio, row 3 counting from
    // 0, it stops at row 2, since row 1 is a button.
    while (first != dialog_->controls && (first - 1)->kind == ControlKind::Radio && !first->group) {
        --first;
    }
    const ControlTemplate* end = radio + 1;
    // `end` is one past the group: for kDrunkRadio it stops at row 5, the slider. A radio with
    // `group` set belongs to the next group.
    while (end != dialog_->controls + dialog_->controlCount && end->kind == ControlKind::Radio && !end->group) {
        ++end;
    }
    for (ControlValue& value : values_) {
        if (value.control >= first && value.control < end) {
            value.checked = value.control == radio;
        }
    }
}

int32_t DialogValues::Position(int32_t id) const {
    return Find(id, ControlKind::Slider, ControlKind::Slider).position;
}

void DialogValues::SetPosition(int32_t id, int64_t position) {
    ControlValue& slider = Find(id, ControlKind::Slider, ControlKind::Slider);
    // Clamped while still 64 bits wide, so 5000000000 becomes 100 on a 0 to 100 slider instead of
    // wrapping when narrowed.
    slider.position =
        static_cast<int32_t>(std::clamp<int64_t>(position, slider.control->minimum, slider.control->maximum));
}

void DialogValues::SetFocus(int32_t id) {
    // Looks in the template, not in the values, so that a button can have the focus too.
    if (FindControl(*dialog_, id) == nullptr || id == kIdStatic) {
        throw DialogControlError("no " + Described(*dialog_, id) + " to focus");
    }
    focus_ = id;
}

bool PressCloses(const DialogTemplate& dialog, int32_t id, DialogLinkHandler onLink) {
    // kIdStatic is shared, so a press on it must not be taken for the first control that has it.
    const ControlTemplate* control = id == kIdStatic ? nullptr : FindControl(dialog, id);
    if (control == nullptr) {
        return false;
    }
    if (control->kind == ControlKind::Link && onLink != nullptr) {
        onLink(id);
    }
    return control->kind == ControlKind::Button || control->kind == ControlKind::DefaultButton;
}
