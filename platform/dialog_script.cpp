// Writes the dialog table as the resource compiler's DIALOGEX statements.
#include "platform/dialog_script.h"

#include <string>

namespace {

// A resource-script string literal: a quote is doubled, line breaks and backslashes are escaped.
std::string Quoted(const char* text) {
    std::string quoted = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        switch (*c) {
            case '"':
                quoted += "\"\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            // Bytes of UTF-8 characters outside ASCII are all 0x80 or above, so none can match a
            // case above and Cyrillic text passes through unchanged.
            default:
                quoted += *c;
                break;
        }
    }
    return quoted + "\"";
}

// The icon control's text names the icon resource by number; every other control's is its own text.
std::string ControlText(const ControlTemplate& control) {
    // The number goes out without quotes, so that it refers to the resource by its ordinal; the
    // icon's own text is ignored.
    return control.kind == ControlKind::Icon ? std::to_string(kIconResource) : Quoted(control.text);
}

std::string ControlStyles(const ControlTemplate& control) {
    // No kind has an empty style string, so each addition can start with a separator: the speed
    // slider ends as "TBS_HORZ | TBS_NOTICKS | TBS_BOTH | WS_TABSTOP".
    std::string styles = NativeClassOf(control.kind).styles;
    if (control.group) {
        styles += " | WS_GROUP";
    }
    if (control.tabStop) {
        styles += " | WS_TABSTOP";
    }
    return styles;
}

void WriteControl(std::ostream& out, const ControlTemplate& control) {
    const NativeControlClass native = NativeClassOf(control.kind);
    out << "    CONTROL " << ControlText(control) << ", " << control.id << ", " << Quoted(native.windowClass) << ", "
        << ControlStyles(control) << ", " << control.x << ", " << control.y << ", " << control.width << ", "
        << control.height;
    // The extended style is an optional last field, so its comma is written only with it. Absence
    // is an empty string; a null pointer would be dereferenced here.
    if (*native.extendedStyles != '\0') {
        out << ", " << native.extendedStyles;
    }
    out << "\n";
}

}  // namespace

void WriteDialogResource(std::ostream& out, const DialogTemplate& dialog) {
    out << dialog.id << " DIALOGEX 0, 0, " << dialog.width << ", " << dialog.height << "\n";
    // A null caption leaves out both this style and the CAPTION statement below, so the two tests
    // have to agree.
    out << "STYLE " << kDialogStyles << (dialog.caption != nullptr ? std::string(" | ") + kCaptionStyle : "") << "\n";
    if (dialog.caption != nullptr) {
        out << "CAPTION " << Quoted(dialog.caption) << "\n";
    }
    out << "FONT " << kDialogFontPoints << ", " << Quoted(kDialogFontName) << "\n";
    out << "BEGIN\n";
    for (size_t i = 0; i < dialog.controlCount; ++i) {
        WriteControl(out, dialog.controls[i]);
    }
    out << "END\n";
}
