// Reading skins: from the skin maker's and the standard resource tools' files, and refusing broken ones whole.
#include "render/skin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "render/pe_image.h"
#include "render/skin_format.h"
#include "tests/support/skin_fixtures.h"
#include "tests/support/test_directory.h"
#include "tools/resource_dll.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets stored inside the directory tree count from its start, so the helpers below add this to
// turn them into file offsets.
constexpr size_t kTree = 0x200;  // where the skin maker puts the resource directory in the file

// Pictures are pushed in the order of kSkinPictures, and index i also picks the picture's content,
// so ExpectFixtureSkin can compare by the same index. A new vector comes back on each call, which
// lets Without, WithData and WithFontExtension edit theirs before building.
std::vector<ResourceEntry> FixtureResources() {
    std::vector<ResourceEntry> resources;
    for (size_t i = 0; i < std::size(kSkinPictures); ++i) {
        resources.push_back({{kResourceTypeBitmap, ""}, {0, kSkinPictures[i].resourceName}, FixturePictureDib(i)});
    }
    resources.push_back({{0, kSkinColorsType}, {0, kSkinColorsName}, FixtureColorsResource()});
    return resources;
}

// Built on the first call and shared by the tests after that. It is const because a change would
// leak into other tests; Patched and Truncated work on copies.
const Bytes& FixtureDll() {
    static const Bytes dll = BuildResourceDll(FixtureResources());
    return dll;
}

// Checks the five required pictures and the colours against the fixture. The font extension is
// left out, since the plain fixture has none.
void ExpectFixtureSkin(const SkinAssets& skin) {
    // The order must follow kSkinPictures: field i is compared with fixture picture i, and the
    // failure message takes its name from the same index.
    const Bitmap SkinAssets::*fields[] = {&SkinAssets::background, &SkinAssets::controls, &SkinAssets::deadScreen,
                                          &SkinAssets::font, &SkinAssets::items};
    for (size_t i = 0; i < std::size(fields); ++i) {
        const Bitmap expected = FixturePictureBitmap(i);
        EXPECT_EQ((skin.*fields[i]).width, expected.width) << kSkinPictures[i].resourceName;
        EXPECT_EQ((skin.*fields[i]).height, expected.height) << kSkinPictures[i].resourceName;
        EXPECT_TRUE((skin.*fields[i]).pixels == expected.pixels) << kSkinPictures[i].resourceName;
    }
    EXPECT_TRUE(std::equal(std::begin(skin.colors), std::end(skin.colors), std::begin(kFixtureColors)));
}

// Compares pixels and colours, without looking at widths, heights or the font extension; a test
// that cares about those checks them itself.
bool SameSkin(const SkinAssets& a, const SkinAssets& b) {
    return a.background.pixels == b.background.pixels && a.controls.pixels == b.controls.pixels &&
           a.deadScreen.pixels == b.deadScreen.pixels && a.font.pixels == b.font.pixels &&
           a.items.pixels == b.items.pixels && std::equal(std::begin(a.colors), std::end(a.colors), b.colors);
}

TEST(Skin, ReadsTheSkinMakersOutput) {
    SkinAssets skin{};
    std::string problem;
    ASSERT_TRUE(ReadSkinData(FixtureDll().data(), FixtureDll().size(), &skin, &problem)) << problem;
    ExpectFixtureSkin(skin);
}

#ifdef TAVRIK_MINGW_SKIN
// Built by the build with the MinGW resource compiler and linker: other section layouts, other padding.
TEST(Skin, ReadsSkinsBuiltByTheStandardResourceTools) {
    // The macro is a string literal, so the compiler joins it with the file name. Without the
    // macro the whole test is left out of the build.
    for (const char* path : {TAVRIK_MINGW_SKIN "/skin.dll", TAVRIK_MINGW_SKIN "/skin32.dll"}) {
        SkinAssets skin{};
        std::string problem;
        ASSERT_TRUE(ReadSkinFile(path, &skin, &problem)) << path << ": " << problem;
        ExpectFixtureSkin(skin);
    }
}
#endif

