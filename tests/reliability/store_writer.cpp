// Loads and saves the 26 values through the game's own store (the key file on Linux, the registry on Windows), for
// the disk-fault and kill tests.
//
//   store_writer table G   prints table G, a set of 26 values that differs with every G
//   store_writer load      loads the store and prints what the fields hold, in the same form
//   store_writer save G    loads, then saves table G; exit code 1 when the save failed
//   store_writer loop      loads, says "saving", then saves tables G+1, G+2, ... (G the loaded "Top") until killed
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "platform/common/cp1251.h"
#include "platform/platform.h"
#include "shell/settings_store.h"
#include "tests/support/store_snapshot.h"

namespace {

// Latin and Cyrillic letters, so the texts cross the code page conversion both ways.
std::string Alphabet() {
    std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int c = 0xC0; c <= 0xFF; ++c) {
        letters += static_cast<char>(c);
    }
    return letters;
}

// A text of `length` letters that changes with every table and every field.
std::string TableText(int64_t g, int64_t field, int length) {
    static const std::string letters = Alphabet();
    std::string text;
    for (int64_t k = 0; k < length; ++k) {
        text += letters[static_cast<size_t>(g * 7 + field * 5 + k * 3) % letters.size()];
    }
    return text;
}

// Each table's entries beat every entry of the tables before it: a save merges the stored table's entries with its
// own, so table G saved over an earlier one is stored whole.
void FillTable(int32_t g) {
    constexpr int32_t kScoresPerTable = 100;  // above the 70 between a table's first and last score
    settings.windowTop = g;
    settings.windowLeft = -(g % 1000);
    for (int i = 0; i < kHighScoreCount; ++i) {
        CopyText(highScores.names[i], kPlayerNameSize, TableText(g, i, (g * 3 + i) % kPlayerNameSize).c_str());
        highScores.scores[i] = g * kScoresPerTable + (kHighScoreCount - i) * 7;
    }
    CopyText(settings.skinFile, kSkinFileSize, TableText(g, 10, 1 + g % 29).c_str());
    const int32_t styles[] = {Normal, VeryDrunk, Drunk};
    settings.style = styles[g % 3];
    settings.frameDelay = (g * 13) % 200 - 50;
    CopyText(settings.lastName, kPlayerNameSize, TableText(g, 11, g % kPlayerNameSize).c_str());
}

void PrintFields() {
    for (const auto& [name, value] : SnapshotOfFields()) {
        std::printf("%s ", name.c_str());
        for (unsigned char byte : value) {
            std::printf("%02x", byte);
        }
        std::printf("\n");
    }
}

int Usage() {
    std::fprintf(stderr, "usage: store_writer table G | load | save G | loop\n");
    return 2;
}

}  // namespace

// This program has no window: its error box is a line on standard error in UTF-8, which the tests look for.
void PlatformShowError(bool, const char* text) {
    std::fprintf(stderr, "Error: %s\n", cp1251::ToUtf8(text).c_str());
}
bool PlatformGetWindowPosition(int32_t*, int32_t*) {
    return false;
}
// The error box's focus rule comes with the shell's others, which need no dialog and no keys here.
int32_t PlatformRunDialog(DialogValues*, bool, DialogLinkHandler) {
    return kIdCancel;
}
void PlatformReleaseArrowKeys() {}

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    if (mode == "table" && argc == 3) {
        FillTable(std::stoi(argv[2]));
        PrintFields();
        return 0;
    }
    LoadSettings();
    if (mode == "load") {
        PrintFields();
        return 0;
    }
    if (mode == "save" && argc == 3) {
        FillTable(std::stoi(argv[2]));
        return SaveSettings() ? 0 : 1;
    }
    if (mode == "loop") {
        // A test kills the saves, not the start of the program.
        std::printf("saving\n");
        std::fflush(stdout);
        for (int32_t g = settings.windowTop + 1;; ++g) {
            FillTable(g);
            if (!SaveSettings()) {
                return 1;
            }
        }
    }
    return Usage();
}
