// Reading the headers of a PE image and walking its resource directory, with every offset checked.
#include "render/pe_image.h"

#include <algorithm>

#include "render/problem.h"

namespace {

// Opens a PE module from its bytes and finds one resource in it by type and name. OpenPeImage goes
// through the DOS, PE, COFF and optional headers in that order, gathers the sections and keeps a
// view from the resource directory to the end of its section. FindPeResource then walks that tree
// by type, name and language, and turns the RVA in the data entry it reaches into file bytes by
// way of the sections. Offsets inside the tree count from the directory's start, while a data
// entry holds an RVA of the whole image.
constexpr uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint32_t kCoffHeaderSize = 20;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kDirectoryHeaderSize = 16;
constexpr uint32_t kDirectoryEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint16_t kLanguageNeutral = 0x0000;
constexpr uint16_t kLanguageUsEnglish = 0x0409;

// Names a key in messages: id 2 gives #2, a named key its name in quotes.
std::string Describe(const ResourceKey& key) {
    return key.name.empty() ? "#" + std::to_string(key.id) : "\"" + key.name + "\"";
}

// Offset of the optional header's data directories and their count, for either optional header format.
bool ReadDataDirectories(ByteView file, uint32_t optionalHeader, uint16_t optionalSize, uint32_t* directories,
                         uint32_t* count, std::string* problem) {
    uint16_t magic = 0;
    if (optionalSize < 2 || !file.ReadU16(optionalHeader, &magic)) {
        return Refuse(problem, "the optional header is cut off");
    }
    uint32_t countOffset = 0;
    if (magic == kPe32Magic) {
        countOffset = 92;
    } else if (magic == kPe32PlusMagic) {
        countOffset = 108;
    } else {
        return Refuse(problem, "the optional header is neither PE32 nor PE32+");
    }
    // The size test also keeps the subtraction below from wrapping, since optionalSize is at least
    // countOffset + 4 after it.
    if (optionalSize < countOffset + 4 || !file.ReadU32(optionalHeader + countOffset, count)) {
        return Refuse(problem, "the optional header is cut off");
    }
    *directories = optionalHeader + countOffset + 4;
    // Trims the stated count to the 8-byte entries that fit in the header: a PE32 header of 224
    // bytes leaves (224 - 92 - 4) / 8 = 16, so a stated 1000 becomes 16.
    const uint64_t usable = (optionalSize - countOffset - 4) / 8;
    *count = static_cast<uint32_t>(std::min<uint64_t>(*count, usable));
    return true;
}

// Appends the sections in table order, which counts because the RVA lookups stop at the first
// section that holds the address.
bool ReadSections(ByteView file, uint32_t table, uint16_t count, std::vector<PeSection>* sections,
                  std::string* problem) {
    // This one check covers the whole table, so the reads in the loop need no test of their own.
    if (!file.Contains(table, static_cast<uint64_t>(count) * kSectionHeaderSize)) {
        return Refuse(problem, "the section table is cut off");
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = table + i * kSectionHeaderSize;
        uint32_t virtualSize = 0, rawSize = 0;
        PeSection section;
        file.ReadU32(at + 8, &virtualSize);
        file.ReadU32(at + 12, &section.virtualAddress);
        file.ReadU32(at + 16, &rawSize);
        file.ReadU32(at + 20, &section.fileOffset);
        // Past its virtual size a section is padding; past its raw size the loader would supply zeros.
        section.mappedSize = virtualSize != 0 ? std::min(virtualSize, rawSize) : rawSize;
        sections->push_back(section);
    }
    return true;
}

// The file bytes that an RVA range is loaded from, when one section holds all of them.
bool MapRva(const PeImage& image, uint32_t rva, uint32_t size, ByteView* bytes) {
    for (const PeSection& section : image.sections) {
        // A section at 0x1000 with 0x200 mapped bytes holds 0x11FF but not 0x1200.
        if (rva < section.virtualAddress || rva - section.virtualAddress >= section.mappedSize) {
            continue;
        }
        const uint32_t into = rva - section.virtualAddress;
        // Compares with what is left of the section, because rva + size could wrap: 0x180 into
        // 0x200 bytes, 0x80 more fit and 0x81 do not.
        if (size > section.mappedSize - into) {
            return false;
        }
        const uint64_t offset = static_cast<uint64_t>(section.fileOffset) + into;
        // A section header may point past the end of the file, so the range is checked against the
        // file as well.
        if (!image.file.Contains(offset, size)) {
            return false;
        }
        *bytes = image.file.Slice(static_cast<size_t>(offset), size);
        return true;
    }
    return false;
}

// The rest of the section that holds `rva`, so that directory offsets can be checked against it.
bool MapRvaToSectionEnd(const PeImage& image, uint32_t rva, ByteView* bytes) {
    for (const PeSection& section : image.sections) {
        if (rva < section.virtualAddress || rva - section.virtualAddress >= section.mappedSize) {
            continue;
        }
        const uint32_t into = rva - section.virtualAddress;
        const uint64_t offset = static_cast<uint64_t>(section.fileOffset) + into;
        if (offset >= image.file.size) {
            return false;
        }
        // Unlike MapRva, this shortens a section that the file cuts off: with 0x400 bytes wanted
        // and 0x300 left in the file, the view has 0x300.
        const uint64_t wanted = section.mappedSize - into;
        *bytes = image.file.Slice(static_cast<size_t>(offset),
                                  static_cast<size_t>(std::min<uint64_t>(wanted, image.file.size - offset)));
        return true;
    }
    return false;
}

// Both fields are kept as read, so kHighBit has to be tested and then masked off before either
// serves as an offset into the tree.
struct DirectoryEntry {
    uint32_t name;    // an id, or with the high bit the offset of a counted UTF-16 string
    uint32_t target;  // with the high bit a subdirectory's offset, otherwise a data entry's
};

bool ReadDirectory(ByteView tree, uint32_t offset, std::vector<DirectoryEntry>* entries, std::string* problem) {
    uint16_t named = 0, numbered = 0;
    // The ull suffixes make the sums 64-bit, so that an offset near the 32-bit limit cannot wrap
    // round to the start of the tree.
    if (!tree.ReadU16(offset + 12ull, &named) || !tree.ReadU16(offset + 14ull, &numbered)) {
        return Refuse(problem, "a resource directory lies outside the file");
    }
    const uint32_t count = static_cast<uint32_t>(named) + numbered;
    const uint64_t first = static_cast<uint64_t>(offset) + kDirectoryHeaderSize;
    // Checked before the resize, so that the bytes present limit the allocation: 3 named and 2
    // numbered entries need 40 bytes after the 16-byte header.
    if (!tree.Contains(first, static_cast<uint64_t>(count) * kDirectoryEntrySize)) {
        return Refuse(problem, "a resource directory's entries lie outside the file");
    }
    entries->resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entry = first + static_cast<uint64_t>(i) * kDirectoryEntrySize;
        tree.ReadU32(entry, &(*entries)[i].name);
        tree.ReadU32(entry + 4, &(*entries)[i].target);
    }
    return true;
}

