// The Windows resource script's dialogs must match the portable dialog table control by control.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog_templates.h"
#include "platform/about_info.h"
#include "platform/resource_ids.h"

namespace {

struct RcControl {
    std::string text;
    bool textIsNumber = false;
    int32_t id = 0;
    std::string className;
    std::set<std::string> styles;  // the style and extended style names
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct RcDialog {
    int32_t width = 0, height = 0;
    std::set<std::string> styles;
    std::string caption;
    bool hasCaption = false;
    std::string font;
    std::vector<RcControl> controls;
};

// A quoted resource-script string, with the escapes the script uses; `at` is left after the closing quote.
std::string ReadQuoted(const std::string& line, size_t& at) {
    std::string text;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            text += line[at] == 'n' ? '\n' : line[at];
        } else {
            text += line[at];
        }
    }
    ++at;
    return text;
}

// Splits a statement's arguments at commas outside strings; strings keep a leading quote as a marker.
std::vector<std::string> Arguments(const std::string& statement) {
    std::vector<std::string> arguments(1);
    for (size_t at = 0; at < statement.size();) {
        if (statement[at] == '"') {
            arguments.back() += '"' + ReadQuoted(statement, at);
        } else if (statement[at] == ',') {
            arguments.emplace_back();
            ++at;
        } else {
            if (statement[at] != ' ') {
                arguments.back() += statement[at];
            }
            ++at;
        }
    }
    return arguments;
}

std::set<std::string> StyleNames(const std::string& expression) {
    std::set<std::string> names;
    std::stringstream parts(expression);
    for (std::string name; std::getline(parts, name, '|');) {
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        names.insert(name);
    }
    return names;
}

const std::map<std::string, std::string> kAboutMacros = {{"TAVRIK_ABOUT_CREDIT", kAboutCredit},
                                                         {"TAVRIK_ABOUT_EMAIL", kAboutEmail},
                                                         {"TAVRIK_ABOUT_WEB_PAGE", kAboutWebPage}};

// The script numbers its dialogs, controls and icon by the shared names.
#define TAVRIK_NAMED(name) \
    { #name, name }
const std::map<std::string, int32_t> kResourceIds = {
    TAVRIK_NAMED(TAVRIK_NAME_DIALOG),
    TAVRIK_NAMED(TAVRIK_ICON),
    TAVRIK_NAMED(TAVRIK_SETTINGS_DIALOG),
    TAVRIK_NAMED(TAVRIK_ABOUT_DIALOG),
    TAVRIK_NAMED(TAVRIK_ID_OK),
    TAVRIK_NAMED(TAVRIK_ID_CANCEL),
    TAVRIK_NAMED(TAVRIK_ID_STATIC),
    TAVRIK_NAMED(TAVRIK_NAME_EDIT),
    TAVRIK_NAMED(TAVRIK_NORMAL_RADIO),
    TAVRIK_NAMED(TAVRIK_DRUNK_RADIO),
    TAVRIK_NAMED(TAVRIK_VERY_DRUNK_RADIO),
    TAVRIK_NAMED(TAVRIK_SPEED_SLIDER),
    TAVRIK_NAMED(TAVRIK_EMAIL_LINK),
    TAVRIK_NAMED(TAVRIK_WEB_PAGE_LINK),
    TAVRIK_NAMED(TAVRIK_SHOW_INFO_CHECK_BOX),
    TAVRIK_NAMED(TAVRIK_SPEED_LABEL),
    TAVRIK_NAMED(TAVRIK_SKIN_EDIT),
};
#undef TAVRIK_NAMED

// A shared name's number; a name the list lacks fails the test rather than reading as 0.
int32_t ResourceId(const std::string& name) {
    const auto found = kResourceIds.find(name);
    if (found == kResourceIds.end()) {
        ADD_FAILURE() << "the script uses " << name << ", which platform/resource_ids.h does not define";
        return 0;
    }
    return found->second;
}

RcControl ParseControl(const std::string& statement) {
    const std::vector<std::string> a = Arguments(statement);
    RcControl control;
    if (a.size() < 8) {
        return control;
    }
    if (a[0][0] == '"') {
        control.text = a[0].substr(1);
    } else if (kAboutMacros.count(a[0]) != 0) {
        control.text = kAboutMacros.at(a[0]);
    } else {
        control.text = std::to_string(ResourceId(a[0]));
        control.textIsNumber = true;
    }
    control.id = ResourceId(a[1]);
    control.className = a[2].substr(1);
    control.styles = StyleNames(a[3]);
    control.x = std::stoi(a[4]);
    control.y = std::stoi(a[5]);
    control.width = std::stoi(a[6]);
    control.height = std::stoi(a[7]);
    if (a.size() > 8) {
        for (const std::string& name : StyleNames(a[8])) {
            control.styles.insert(name);
        }
    }
    return control;
}

// The DIALOGEX blocks of the script by id; a statement that ends in a comma continues on the next line.
std::map<int32_t, RcDialog> ParseDialogs(const std::string& path) {
    std::ifstream file(path);
    std::map<int32_t, RcDialog> dialogs;
    RcDialog* dialog = nullptr;
    std::string statement;
    for (std::string line; std::getline(file, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, 2, "//") == 0) {
            continue;
        }
        statement += line.substr(start);
        if (statement.back() == ',') {
            continue;
        }
        std::stringstream words(statement);
        std::string first, second;
        words >> first >> second;
        if (second == "DIALOGEX") {
            dialog = &dialogs[ResourceId(first)];
            const std::vector<std::string> a = Arguments(statement.substr(statement.find("DIALOGEX") + 8));
            dialog->width = std::stoi(a[2]);
            dialog->height = std::stoi(a[3]);
        } else if (dialog != nullptr && first == "STYLE") {
            dialog->styles = StyleNames(statement.substr(6));
        } else if (dialog != nullptr && first == "CAPTION") {
            size_t at = statement.find('"');
            dialog->caption = ReadQuoted(statement, at);
            dialog->hasCaption = true;
        } else if (dialog != nullptr && first == "FONT") {
            dialog->font = statement.substr(5);
        } else if (dialog != nullptr && first == "CONTROL") {
            dialog->controls.push_back(ParseControl(statement.substr(8)));
        } else if (first == "END") {
            dialog = nullptr;
        }
        statement.clear();
    }
    return dialogs;
}

