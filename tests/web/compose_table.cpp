// Writes the score table the game shows, composed natively for a skin, the last run's score and a table's entries,
// as raw RGBA bytes (top-down rows), so that the browser tests can hold the canvas against it pixel by pixel.
//
//   compose_table SKIN OUTPUT RUN_SCORE [NAME SCORE]...   names in UTF-8, in the table's order; entries not given
//                                                         keep the first run's table
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/common/cp1251.h"
#include "render/frame.h"
#include "render/skin.h"

namespace {

constexpr int kRunScoreArgument = 3;
constexpr int kFirstEntryArgument = 4;

// The table as the game's records hold it: the first run's entries, then those given, converted as the browser's
// store converts them.
bool ReadTable(int argc, char** argv, HighScores* table) {
    ResetGameState();
    *table = highScores;
    const int entries = (argc - kFirstEntryArgument) / 2;
    if ((argc - kFirstEntryArgument) % 2 != 0 || entries > kHighScoreCount) {
        return false;
    }
    for (int i = 0; i < entries; ++i) {
        const char* name = argv[kFirstEntryArgument + 2 * i];
        cp1251::FromUtf8(name, table->names[i], kPlayerNameSize);
        table->scores[i] = static_cast<int32_t>(std::strtol(argv[kFirstEntryArgument + 2 * i + 1], nullptr, 10));
    }
    return true;
}

bool WriteRgba(const std::string& path, const Bitmap& frame) {
    std::vector<char> bytes;
    bytes.reserve(frame.pixels.size() * 4);
    for (const uint32_t pixel : frame.pixels) {
        bytes.push_back(static_cast<char>(pixel >> 16 & 0xFF));
        bytes.push_back(static_cast<char>(pixel >> 8 & 0xFF));
        bytes.push_back(static_cast<char>(pixel & 0xFF));
        bytes.push_back(static_cast<char>(0xFF));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    FrameInputs table;
    if (argc < kFirstEntryArgument || !ReadTable(argc, argv, &table.highScores)) {
        std::fprintf(stderr, "usage: compose_table SKIN OUTPUT RUN_SCORE [NAME SCORE]... (at most %d entries)\n",
                     kHighScoreCount);
        return 2;
    }
    table.score = static_cast<int32_t>(std::strtol(argv[kRunScoreArgument], nullptr, 10));
    SkinAssets skin;
    std::string problem;
    if (!ReadSkinFile(argv[1], &skin, &problem)) {
        std::fprintf(stderr, "cannot read the skin %s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    table.hasSnake = true;
    table.state = ScoreTable;
    Bitmap frame = CreateBitmap(skin.background.width, skin.background.height);
    ComposeFrame(frame, skin, table);
    if (!WriteRgba(argv[2], frame)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d %d\n", frame.width, frame.height);
    return 0;
}
