// Writes the test skin's sources (or sample DIBs) into a folder, for the resource compiler and the fuzzer's seeds.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tests/support/skin_fixtures.h"

int main(int argc, char** argv) {
    const bool hasOption = argc == 3;
    const char* option = hasOption ? argv[2] : "";
    if (argc < 2 || argc > 3 ||
        (hasOption && std::strcmp(option, "--plain") != 0 && std::strcmp(option, "--dibs") != 0)) {
        std::fprintf(stderr, "usage: make_skin_sources DIRECTORY [--plain | --dibs]\n");
        return 2;
    }
    try {
        if (std::strcmp(option, "--dibs") == 0) {
            WriteDibSamples(argv[1]);
        } else {
            WriteSkinSources(argv[1], hasOption ? FixtureStyle::Plain : FixtureStyle::Patterned);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_skin_sources: %s\n", error.what());
        return 1;
    }
    return 0;
}