// The class and the styles by which the script says what kind a control is.
struct KindInScript {
    ControlKind kind;
    const char* className;
    std::set<std::string> styles;
};

const KindInScript kKinds[] = {
    {ControlKind::PushButton, "Button", {"BS_PUSHBUTTON"}},
    {ControlKind::DefaultPushButton, "Button", {"BS_DEFPUSHBUTTON"}},
    {ControlKind::RadioButton, "Button", {"BS_AUTORADIOBUTTON"}},
    {ControlKind::CheckBox, "Button", {"BS_AUTOCHECKBOX", "BS_MULTILINE"}},
    {ControlKind::Edit, "Edit", {"ES_LEFT", "ES_AUTOHSCROLL", "WS_BORDER"}},
    {ControlKind::Label, "Static", {"SS_LEFT"}},
    {ControlKind::ClickableLabel, "Static", {"SS_LEFT", "SS_NOTIFY"}},
    {ControlKind::Slider, "msctls_trackbar32", {"TBS_HORZ", "TBS_NOTICKS", "TBS_BOTH"}},
    {ControlKind::Icon, "Static", {"SS_ICON", "SS_SUNKEN", "WS_EX_DLGMODALFRAME"}},
    {ControlKind::EtchedFrame, "Static", {"SS_ETCHEDFRAME"}},
    {ControlKind::SunkenFrame, "Static", {"SS_BLACKFRAME", "SS_SUNKEN"}},
};

std::set<std::string> ExpectedStyles(const ControlTemplate& control) {
    std::set<std::string> styles;
    for (const KindInScript& kind : kKinds) {
        if (kind.kind == control.kind) {
            styles = kind.styles;
        }
    }
    if (control.tabStop) {
        styles.insert("WS_TABSTOP");
    }
    if (control.group) {
        styles.insert("WS_GROUP");
    }
    return styles;
}

std::string ExpectedClass(ControlKind kind) {
    for (const KindInScript& entry : kKinds) {
        if (entry.kind == kind) {
            return entry.className;
        }
    }
    return "";
}

// The table leaves the About dialog's credit line and addresses to the shell's header; the script names them.
std::string ExpectedText(DialogId dialog, size_t index, const ControlTemplate& control) {
    if (dialog == kAboutDialog && control.id == kEmailLink) {
        return kAboutEmail;
    }
    if (dialog == kAboutDialog && control.id == kWebPageLink) {
        return kAboutWebPage;
    }
    if (dialog == kAboutDialog && index == 3) {
        return kAboutCredit;
    }
    if (control.kind == ControlKind::Icon) {
        return std::to_string(kIconResource);
    }
    return control.text;
}

class ResourceTemplates : public testing::TestWithParam<DialogId> {
protected:
    static void SetUpTestSuite() { dialogs = ParseDialogs(TAVRIK_RESOURCE_SCRIPT); }
    static std::map<int32_t, RcDialog> dialogs;
};
std::map<int32_t, RcDialog> ResourceTemplates::dialogs;

TEST_P(ResourceTemplates, DialogMatchesTheTable) {
    const DialogTemplate* table = FindDialogTemplate(GetParam());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(dialogs.count(GetParam()), 1u) << "no DIALOGEX " << GetParam() << " in the script";
    const RcDialog& script = dialogs.at(GetParam());
    EXPECT_EQ(script.width, table->width);
    EXPECT_EQ(script.height, table->height);
    EXPECT_EQ(script.hasCaption, table->caption != nullptr);
    EXPECT_EQ(script.caption, table->caption != nullptr ? table->caption : "");
    std::set<std::string> styles = {"DS_MODALFRAME", "DS_CENTER", "WS_POPUP"};
    if (table->caption != nullptr) {
        styles.insert("WS_CAPTION");
    }
    EXPECT_EQ(script.styles, styles);
    EXPECT_EQ(script.font, "8, \"MS Sans Serif\"");
    ASSERT_EQ(script.controls.size(), table->controlCount);
    for (size_t i = 0; i < table->controlCount; ++i) {
        const ControlTemplate& expected = table->controls[i];
        const RcControl& control = script.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(expected.id));
        EXPECT_EQ(control.id, expected.id);
        EXPECT_EQ(control.className, ExpectedClass(expected.kind));
        EXPECT_EQ(control.styles, ExpectedStyles(expected));
        EXPECT_EQ(control.text, ExpectedText(GetParam(), i, expected));
        EXPECT_EQ(control.textIsNumber, expected.kind == ControlKind::Icon);
        EXPECT_EQ((std::vector<int32_t>{control.x, control.y, control.width, control.height}),
                  (std::vector<int32_t>{expected.x, expected.y, expected.width, expected.height}));
    }
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, ResourceTemplates, testing::Values(kNameDialog, kSettingsDialog, kAboutDialog));

}  // namespace