TEST(Skin, ResourceNamesMatchWithoutRegardToCase) {
    Bytes dll = FixtureDll();
    const std::string stored = "FONT";
    const auto at = std::search(dll.begin(), dll.end(), stored.begin(), stored.end(),
                                [](uint8_t byte, char c) { return byte == static_cast<uint8_t>(c); });
    ASSERT_EQ(at, dll.end());  // the names are UTF-16, so the ASCII bytes are not found together
    const Bytes utf16 = {'F', 0, 'O', 0, 'N', 0, 'T', 0};
    auto name = std::search(dll.begin(), dll.end(), utf16.begin(), utf16.end());
    ASSERT_NE(name, dll.end());
    // Each UTF-16 character takes two bytes, so offsets 2 and 6 are the O and the T, and the
    // stored name becomes "FoNt". Asking for "font" below then differs in case from the stored
    // name in one letter, F, and in N, while the lowercased letters agree.
    name[2] = 'o';
    name[6] = 't';
    PeImage image;
    ByteView data;
    std::string problem;
    ASSERT_TRUE(OpenPeImage(ByteView{dll.data(), dll.size()}, &image, &problem)) << problem;
    EXPECT_TRUE(FindPeResource(image, {kResourceTypeBitmap, ""}, {0, "font"}, &data, &problem)) << problem;
    EXPECT_TRUE(FindPeResource(image, {0, "binary"}, {0, "Colors"}, &data, &problem)) << problem;
    EXPECT_EQ(data.size, kSkinColorsSize);
    // A longer name must not match on its first four letters, and the next lookup shows that a
    // name counts only under its own type.
    EXPECT_FALSE(FindPeResource(image, {kResourceTypeBitmap, ""}, {0, "FONTS"}, &data, &problem));
    EXPECT_FALSE(FindPeResource(image, {3, ""}, {0, "FONT"}, &data, &problem));
}

TEST(Skin, FreeSkinBitmapsDropsThePicturesOnly) {
    std::string problem;
    // Read into the global skinAssets rather than a local, because FreeSkinBitmaps takes no
    // argument and works on that global.
    ASSERT_TRUE(ReadSkinData(FixtureDll().data(), FixtureDll().size(), &skinAssets, &problem)) << problem;
    FreeSkinBitmaps();
    for (const Bitmap* picture :
         {&skinAssets.background, &skinAssets.controls, &skinAssets.deadScreen, &skinAssets.font, &skinAssets.items}) {
        EXPECT_TRUE(picture->IsEmpty());
        EXPECT_TRUE(picture->pixels.empty());
    }
    EXPECT_EQ(skinAssets.colors[3], kFixtureColors[3]);
}

// Byte patches in the skin maker's layout: the root lists BINARY then the bitmaps, whose names are sorted.
uint32_t Get32(const Bytes& bytes, size_t at) {
    // A byte is promoted to int before shifting. The top one is cast first because a value of 0x80
    // or more shifted left by 24 does not fit a signed int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
// Writes little-endian, the byte order of PE fields: 0x80000000 is stored as 00 00 00 80. The four
// bytes must already exist, as nothing is resized here.
void Set32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}
// File offset of an entry in a directory table: a 16-byte table header comes first, then 8-byte
// entries holding a name or ID and, 4 bytes on, the target. Entry 1 of the root is at 0x200 + 0 +
// 16 + 8 = 0x218.
size_t EntryAt(uint32_t directory, size_t index) {
    return kTree + directory + 16 + 8 * index;
}
// The high bit of a target marks it as a subdirectory and is not part of the offset, so it is
// masked off. The result is relative to the tree and can be passed straight back to EntryAt.
uint32_t Subdirectory(const Bytes& dll, uint32_t directory, size_t index) {
    return Get32(dll, EntryAt(directory, index) + 4) & 0x7FFFFFFF;
}
// Index 1 because a directory lists named entries before numeric ones: the named BINARY type comes
// first, the bitmap type, an ID, second.
uint32_t BitmapDirectory(const Bytes& dll) {
    return Subdirectory(dll, 0, 1);
}
// The data entry of the bitmap listed `index`th: FONT is the fourth, ITEMS, whose data comes last, the fifth.
size_t BitmapDataEntry(const Bytes& dll, size_t index) {
    // The tree has three levels: type, name, language. The language entry's target has no high
    // bit, since it leads to a data entry, so it is read without a mask. In that data entry the
    // address is at +0 and the size at +4.
    const uint32_t languages = Subdirectory(dll, BitmapDirectory(dll), index);
    return kTree + Get32(dll, EntryAt(languages, 0) + 4);
}
size_t FontDataEntry(const Bytes& dll) {
    return BitmapDataEntry(dll, 3);
}
// Index 4 holds for the fixture's own five pictures. Another bitmap whose name sorts before ITEMS
// would shift it.
size_t ItemsDataEntry(const Bytes& dll) {
    return BitmapDataEntry(dll, 4);
}

