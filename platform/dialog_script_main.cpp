// tavrik-dialog-script OUTPUT: writes the three dialogs' resource statements, which resources/tavrik.rc includes.
// A program of the build machine, run while the Windows build compiles its resources.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/dialog_script.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrik-dialog-script OUTPUT\n");
        return 2;
    }
    // Written beside the output and renamed over it, so a failed run leaves no half-written script behind.
    const std::string output = argv[1];
    const std::string partial = output + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "// The dialogs' layouts, written from platform/dialog_templates.cpp by tavrik-dialog-script.\n";
        for (const DialogTemplate& dialog : AllDialogTemplates()) {
            out << "\n";
            WriteDialogResource(out, dialog);
        }
        out.close();
        if (!out) {
            std::fprintf(stderr, "tavrik-dialog-script: cannot write %s\n", output.c_str());
            std::remove(partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "tavrik-dialog-script: cannot replace %s\n", output.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
