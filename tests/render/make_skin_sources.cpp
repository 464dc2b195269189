// Writes the test skin's sources into a folder, for the build's resource compiler and for the fuzzer's seeds.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tests/render/skin_fixtures.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--plain") != 0)) {
        std::fprintf(stderr, "usage: make_skin_sources DIRECTORY [--plain]\n");
        return 2;
    }
    try {
        WriteSkinSources(argv[1], argc == 3 ? FixtureStyle::Plain : FixtureStyle::Patterned);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_skin_sources: %s\n", error.what());
        return 1;
    }
    return 0;
}
