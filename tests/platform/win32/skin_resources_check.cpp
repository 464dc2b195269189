// Reads skin files both through Windows (as a data module) and through the game's own reader and compares them.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/skin.h"

namespace {

// Ties a resource name to the SkinAssets member the game's reader fills from it, so one loop can
// compare them all.
struct NamedBitmap {
    const char* resource;
    const Bitmap SkinAssets::*field;
};

const NamedBitmap kBitmaps[] = {
    {"BACKGRND", &SkinAssets::background}, {"CONTROLS", &SkinAssets::controls}, {"DEADSCRN", &SkinAssets::deadScreen},
    {"FONT", &SkinAssets::font},           {"ITEMS", &SkinAssets::items},
};

// Leaves out the top byte of a pixel, which carries no colour in a 32-bit BI_RGB picture and may
// differ between the two decoders.
constexpr uint32_t kColourBits = 0x00FFFFFF;

// The bitmap as Windows decodes it, as top-down 32-bit pixels 0x00RRGGBB.
bool DecodeWithWindows(HMODULE module, const char* name, Bitmap* decoded) {
    const HBITMAP handle = LoadBitmapA(module, name);
    if (handle == nullptr) {
        return false;
    }
    BITMAP info;
    GetObjectA(handle, sizeof info, &info);
    decoded->width = info.bmWidth;
    decoded->height = info.bmHeight;
    // Rows of 32-bit pixels need no padding, so width times height elements is exactly what
    // GetDIBits writes below.
    decoded->pixels.assign(static_cast<size_t>(info.bmWidth) * info.bmHeight, 0);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for the top row first; with a positive one the rows would come
    // bottom-up and be compared upside down.
    format.bmiHeader.biHeight = -info.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, handle, 0, info.bmHeight, decoded->pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(handle);
    // Fewer rows than asked for count as a failure, since the rest of the pixels would still be
    // the zeros from above.
    return rows == info.bmHeight;
}

// Prints the first difference; true when the two pictures are the same.
bool SamePicture(const char* name, const Bitmap& windows, const Bitmap& reader) {
    // The sizes must agree before the loops run, because the bounds of the Windows picture are
    // used to index both.
    if (windows.width != reader.width || windows.height != reader.height) {
        std::printf("  %s: size %dx%d from Windows, %dx%d from the reader\n", name, windows.width, windows.height,
                    reader.width, reader.height);
        return false;
    }
    for (int32_t y = 0; y < windows.height; ++y) {
        for (int32_t x = 0; x < windows.width; ++x) {
            // The exclusive or leaves just the differing bits: FF102030 against 00102030 gives
            // FF000000, which the mask turns into 0, so they count as the same.
            if (((windows.At(x, y) ^ reader.At(x, y)) & kColourBits) != 0) {
                std::printf("  %s: pixel (%d, %d) is %06X from Windows, %06X from the reader\n", name, x, y,
                            windows.At(x, y) & kColourBits, reader.At(x, y) & kColourBits);
                return false;
            }
        }
    }
    std::printf("  %s: %dx%d, same pixels\n", name, windows.width, windows.height);
    return true;
}

bool SameColours(HMODULE module, const SkinAssets& skin) {
    const HRSRC resource = FindResourceA(module, "COLORS", "BINARY");
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    // A longer resource passes, and only its first six colours are compared; a shorter one would
    // make the copy below read past its end.
    if (data == nullptr || SizeofResource(module, resource) < sizeof skin.colors) {
        std::printf("  COLORS: not found by Windows\n");
        return false;
    }
    Colorref colours[6];
    std::memcpy(colours, data, sizeof colours);
    for (int i = 0; i < 6; ++i) {
        if (colours[i] != skin.colors[i]) {
            std::printf("  COLORS: colour %d is %08X from Windows, %08X from the reader\n", i, colours[i],
                        skin.colors[i]);
            return false;
        }
    }
    std::printf("  COLORS: same six colours\n");
    return true;
}

bool CheckSkinFile(const char* path) {
    std::printf("%s\n", path);
    SkinAssets skin = {};
    std::string problem;
    // The reader goes first, and a file it refuses fails the check without being opened through
    // Windows.
    if (!ReadSkinFile(path, &skin, &problem)) {
        std::printf("  the reader refuses it: %s\n", problem.c_str());
        return false;
    }
    // As a data file the module is mapped for its resources only; none of its code runs.
    const HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        std::printf("  Windows cannot open it as a data module (error %lu)\n", GetLastError());
        return false;
    }
    bool same = SameColours(module, skin);
    for (const NamedBitmap& bitmap : kBitmaps) {
        Bitmap decoded;
        if (!DecodeWithWindows(module, bitmap.resource, &decoded)) {
            std::printf("  %s: Windows cannot load it\n", bitmap.resource);
            same = false;
        } else {
            // The comparison stands left of the && so that it runs, and prints its result, even
            // after an earlier mismatch.
            same = SamePicture(bitmap.resource, decoded, skin.*bitmap.field) && same;
        }
    }
    // Comes last, since the resources are looked up in the module until the loop ends.
    FreeLibrary(module);
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: skin_resources_check SKIN_FILE...\n");
        return 2;
    }
    bool allSame = true;
    for (int i = 1; i < argc; ++i) {
        // The same order as above: later files are checked even when an earlier one differed.
        allSame = CheckSkinFile(argv[i]) && allSame;
    }
    return allSame ? 0 : 1;
}
