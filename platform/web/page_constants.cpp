// Writes page_constants.js, the page's $TavrikConstants: the numbers and names the page and the C++ side share,
// taken from their C++ definitions so that the page never copies one. Built for the browser and run by node at
// build time.
#include <cstdio>
#include <string>

#include "platform/web/backend.h"

namespace {

// "default-button" as the JS name defaultButton.
std::string CamelCase(const char* name) {
    std::string camel;
    bool upper = false;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '-') {
            upper = true;
        } else {
            camel += upper ? static_cast<char>(*c - 'a' + 'A') : *c;
            upper = false;
        }
    }
    return camel;
}

void WriteConstants(std::FILE* out) {
    const auto event = [out](const char* name, PageEvent code) {
        std::fprintf(out, "      %s: %d,\n", name, static_cast<int>(code));
    };
    std::fprintf(out, "    event: {\n");
    event("focusIn", PageEvent::FocusIn);
    event("focusOut", PageEvent::FocusOut);
    event("enter", PageEvent::Enter);
    event("f2", PageEvent::F2);
    event("escape", PageEvent::Escape);
    event("pointerMove", PageEvent::PointerMove);
    event("pointerDown", PageEvent::PointerDown);
    event("skinDropped", PageEvent::SkinDropped);
    event("touchPressed", PageEvent::TouchPressed);
    event("touchLifted", PageEvent::TouchLifted);
    std::fprintf(out, "    },\n");
    std::fprintf(out, "    control: {ok: %d, cancel: %d, unaddressed: %d, skinFileChosen: %d},\n", kIdOk, kIdCancel,
                 kIdStatic, kSkinFileChosen);
    std::fprintf(out, "    kind: {\n");
    for (int kind = 0; kind <= static_cast<int>(ControlKind::SunkenFrame); ++kind) {
        const char* name = PageControlKind(static_cast<ControlKind>(kind));
        std::fprintf(out, "      %s: '%s',\n", CamelCase(name).c_str(), name);
    }
    std::fprintf(out, "    },\n");
    std::fprintf(out, "    arrow: {left: %d, right: %d},\n", kLeftArrowBit, kRightArrowBit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_constants OUTPUT.js\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Written by platform/web/page_constants.cpp from the C++ definitions; not to be edited.\n"
                 "mergeInto(LibraryManager.library, {\n  $TavrikConstants: {\n");
    WriteConstants(out);
    std::fprintf(out, "  },\n});\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
