// Reading a skin file as data: its five pictures and the optional font extension, checked against the layout,
// and its six snake colours.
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

// Loads a skin from a module file into a SkinAssets and holds the shared skinAssets, whose
// pictures FreeSkinBitmaps empties. ReadSkinFile vets the path and size, reads all the bytes and
// passes them to ReadSkinData, which opens them as a PE image and takes the pictures and then the
// colours from its resources. The first failure ends the load through Fault, and the caller's skin
// is replaced only when every part has passed.
SkinAssets skinAssets{};

namespace {

// Entry i receives the picture that kSkinPictures[i] describes, so both lists must keep the same
// order.
Bitmap SkinAssets::*const kPictureFields[] = {
    &SkinAssets::background, &SkinAssets::controls, &SkinAssets::deadScreen, &SkinAssets::font, &SkinAssets::items,
};
// Catches a missing or extra entry, but not two that have been swapped.
static_assert(std::size(kPictureFields) == std::size(kSkinPictures), "one field per skin picture");

// Says why in both forms; always false, so a refusal is one return.
bool Fault(std::string* problem, const std::string& why, SkinFault* fault, SkinFaultKind kind,
           const std::string& part = "") {
    // `fault` may be null when the caller wants only the text; `problem` may not, since Refuse
    // writes through it.
    if (fault != nullptr) {
        *fault = SkinFault{kind, part};
    }
    return Refuse(problem, why);
}

// An optional picture the skin leaves out stays empty; one it holds must be sound like the others.
bool ReadPicture(const PeImage& image, const SkinPictureFormat& format, bool optional, Bitmap* picture,
                 std::string* problem, SkinFault* fault) {
    const std::string name = format.resourceName;
    ByteView dib;
    // Kept apart from `problem`, so that an optional picture that is absent leaves no reason
    // behind in a load that succeeds.
    std::string why;
    bool missing = false;
    if (!FindPeResource(image, ResourceKey{kResourceTypeBitmap, ""}, ResourceKey{0, name}, &dib, &why, &missing)) {
        if (missing && optional) {
            return true;
        }
        return Fault(problem, "bitmap \"" + name + "\": " + why, fault,
                     missing ? SkinFaultKind::PictureMissing : SkinFaultKind::PictureDamaged, name);
    }
    if (!DecodeDib(dib, picture, &why)) {
        return Fault(problem, "bitmap \"" + name + "\": " + why, fault, SkinFaultKind::PictureDamaged, name);
    }
    // The sizes are minimums, so a larger picture is accepted.
    if (picture->width < format.minWidth || picture->height < format.minHeight) {
        return Fault(problem,
                     "bitmap \"" + name + "\" is " + std::to_string(picture->width) + " x " +
                         std::to_string(picture->height) + ", smaller than the " + std::to_string(format.minWidth) +
                         " x " + std::to_string(format.minHeight) + " the layout needs",
                     fault, SkinFaultKind::PictureDamaged, name);
    }
    return true;
}

// Fills `colors` only after the lookup and the size check have passed.
bool ReadColors(const PeImage& image, Colorref* colors, std::string* problem, SkinFault* fault) {
    ByteView table;
    std::string why;
    bool missing = false;
    if (!FindPeResource(image, ResourceKey{0, kSkinColorsType}, ResourceKey{0, kSkinColorsName}, &table, &why,
                        &missing)) {
        return Fault(problem, std::string("colour table: ") + why, fault,
                     missing ? SkinFaultKind::ColorsMissing : SkinFaultKind::ColorsDamaged);
    }
    // A longer table is accepted and its extra bytes are ignored.
    if (table.size < kSkinColorsSize) {
        return Fault(problem,
                     "colour table: " + std::to_string(table.size) + " bytes, fewer than the " +
                         std::to_string(kSkinColorsSize) + " six colours need",
                     fault, SkinFaultKind::ColorsDamaged);
    }
    for (size_t i = 0; i < kSkinColorCount; ++i) {
        // Colour i is the 32-bit word at byte 4i, already in COLORREF order: the bytes FF 00 00 00
        // read as 0x000000FF, which is red.
        table.ReadU32(4 * i, &colors[i]);
    }
    return true;
}

}  // namespace

bool ReadSkinData(const uint8_t* data, size_t size, SkinAssets* skin, std::string* problem, SkinFault* fault) {
    PeImage image;
    std::string why;
    if (!OpenPeImage(ByteView{data, size}, &image, &why)) {
        return Fault(problem, why, fault, SkinFaultKind::NotASkin);
    }
    // Everything is gathered here first, so a refusal halfway leaves *skin whole. On success the
    // old skin is replaced entirely, and a font extension it had does not linger when the new one
    // has none.
    SkinAssets read{};
    for (size_t i = 0; i < std::size(kSkinPictures); ++i) {
        if (!ReadPicture(image, kSkinPictures[i], false, &(read.*kPictureFields[i]), problem, fault)) {
            return false;
        }
    }
    if (!ReadPicture(image, kFontExtensionPicture, true, &read.fontExtension, problem, fault) ||
        !ReadColors(image, read.colors, problem, fault)) {
        return false;
    }
    *skin = std::move(read);
    return true;
}

bool ReadSkinFile(const std::string& path, SkinAssets* skin, std::string* problem, SkinFault* fault) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code form reports failure without throwing. Links are followed, so a link to a
    // regular file is accepted.
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return Fault(problem, "no such file: " + path, fault, SkinFaultKind::NoFile);
    }
    // Turns away directories, and also pipes and devices, which have no fixed size and could block
    // the read.
    if (!fs::is_regular_file(status)) {
        return Fault(problem, "not a regular file: " + path, fault, SkinFaultKind::Unreadable);
    }
    const uintmax_t size = fs::file_size(path, error);
    if (error) {
        return Fault(problem, "cannot read " + path, fault, SkinFaultKind::Unreadable);
    }
    // Comes before the buffer is allocated, so the limit also bounds the memory a wrong file can
    // claim.
    if (size > kMostSkinFileBytes) {
        return Fault(problem, "too large to be a skin: " + path, fault, SkinFaultKind::NotASkin);
    }

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that has shrunk since it was measured fails here, as read wants the full count. An
    // empty file gets through and is refused by ReadSkinData as not a skin.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return Fault(problem, "cannot read " + path, fault, SkinFaultKind::Unreadable);
    }
    // `bytes` ends with this call, which the skin outlives because each Bitmap keeps its pixels in
    // its own vector.
    return ReadSkinData(bytes.data(), bytes.size(), skin, problem, fault);
}

// Leaves each picture 0 x 0 and the colours as they are, so calling it twice does no harm.
void FreeSkinBitmaps() {
    for (Bitmap SkinAssets::*field : kPictureFields) {
        skinAssets.*field = Bitmap{};
    }
    // Cleared separately because the optional picture is not in kPictureFields.
    skinAssets.fontExtension = Bitmap{};
}