// The patch gets a private copy by reference, so it may overwrite bytes or resize the file while
// the shared fixture stays as built.
Bytes Patched(const std::function<void(Bytes&)>& patch) {
    Bytes dll = FixtureDll();
    patch(dll);
    return dll;
}

// The PE signature at 0x80 takes 4 bytes and the file header 20, which puts the optional header at
// 0x98; 240 bytes later comes 0x188. Within a section header the virtual size is at +8, the
// virtual address at +12 and the raw data size at +16.
constexpr size_t kSection = 0x98 + 240;  // the one section's header, after the PE32+ optional header
// Data entries hold addresses in the loaded image, not file offsets, so this is what has to be
// subtracted to get a position within the section.
uint32_t SectionAddress(const Bytes& dll) {
    return Get32(dll, kSection + 12);
}

// ITEMS's data made to reach `past` bytes beyond the end of its section as loaded (its virtual size, short of the
// raw data's padding). More bytes follow the section in the file, so only the section's own bound can tell.
Bytes ItemsReachingPastTheSection(uint32_t past) {
    return Patched([past](Bytes& b) {
        b.resize(b.size() + 64);
        const size_t entry = ItemsDataEntry(b);
        const uint32_t sectionEnd = SectionAddress(b) + Get32(b, kSection + 8);
        // The new size is the distance from the data's address to the section's end, plus the
        // excess. With a section ending at 0x1500 and data at 0x1400, a `past` of 1 gives 0x101
        // bytes, and 0 gives 0x100, which just fits.
        Set32(b, entry + 4, sectionEnd - Get32(b, entry) + past);
    });
}

// The section's raw data cut to end `short` bytes before ITEMS's data does; the section's virtual size and the file
// go on beyond, so only the raw data's bound can tell.
Bytes RawDataEndingBeforeItems(uint32_t shortBy) {
    return Patched([shortBy](Bytes& b) {
        const size_t entry = ItemsDataEntry(b);
        // Taking off the section's address gives an offset from the section's start, the measure
        // the raw data size uses. Data at 0x1400 of 0xF0 bytes in a section at 0x1000 ends at
        // 0x4F0, so a `shortBy` of 1 sets the raw size to 0x4EF.
        const uint32_t itemsEnd = Get32(b, entry) - SectionAddress(b) + Get32(b, entry + 4);
        Set32(b, kSection + 16, itemsEnd - shortBy);
    });
}

// `size` must not exceed the fixture's size, since the bytes are copied straight from its buffer.
Bytes Truncated(size_t size) {
    const Bytes& dll = FixtureDll();
    return Bytes(dll.data(), dll.data() + size);
}

// Leaves the resource out and builds the file anew, so the directory is well formed and the
// absence is the one fault. A name that matches nothing yields the complete skin.
Bytes Without(const std::string& name) {
    std::vector<ResourceEntry> resources = FixtureResources();
    resources.erase(
        std::remove_if(resources.begin(), resources.end(), [&](const ResourceEntry& r) { return r.name.name == name; }),
        resources.end());
    return BuildResourceDll(resources);
}

// Swaps the content before building, so the recorded size and address fit the new data and the
// fault lies in the content alone. An unknown name changes nothing.
Bytes WithData(const std::string& name, const Bytes& data) {
    std::vector<ResourceEntry> resources = FixtureResources();
    for (ResourceEntry& r : resources) {
        if (r.name.name == name) {
            r.data = data;
        }
    }
    return BuildResourceDll(resources);
}