char UpperAscii(uint32_t c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// The string is a 16-bit length and then that many UTF-16 units, so unit i lies at nameOffset + 2
// + 2i. The length must equal the size of `wanted`, which keeps wanted[i] in range.
bool NameMatches(ByteView tree, uint32_t nameOffset, const std::string& wanted) {
    uint16_t length = 0;
    if (!tree.ReadU16(nameOffset, &length) || length != wanted.size()) {
        return false;
    }
    for (uint16_t i = 0; i < length; ++i) {
        uint16_t unit = 0;
        // Has to come before UpperAscii, which narrows to a char: 0x0141 would be cut to 0x41 and
        // pass for 'A'.
        if (!tree.ReadU16(nameOffset + 2ull + 2ull * i, &unit) || unit > 0x7F) {
            return false;
        }
        if (UpperAscii(unit) != UpperAscii(static_cast<unsigned char>(wanted[i]))) {
            return false;
        }
    }
    return true;
}

bool EntryMatches(ByteView tree, const DirectoryEntry& entry, const ResourceKey& key) {
    const bool isNamed = (entry.name & kHighBit) != 0;
    if (key.name.empty()) {
        // The upper half must be zero too, or an entry of 0x00010002 would pass for id 2.
        return !isNamed && (entry.name & 0xFFFF) == key.id && (entry.name >> 16) == 0;
    }
    return isNamed && NameMatches(tree, entry.name & ~kHighBit, key.name);
}

// Steps from the directory at ancestors.back() into the subdirectory for `key`; a step back onto an ancestor
// would make the walk endless and is refused. `missing` tells a key that is not listed from a damaged directory.
bool Descend(ByteView tree, const ResourceKey& key, std::vector<uint32_t>* ancestors, std::string* problem,
             bool* missing) {
    std::vector<DirectoryEntry> entries;
    if (!ReadDirectory(tree, ancestors->back(), &entries, problem)) {
        return false;
    }
    // The first matching entry settles the outcome, even when it turns out to be damaged.
    // `ancestors` grows only on success.
    for (const DirectoryEntry& entry : entries) {
        if (!EntryMatches(tree, entry, key)) {
            continue;
        }
        // The key is listed but leads straight to data, which counts as damage, so `missing` is
        // left alone.
        if ((entry.target & kHighBit) == 0) {
            return Refuse(problem, "resource " + Describe(key) + " is not a directory");
        }
        const uint32_t child = entry.target & ~kHighBit;
        // With ancestors {0, 0x30}, a child at 0 or 0x30 is refused.
        if (std::find(ancestors->begin(), ancestors->end(), child) != ancestors->end()) {
            return Refuse(problem, "the resource directory loops back on itself");
        }
        // The child is now ancestors->back(), where the next call starts.
        ancestors->push_back(child);
        return true;
    }
    *missing = true;
    return Refuse(problem, "resource " + Describe(key) + " is missing");
}

// The result points into `entries`, so it holds only while that vector lives unchanged; it is null
// when there are no entries.
const DirectoryEntry* PickLanguage(const std::vector<DirectoryEntry>& entries) {
    // Preference is the outer loop, so the order of the entries does not matter: 0x0407 then
    // 0x0409 gives 0x0409, while 0x0407 then 0x0411 falls through to the first, 0x0407.
    for (uint16_t language : {kLanguageNeutral, kLanguageUsEnglish}) {
        for (const DirectoryEntry& entry : entries) {
            if ((entry.name & kHighBit) == 0 && entry.name == language) {
                return &entry;
            }
        }
    }
    return entries.empty() ? nullptr : &entries.front();
}

}  // namespace

