// Reading a skin file as data: its five pictures, checked against the layout, and its six snake colours.
#include "render/skin.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "render/dib.h"
#include "render/pe_image.h"
#include "render/problem.h"
#include "render/skin_format.h"

SkinAssets skinAssets{};

namespace {

// A skin is a few hundred kilobytes; anything far larger is not one, and is not read into memory.
constexpr uintmax_t kMaxSkinFileSize = 64u << 20;

Bitmap SkinAssets::*const kPictureFields[] = {
    &SkinAssets::background, &SkinAssets::controls, &SkinAssets::deadScreen, &SkinAssets::font, &SkinAssets::items,
};
static_assert(std::size(kPictureFields) == std::size(kSkinPictures), "one field per skin picture");

bool ReadPicture(const PeImage& image, const SkinPictureFormat& format, Bitmap* picture, std::string* problem) {
    const std::string name = format.resourceName;
    ByteView dib;
    std::string why;
    if (!FindPeResource(image, ResourceKey{kResourceTypeBitmap, ""}, ResourceKey{0, name}, &dib, &why) ||
        !DecodeDib(dib, picture, &why)) {
        return Refuse(problem, "bitmap \"" + name + "\": " + why);
    }
    if (picture->width < format.minWidth || picture->height < format.minHeight) {
        return Refuse(problem, "bitmap \"" + name + "\" is " + std::to_string(picture->width) + " x " +
                                   std::to_string(picture->height) + ", smaller than the " +
                                   std::to_string(format.minWidth) + " x " + std::to_string(format.minHeight) +
                                   " the layout needs");
    }
    return true;
}

bool ReadColors(const PeImage& image, Colorref* colors, std::string* problem) {
    ByteView table;
    std::string why;
    if (!FindPeResource(image, ResourceKey{0, kSkinColorsType}, ResourceKey{0, kSkinColorsName}, &table, &why)) {
        return Refuse(problem, std::string("colour table: ") + why);
    }
    if (table.size < kSkinColorsSize) {
        return Refuse(problem, "colour table: " + std::to_string(table.size) + " bytes, fewer than the " +
                                   std::to_string(kSkinColorsSize) + " six colours need");
    }
    for (size_t i = 0; i < kSkinColorCount; ++i) {
        table.ReadU32(4 * i, &colors[i]);
    }
    return true;
}

}  // namespace

bool ReadSkinData(const uint8_t* data, size_t size, SkinAssets* skin, std::string* problem) {
    PeImage image;
    if (!OpenPeImage(ByteView{data, size}, &image, problem)) {
        return false;
    }
    SkinAssets read{};
    for (size_t i = 0; i < std::size(kSkinPictures); ++i) {
        if (!ReadPicture(image, kSkinPictures[i], &(read.*kPictureFields[i]), problem)) {
            return false;
        }
    }
    if (!ReadColors(image, read.colors, problem)) {
        return false;
    }
    *skin = std::move(read);
    return true;
}

bool ReadSkinFile(const std::string& path, SkinAssets* skin, std::string* problem) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return Refuse(problem, "no such file: " + path);
    }
    if (!fs::is_regular_file(status)) {
        return Refuse(problem, "not a regular file: " + path);
    }
    const uintmax_t size = fs::file_size(path, error);
    if (error) {
        return Refuse(problem, "cannot read " + path);
    }
    if (size > kMaxSkinFileSize) {
        return Refuse(problem, "too large to be a skin: " + path);
    }

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return Refuse(problem, "cannot read " + path);
    }
    return ReadSkinData(bytes.data(), bytes.size(), skin, problem);
}

void FreeSkinBitmaps() {
    for (Bitmap SkinAssets::*field : kPictureFields) {
        skinAssets.*field = Bitmap{};
    }
}
