// tavrik-skin-maker: packs five BMP pictures, an optional font extension and a colours file into a skin DLL, or
// checks a skin file as the game would read it.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "render/problem.h"
#include "render/skin.h"
#include "tools/skin_maker.h"

namespace {

struct Option {
    const char* name;
    bool optional;
};

// The pictures in the order of kSkinPictures, then the font extension, the colours and the output.
constexpr Option kOptions[] = {{"--background", false}, {"--controls", false}, {"--dead-screen", false},
                               {"--font", false},       {"--items", false},    {"--font-extension", true},
                               {"--colors", false},     {"--output", false}};
constexpr size_t kOptionCount = std::size(kOptions);
constexpr size_t kFontExtensionOption = 5;
constexpr size_t kColorsOption = 6;
constexpr size_t kOutputOption = 7;

constexpr const char* kUsage =
    "usage: tavrik-skin-maker --background B.bmp --controls C.bmp --dead-screen D.bmp --font F.bmp\n"
    "                         --items I.bmp [--font-extension E.bmp] --colors colors.txt --output skin.dll\n"
    "       tavrik-skin-maker --check skin.dll\n";

// Each option at most once, each with a value; every one that is not optional.
bool ParseArguments(int argc, char** argv, std::string* values, std::string* problem) {
    bool seen[kOptionCount] = {};
    for (int i = 1; i < argc; i += 2) {
        size_t option = 0;
        while (option < kOptionCount && std::strcmp(argv[i], kOptions[option].name) != 0) {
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
        if (!seen[option] && !kOptions[option].optional) {
            return Refuse(problem, std::string(kOptions[option].name) + " is missing");
        }
    }
    return true;
}

// What the game would say of the file, for a skin author who has not started it.
int CheckSkin(const char* path) {
    SkinAssets skin;
    std::string problem;
    if (!ReadSkinFile(path, &skin, &problem)) {
        std::printf("%s: refused: %s\n", path, problem.c_str());
        return 1;
    }
    std::printf("%s: a sound skin%s\n", path,
                skin.fontExtension.IsEmpty() ? ", without a font extension" : ", with a font extension");
    return 0;
}

int MakeSkinFile(int argc, char** argv) {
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
    sources.fontExtension = values[kFontExtensionOption];
    sources.colors = values[kColorsOption];
    std::vector<uint8_t> dll;
    if (!MakeSkin(sources, &dll, &problem) || !WriteFileWhole(values[kOutputOption], dll, &problem)) {
        std::fprintf(stderr, "tavrik-skin-maker: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "tavrik-skin-maker: --check takes one skin file\n%s", kUsage);
            return 2;
        }
        return CheckSkin(argv[2]);
    }
    return MakeSkinFile(argc, argv);
}