// File offset just past a bitmap's data. The view found points into `dll` itself, so subtracting
// the buffer's start gives the offset. EXPECT is used because gtest's ASSERT macros need a
// function returning void.
size_t EndOfResource(const Bytes& dll, const std::string& name) {
    PeImage image;
    ByteView data;
    std::string problem;
    EXPECT_TRUE(OpenPeImage(ByteView{dll.data(), dll.size()}, &image, &problem));
    EXPECT_TRUE(FindPeResource(image, {kResourceTypeBitmap, ""}, {0, name}, &data, &problem));
    return static_cast<size_t>(data.data - dll.data()) + data.size;
}

// One refused file with its label for failure messages. An empty reason matches whatever text is
// reported, as the truncated files use it.
struct BrokenSkin {
    std::string what;
    Bytes file;
    std::string reason;  // a part of the problem's text
};

std::vector<BrokenSkin> BrokenSkins() {
    const Bytes& dll = FixtureDll();
    const size_t lastDataEnd = EndOfResource(dll, "ITEMS");  // the last one in the file
    // In the patches, 0x98 + 112 + 16 is the resource slot: the data directories start 112 bytes
    // into a PE32+ optional header, and resources are the third 8-byte slot. A target of
    // 0x80000000 is a subdirectory at offset 0, the root, hence a loop. Offset 12 of a table holds
    // its two 16-bit entry counts, both set to 65535 at once. The name 0xFFFFFFF0 has the string
    // flag set and an offset far past the end, so FONT is reported missing.
    std::vector<BrokenSkin> cases = {
        {"not a PE file", {'h', 'e', 'l', 'l', 'o'}, "MZ"},
        {"an MZ header alone", Bytes{'M', 'Z'}, "MZ"},
        {"no PE signature", Patched([](Bytes& b) { b[0x80] = 'X'; }), "PE signature"},
        {"an unknown optional header", Patched([](Bytes& b) { b[0x98] = 0x07; }), "PE32"},
        {"no resource directory", Patched([](Bytes& b) { Set32(b, 0x98 + 112 + 16, 0); }), "no resources"},
        {"COLORS of 23 bytes", WithData("COLORS", Bytes(23, 1)), "23 bytes"},
        {"a bitmap that does not decode", WithData("FONT", Bytes(64, 7)), "\"FONT\": unknown bitmap header"},
        {"a zero-sized picture", WithData("ITEMS", EncodeDib(CreateBitmap(1, 1), DibFormat::Rgb24)),
         "\"ITEMS\" is 1 x 1"},
        {"a picture with no pixels", WithData("ITEMS", InfoHeader(0, 30, 24, 0)), "no pixels"},
        {"data size past the end", Patched([](Bytes& b) { Set32(b, FontDataEntry(b) + 4, 0x7FFFFFFF); }),
         "outside the file"},
        {"data address past the end", Patched([](Bytes& b) { Set32(b, FontDataEntry(b), 0x00F00000); }),
         "outside the file"},
        {"data one byte past its section", ItemsReachingPastTheSection(1), "\"ITEMS\" lies outside the file"},
        {"data one byte past its section's raw data", RawDataEndingBeforeItems(1), "\"ITEMS\" lies outside the file"},
        {"a name entry back to the root",
         Patched([](Bytes& b) { Set32(b, EntryAt(BitmapDirectory(b), 3) + 4, 0x80000000u); }), "loops"},
        {"a name entry back to its own directory",
         Patched([](Bytes& b) { Set32(b, EntryAt(BitmapDirectory(b), 0) + 4, 0x80000000u | BitmapDirectory(b)); }),
         "loops"},
        {"a language entry that is a directory",
         Patched([](Bytes& b) { Set32(b, EntryAt(Subdirectory(b, BitmapDirectory(b), 3), 0) + 4, 0x80000000u); }),
         "loops"},
        {"entry counts past the end", Patched([](Bytes& b) { Set32(b, kTree + 12, 0xFFFFFFFF); }), "outside the file"},
        {"a name string past the end", Patched([](Bytes& b) { Set32(b, EntryAt(BitmapDirectory(b), 3), 0xFFFFFFF0u); }),
         "\"FONT\" is missing"},
    };
    // The early cuts fall in different structures: 0x20 before the PE signature, 0x90 in the file
    // header, 0x150 in the optional header, 0x1A0 in the section header, 0x210 right after the
    // root table's header. The last one takes away just the final byte of ITEMS, so padding after
    // the data cannot hide the loss.
    for (size_t size : {size_t{0x20}, size_t{0x90}, size_t{0x150}, size_t{0x1A0}, size_t{0x210}, size_t{0x400},
                        dll.size() / 2, lastDataEnd - 1}) {
        cases.push_back({"truncated to " + std::to_string(size) + " bytes", Truncated(size), ""});
    }
    for (const SkinPictureFormat& format : kSkinPictures) {
        cases.push_back({std::string("no ") + format.resourceName, Without(format.resourceName),
                         std::string("\"") + format.resourceName + "\" is missing"});
    }
    cases.push_back({"no COLORS", Without(kSkinColorsName), "colour table"});
    for (const SkinPictureFormat& format : kSkinPictures) {
        // One dimension at a time falls a pixel short while the other is exactly at its minimum,
        // so each limit is tested alone. The expected text quotes the minimum width in both cases.
        for (const auto& size :
             {std::pair{format.minWidth - 1, format.minHeight}, std::pair{format.minWidth, format.minHeight - 1}}) {
            const Bitmap small = PatternPicture(size.first, size.second, 2);
            cases.push_back({std::string(format.resourceName) + " too small",
                             WithData(format.resourceName, EncodeDib(small, DibFormat::Indexed8)),
                             "smaller than the " + std::to_string(format.minWidth)});
        }
    }
    return cases;
}

