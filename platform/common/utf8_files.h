// Reading a whole file named in UTF-8 with the standard library, for the backends whose file names are UTF-8 and
// that need no system call of their own for it (the headless one, the browser's in-memory files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// As PlatformReadWholeFile, for a name already in UTF-8.
FileRead ReadWholeUtf8File(const std::string& name, size_t mostBytes, std::vector<uint8_t>* bytes);
