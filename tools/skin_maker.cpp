// Checking a skin's sources against the layout and packing them into a resource-only DLL.
#include "tools/skin_maker.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "render/dib.h"
#include "render/problem.h"
#include "tools/resource_dll.h"

namespace {

// Turns picture files and a colours file into resource entries and hands them to BuildResourceDll.
// MakeSkin drives the work: ReadPicture strips each BMP to its DIB and test-decodes it, and
// ParseColors supplies the colour table. Work stops at the first problem, and helpers that don't
// know the file's path have it prefixed by their caller. WriteFileWhole is separate, so nothing
// reaches the disk until a complete DLL exists in memory.
constexpr size_t kBmpFileHeaderSize = 14;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* problem) {
    std::error_code error;
    // This overload reports errors without throwing. A directory is refused here as well, with the
    // same message as a missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        return Refuse(problem, path + ": no such file");
    }
    std::ifstream in(path, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return Refuse(problem, path + ": cannot be read");
    }
    return true;
}

// Also removes the '\r' that Windows line endings leave, since the file is read in binary mode.
// Text of nothing but spaces becomes empty.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool ParseColor(const std::string& text, Colorref* color) {
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    // Digits are gathered with red on top, then the outer bytes are swapped because a COLORREF
    // keeps red lowest: "#FF8000" becomes 0xFF8000 and then 0x0080FF. The output is untouched when
    // parsing fails.
    uint32_t rgb = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return false;
        }
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    *color = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
    return true;
}

std::string SizeText(int32_t width, int32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

bool ReadPicture(const std::string& path, const SkinPictureFormat& format, std::vector<uint8_t>* dib,
                 std::string* problem) {
    std::vector<uint8_t> file;
    std::string why;
    Bitmap picture;
    if (!ReadWholeFile(path, &file, problem)) {
        return false;
    }
    // The decoded picture serves only for checking; what goes into the skin is the DIB itself.
    if (!DibFromBmpFile(file, dib, &why) || !DecodeDib(ByteView{dib->data(), dib->size()}, &picture, &why)) {
        return Refuse(problem, path + ": " + why);
    }
    // The sizes are minimums, so larger pictures pass.
    if (picture.width < format.minWidth || picture.height < format.minHeight) {
        return Refuse(problem, path + ": picture " + format.resourceName + " needs at least " +
                                   SizeText(format.minWidth, format.minHeight) + " pixels, but the file has " +
                                   SizeText(picture.width, picture.height));
    }
    return true;
}

}  // namespace

// The array must hold kSkinColorCount colours. On failure, those parsed before the bad line have
// already been stored.
bool ParseColors(const std::string& text, Colorref* colors, std::string* problem) {
    std::istringstream lines(text);
    std::string line;
    size_t count = 0;
    // Skipped lines are counted too, so the number in a message is the one an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        // Checked before storing, so an extra colour never lands past the end of the array.
        if (count == kSkinColorCount) {
            return Refuse(problem, "line " + std::to_string(number) + ": a seventh colour");
        }
        if (!ParseColor(line, &colors[count++])) {
            return Refuse(problem, "line " + std::to_string(number) + ": \"" + line + "\" is not a #RRGGBB colour");
        }
    }
    if (count < kSkinColorCount) {
        return Refuse(problem, std::to_string(count) + " colours, but a skin needs six");
    }
    return true;
}

bool DibFromBmpFile(const std::vector<uint8_t>& file, std::vector<uint8_t>* dib, std::string* problem) {
    const ByteView bytes{file.data(), file.size()};
    uint16_t magic = 0;
    uint32_t pixelsAt = 0;
    // The magic is "BM" read as a little-endian number. Reading four bytes at offset 10 also
    // requires the full 14-byte file header, which the subtraction below relies on.
    if (!bytes.ReadU16(0, &magic) || magic != 0x4D42 || !bytes.ReadU32(10, &pixelsAt)) {
        return Refuse(problem, "not a BMP file");
    }
    const ByteView header = bytes.Slice(kBmpFileHeaderSize, file.size() - kBmpFileHeaderSize);
    DibLayout layout;
    if (!ReadDibLayout(header, &layout, problem)) {
        return false;
    }
    // A resource keeps the pixels right after the colour table; some files leave a gap before them.
    const uint64_t tableEnd = kBmpFileHeaderSize + layout.pixelOffset;
    // Together these bounds put tableEnd, pixelsAt and the file's end in order, which the two
    // iterator ranges below need.
    if (pixelsAt < tableEnd || pixelsAt > file.size()) {
        return Refuse(problem, "the pixel data offset is wrong");
    }
    dib->assign(file.begin() + kBmpFileHeaderSize, file.begin() + static_cast<ptrdiff_t>(tableEnd));
    // Drops any gap: with the table ending at 54 and pixels at 70, the 16 bytes between are left
    // out.
    dib->insert(dib->end(), file.begin() + pixelsAt, file.end());
    return true;
}

bool MakeSkin(const SkinSources& sources, std::vector<uint8_t>* dll, std::string* problem) {
    std::vector<ResourceEntry> resources;
    // Sources and formats are paired by index alone, so pictures must be in the order of
    // kSkinPictures.
    for (size_t i = 0; i < std::size(kSkinPictures); ++i) {
        ResourceEntry entry{ResourceKey{kResourceTypeBitmap, ""}, ResourceKey{0, kSkinPictures[i].resourceName}, {}};
        if (!ReadPicture(sources.pictures[i], kSkinPictures[i], &entry.data, problem)) {
            return false;
        }
        resources.push_back(std::move(entry));
    }
    // Without an extension the resource is simply absent; no empty entry is added.
    if (!sources.fontExtension.empty()) {
        ResourceEntry entry{
            ResourceKey{kResourceTypeBitmap, ""}, ResourceKey{0, kFontExtensionPicture.resourceName}, {}};
        if (!ReadPicture(sources.fontExtension, kFontExtensionPicture, &entry.data, problem)) {
            return false;
        }
        resources.push_back(std::move(entry));
    }
    std::vector<uint8_t> text;
    Colorref colors[kSkinColorCount] = {};
    std::string why;
    if (!ReadWholeFile(sources.colors, &text, problem)) {
        return false;
    }
    if (!ParseColors(std::string(text.begin(), text.end()), colors, &why)) {
        return Refuse(problem, sources.colors + ": " + why);
    }
    ResourceEntry table{ResourceKey{0, kSkinColorsType}, ResourceKey{0, kSkinColorsName}, {}};
    // Each colour is stored as four bytes, lowest first: 0x0080FF becomes FF 80 00 00.
    for (Colorref color : colors) {
        for (int shift = 0; shift < 32; shift += 8) {
            table.data.push_back(static_cast<uint8_t>(color >> shift));
        }
    }
    resources.push_back(std::move(table));
    *dll = BuildResourceDll(std::move(resources));
    return true;
}

bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string* problem) {
    namespace fs = std::filesystem;
    // Staying in the same directory lets the rename work within one volume. The random suffix
    // makes it unlikely that two runs pick the same temporary name.
    const std::string temporary = path + ".tmp" + std::to_string(std::random_device{}() % 1000000);
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late failure such as a full disk shows in the check
        // below. The file must also be closed before it is renamed.
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return Refuse(problem, path + ": cannot be written");
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        // The message is taken first because the removal reuses and overwrites the same error
        // object.
        const std::string why = error.message();
        fs::remove(temporary, error);
        return Refuse(problem, path + ": cannot be written: " + why);
    }
    return true;
}