TEST(Skin, BrokenSkinsAreRefusedWithAReasonAndTheSkinKept) {
    SkinAssets skin{};
    std::string problem;
    ASSERT_TRUE(ReadSkinData(FixtureDll().data(), FixtureDll().size(), &skin, &problem)) << problem;
    const SkinAssets before = skin;
    for (const BrokenSkin& c : BrokenSkins()) {
        // Emptied for each case, or the text left by the previous refusal would pass the check
        // that a reason was given.
        problem.clear();
        EXPECT_FALSE(ReadSkinData(c.file.data(), c.file.size(), &skin, &problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
        // The same skin goes through all the cases without being read again, so each refusal has
        // to leave it as it was.
        EXPECT_TRUE(SameSkin(skin, before)) << c.what;
    }
}

// The counterparts of the refused cases above: data that ends right at its section's end, or its raw data's, is
// read whole.
TEST(Skin, DataEndingRightAtItsSectionsEndIsRead) {
    // The same helpers are called with 1 for the refused cases, so together they fix both limits
    // to the byte.
    for (const Bytes& file : {ItemsReachingPastTheSection(0), RawDataEndingBeforeItems(0)}) {
        SkinAssets skin{};
        std::string problem;
        ASSERT_TRUE(ReadSkinData(file.data(), file.size(), &skin, &problem)) << problem;
        ExpectFixtureSkin(skin);
    }
}

TEST(Skin, UnreadableFilesAreRefusedWithAReasonAndTheSkinKept) {
    const std::string directory = FreshTestDirectory();
    SkinAssets skin{};
    std::string problem;
    ASSERT_TRUE(ReadSkinData(FixtureDll().data(), FixtureDll().size(), &skin, &problem)) << problem;
    const SkinAssets before = skin;
    // The second path is the directory itself, which exists but cannot be read as a skin.
    const std::pair<std::string, std::string> cases[] = {
        {directory + "/missing.dll", "no such file"},
        {directory, "not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        EXPECT_FALSE(ReadSkinFile(path, &skin, &problem)) << path;
        // `problem` is not cleared between the cases; their reasons differ, so text left from the
        // first cannot satisfy the second.
        EXPECT_NE(problem.find(reason), std::string::npos) << problem;
        EXPECT_TRUE(SameSkin(skin, before));
    }
    WriteBytes(directory + "/skin.dll", FixtureDll());
    // A new object, because `skin` already holds the fixture's pictures and would pass the check
    // even if nothing were read.
    SkinAssets fresh{};
    ASSERT_TRUE(ReadSkinFile(directory + "/skin.dll", &fresh, &problem)) << problem;
    ExpectFixtureSkin(fresh);
}

// What the game tells a player: the kind of fault and the picture it is in, with a damaged directory told from a
// resource that is not there.
TEST(Skin, ARefusalNamesTheKindOfFaultAndThePicture) {
    struct Case {
        std::string what;
        Bytes file;
        SkinFaultKind kind;
        std::string part;
    };
    // The part names a picture, and is empty when the fault concerns the file as a whole or the
    // colours.
    const Case cases[] = {
        {"not a PE file", {'h', 'e', 'l', 'l', 'o'}, SkinFaultKind::NotASkin, ""},
        {"no resource directory", Patched([](Bytes& b) { Set32(b, 0x98 + 112 + 16, 0); }), SkinFaultKind::NotASkin, ""},
        {"no ITEMS", Without("ITEMS"), SkinFaultKind::PictureMissing, "ITEMS"},
        {"FONT undecodable", WithData("FONT", Bytes(64, 7)), SkinFaultKind::PictureDamaged, "FONT"},
        {"CONTROLS too small", WithData("CONTROLS", EncodeDib(PatternPicture(199, 331, 2), DibFormat::Indexed8)),
         SkinFaultKind::PictureDamaged, "CONTROLS"},
        {"a name entry back to the root",
         Patched([](Bytes& b) { Set32(b, EntryAt(BitmapDirectory(b), 3) + 4, 0x80000000u); }),
         SkinFaultKind::PictureDamaged, "FONT"},
        {"no COLORS", Without(kSkinColorsName), SkinFaultKind::ColorsMissing, ""},
        {"COLORS of 23 bytes", WithData("COLORS", Bytes(23, 1)), SkinFaultKind::ColorsDamaged, ""},
    };
    for (const Case& c : cases) {
        SkinAssets skin{};
        std::string problem;
        // Preset to a kind and a part that no case expects, so a refusal that leaves the fault
        // unset fails both checks.
        SkinFault fault{SkinFaultKind::NoFile, "?"};
        EXPECT_FALSE(ReadSkinData(c.file.data(), c.file.size(), &skin, &problem, &fault)) << c.what;
        EXPECT_EQ(fault.kind, c.kind) << c.what << ": " << problem;
        EXPECT_EQ(fault.part, c.part) << c.what << ": " << problem;
    }
}

// The fixture's own resources stay intact beside the extension, so when such a file is refused,
// the extension is the cause.
Bytes WithFontExtension(const Bytes& dib) {
    std::vector<ResourceEntry> resources = FixtureResources();
    resources.push_back({{kResourceTypeBitmap, ""}, {0, kFontExtensionPicture.resourceName}, dib});
    return BuildResourceDll(resources);
}

// A skin may carry the font extension; one that does must hold all its cells.
TEST(Skin, TheFontExtensionIsOptionalButMustBeWhole) {
    SkinAssets skin{};
    std::string problem;
    ASSERT_TRUE(ReadSkinData(FixtureDll().data(), FixtureDll().size(), &skin, &problem)) << problem;
    EXPECT_TRUE(skin.fontExtension.IsEmpty());

    const Bitmap extension = PatternPicture(kFontExtensionPicture.minWidth, kFontExtensionPicture.minHeight, 5);
    const Bytes withExtension = WithFontExtension(EncodeDib(extension, DibFormat::Rgb24));
    ASSERT_TRUE(ReadSkinData(withExtension.data(), withExtension.size(), &skin, &problem)) << problem;
    // The extension must not disturb the required pictures or the colours.
    ExpectFixtureSkin(skin);
    EXPECT_EQ(skin.fontExtension.width, extension.width);
    EXPECT_TRUE(skin.fontExtension.pixels == extension.pixels);

    // Full height but 16 pixels short in width, so it decodes and fails on size; the second broken
    // file below does not decode at all. Both count as a damaged picture, unlike a skin without an
    // extension, which is accepted.
    const Bitmap narrow = PatternPicture(kFontExtensionPicture.minWidth - 16, kFontExtensionPicture.minHeight, 5);
    for (const Bytes& broken :
         {WithFontExtension(EncodeDib(narrow, DibFormat::Rgb24)), WithFontExtension(Bytes(64, 7))}) {
        SkinFault fault;
        EXPECT_FALSE(ReadSkinData(broken.data(), broken.size(), &skin, &problem, &fault));
        EXPECT_EQ(fault.kind, SkinFaultKind::PictureDamaged) << problem;
        EXPECT_EQ(fault.part, "FONTEXT");
        EXPECT_TRUE(skin.fontExtension.pixels == extension.pixels);  // the skin read before is kept
    }
}

}  // namespace
