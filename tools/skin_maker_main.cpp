// tavrik-skin-maker: packs five BMP pictures and a colours file into a skin DLL.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "render/problem.h"
#include "tools/skin_maker.h"

namespace {

// The options in the order of kSkinPictures, then the colours and the output.
constexpr const char* kOptions[] = {"--background", "--controls", "--dead-screen", "--font",
                                    "--items",      "--colors",   "--output"};
constexpr size_t kOptionCount = std::size(kOptions);

constexpr const char* kUsage =
    "usage: tavrik-skin-maker --background B.bmp --controls C.bmp --dead-screen D.bmp --font F.bmp\n"
    "                         --items I.bmp --colors colors.txt --output skin.dll\n";

// Each option exactly once, each with a value.
bool ParseArguments(int argc, char** argv, std::string* values, std::string* problem) {
    bool seen[kOptionCount] = {};
    for (int i = 1; i < argc; i += 2) {
        size_t option = 0;
        while (option < kOptionCount && std::strcmp(argv[i], kOptions[option]) != 0) {
            ++option;
        }
        if (option == kOptionCount) {
            return Refuse(problem, std::string("unknown option ") + argv[i]);
        }
        if (seen[option]) {
            return Refuse(problem, std::string(argv[i]) + " is given twice");
        }
        if (i + 1 >= argc) {
            return Refuse(problem, std::string(argv[i]) + " needs a file name");
        }
        seen[option] = true;
        values[option] = argv[i + 1];
    }
    for (size_t option = 0; option < kOptionCount; ++option) {
        if (!seen[option]) {
            return Refuse(problem, std::string(kOptions[option]) + " is missing");
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string values[kOptionCount];
    std::string problem;
    if (!ParseArguments(argc, argv, values, &problem)) {
        std::fprintf(stderr, "tavrik-skin-maker: %s\n%s", problem.c_str(), kUsage);
        return 2;
    }
    SkinSources sources;
    for (size_t i = 0; i < std::size(sources.pictures); ++i) {
        sources.pictures[i] = values[i];
    }
    sources.colors = values[kOptionCount - 2];
    std::vector<uint8_t> dll;
    if (!MakeSkin(sources, &dll, &problem) || !WriteFileWhole(values[kOptionCount - 1], dll, &problem)) {
        std::fprintf(stderr, "tavrik-skin-maker: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