// `image` is written only once everything has passed, so a refusal leaves the caller's value as it
// was.
bool OpenPeImage(ByteView file, PeImage* image, std::string* problem) {
    uint16_t dosMagic = 0;
    uint32_t peOffset = 0, signature = 0;
    if (!file.ReadU16(0, &dosMagic) || dosMagic != kDosMagic || !file.ReadU32(0x3C, &peOffset)) {
        return Refuse(problem, "not a Windows module: no MZ header");
    }
    if (!file.ReadU32(peOffset, &signature) || signature != kPeSignature) {
        return Refuse(problem, "not a PE image: no PE signature");
    }
    // In 64 bits, because peOffset is whatever 32-bit number the file states.
    const uint64_t coff = static_cast<uint64_t>(peOffset) + 4;
    uint16_t sectionCount = 0, optionalSize = 0;
    if (!file.Contains(coff, kCoffHeaderSize)) {
        return Refuse(problem, "the COFF header is cut off");
    }
    file.ReadU16(coff + 2, &sectionCount);
    file.ReadU16(coff + 16, &optionalSize);
    const uint32_t optionalHeader = static_cast<uint32_t>(coff + kCoffHeaderSize);
    // The directory reads further on rely on this: anything within optionalSize is known to lie in
    // the file.
    if (!file.Contains(optionalHeader, optionalSize)) {
        return Refuse(problem, "the optional header is cut off");
    }

    PeImage opened;
    opened.file = file;
    uint32_t directories = 0, directoryCount = 0, resourceRva = 0;
    if (!ReadDataDirectories(file, optionalHeader, optionalSize, &directories, &directoryCount, problem)) {
        return false;
    }
    if (directoryCount <= kResourceDirectoryIndex) {
        return Refuse(problem, "the module has no resources");
    }
    // The RVA is the first half of the 8-byte entry, 16 bytes into the directories. The read needs
    // no test, since the count was trimmed to the header.
    file.ReadU32(directories + kResourceDirectoryIndex * 8, &resourceRva);
    if (resourceRva == 0) {
        return Refuse(problem, "the module has no resources");
    }
    // The table follows the optional header at its stated size. It has to be read before the
    // resource RVA can be mapped through the sections.
    if (!ReadSections(file, optionalHeader + optionalSize, sectionCount, &opened.sections, problem)) {
        return false;
    }
    if (!MapRvaToSectionEnd(opened, resourceRva, &opened.resources)) {
        return Refuse(problem, "the resource directory lies outside the file");
    }
    *image = opened;
    return true;
}

bool FindPeResource(const PeImage& image, const ResourceKey& type, const ResourceKey& name, ByteView* data,
                    std::string* problem, bool* missing) {
    const ByteView tree = image.resources;
    // Offset 0 is the root directory, as the tree view starts there.
    std::vector<uint32_t> ancestors{0};
    bool notListed = false;
    // An unlisted type stops the search before the name is tried, so the reason names the type.
    const bool found =
        Descend(tree, type, &ancestors, problem, &notListed) && Descend(tree, name, &ancestors, problem, &notListed);
    // Set on success as well. Failures further down leave it false, which tells the caller that
    // the resource is listed but damaged.
    if (missing != nullptr) {
        *missing = notListed;
    }
    if (!found) {
        return false;
    }

    // After two steps ancestors.back() is the directory of the name, whose entries are its
    // languages.
    std::vector<DirectoryEntry> languages;
    if (!ReadDirectory(tree, ancestors.back(), &languages, problem)) {
        return false;
    }
    const DirectoryEntry* language = PickLanguage(languages);
    if (language == nullptr) {
        return Refuse(problem, "resource " + Describe(name) + " has no data");
    }
    // A subdirectory is refused here either way; looking through the ancestors only decides which
    // reason is given.
    if ((language->target & kHighBit) != 0) {
        const uint32_t child = language->target & ~kHighBit;
        if (std::find(ancestors.begin(), ancestors.end(), child) != ancestors.end()) {
            return Refuse(problem, "the resource directory loops back on itself");
        }
        return Refuse(problem, "resource " + Describe(name) + " nests deeper than a resource may");
    }
    uint32_t rva = 0, size = 0;
    if (!tree.Contains(language->target, kDataEntrySize)) {
        return Refuse(problem, "resource " + Describe(name) + " has its entry outside the file");
    }
    tree.ReadU32(language->target, &rva);
    tree.ReadU32(language->target + 4ull, &size);
    // The lookup goes through the whole image, not the tree, so the data may lie in another
    // section than the directory.
    if (!MapRva(image, rva, size, data)) {
        return Refuse(problem, "resource " + Describe(name) + " lies outside the file");
    }
    return true;
}
