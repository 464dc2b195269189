// A PE32+ image with no code and one section, .rsrc, holding a three-level resource directory.
#include "tools/resource_dll.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Builds the whole DLL in memory in two passes: one plans offsets, the other writes bytes at them.
// BuildResourceDll has BuildResourceSection capitalize, sort and group the entries, after which
// PlanSection fixes where each directory, string and data block goes and WriteTypeGroup fills them
// in. The headers come afterwards because they record the section's size. Both buffers start
// zero-filled, so a field that no writer touches stays zero. The planning and writing passes must
// walk the resources in the same order, since they share nothing but indexes into SectionLayout.
constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kPeOffset = 0x80;
constexpr uint32_t kOptionalHeaderSize = 240;  // PE32+ with all sixteen data directories
constexpr uint32_t kSectionRva = kSectionAlignment;
constexpr uint16_t kLanguage = 0x0409;
constexpr uint32_t kHighBit = 0x80000000u;

// The customary DOS program that says the file needs Windows, placed after the 64-byte DOS header.
constexpr uint8_t kDosStub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr char kDosMessage[] = "This program cannot be run in DOS mode.\r\r\n$";

// Rounds up to a multiple of a nonzero alignment: 432 with 512 gives 512, while 512 stays 512 and
// 0 stays 0.
uint32_t Align(uint32_t value, uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Writes little-endian values over existing bytes of a vector it doesn't own. It never grows the
// vector, so the buffer must have its final size before the first write.
struct Writer {
    std::vector<uint8_t>& bytes;

    void U16(size_t at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        U16(at, static_cast<uint16_t>(v));
        U16(at + 2, static_cast<uint16_t>(v >> 16));
    }
    void U64(size_t at, uint64_t v) {
        U32(at, static_cast<uint32_t>(v));
        U32(at + 4, static_cast<uint32_t>(v >> 32));
    }
    void Bytes(size_t at, const void* data, size_t size) { std::memcpy(bytes.data() + at, data, size); }
};

std::string Upper(std::string text) {
    for (char& c : text) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

// Named entries come first in ascending order of their names, then numbered ones by id.
bool KeyLess(const ResourceKey& a, const ResourceKey& b) {
    if (a.name.empty() != b.name.empty()) {
        return !a.name.empty();
    }
    return a.name.empty() ? a.id < b.id : a.name < b.name;
}
// Both fields count, so two keys with one name but different ids are not the same. Named keys
// should therefore share one id, as MakeSkin does with 0.
bool KeySame(const ResourceKey& a, const ResourceKey& b) {
    return a.id == b.id && a.name == b.name;
}

// A 16-byte header followed by 8 bytes per entry: two entries take 32 bytes.
uint32_t DirectorySize(size_t entries) {
    return 16 + 8 * static_cast<uint32_t>(entries);
}
// A 16-bit length and then UTF-16 units without a terminator, so "ABC" takes 8 bytes. A numbered
// key needs no string.
uint32_t StringSize(const ResourceKey& key) {
    return key.name.empty() ? 0 : 2 + 2 * static_cast<uint32_t>(key.name.size());
}

// The pointers lead into the sorted resource vector, which must not be resized or reordered while
// groups are in use.
struct TypeGroup {
    ResourceKey type;
    std::vector<const ResourceEntry*> entries;
};

// Compares each entry only with the last group, so equal types must already be adjacent. Unsorted
// input would give one type several directories.
std::vector<TypeGroup> GroupByType(const std::vector<ResourceEntry>& sorted) {
    std::vector<TypeGroup> groups;
    for (const ResourceEntry& entry : sorted) {
        if (groups.empty() || !KeySame(groups.back().type, entry.type)) {
            groups.push_back({entry.type, {}});
        }
        groups.back().entries.push_back(&entry);
    }
    return groups;
}

// Where each part of the section goes; filled in the order the parts are laid out.
struct SectionLayout {
    // One per type group. All offsets count from the start of the section, not of the file or the
    // image.
    std::vector<uint32_t> typeDirectories, typeNames;
    std::vector<uint32_t> languageDirectories, dataEntries, names, data;  // one per resource, in order
    uint32_t size = 0;
};

// For one numbered type holding one resource named "A", the root is at 0, the type directory at
// 24, the language directory at 48, the data entry at 72, the name at 88 and the data at 96.
SectionLayout PlanSection(const std::vector<TypeGroup>& groups, size_t resourceCount) {
    SectionLayout plan;
    uint32_t at = DirectorySize(groups.size());  // the root directory comes first
    const auto place = [&at](std::vector<uint32_t>& offsets, uint32_t size) {
        offsets.push_back(at);
        at += size;
    };
    for (const TypeGroup& group : groups) {
        place(plan.typeDirectories, DirectorySize(group.entries.size()));
    }
    for (size_t i = 0; i < resourceCount; ++i) {
        place(plan.languageDirectories, DirectorySize(1));
    }
    for (size_t i = 0; i < resourceCount; ++i) {
        place(plan.dataEntries, 16);
    }
    // Numbered keys are placed too, with size 0, so that the index of a group or resource fits
    // every list.
    for (const TypeGroup& group : groups) {
        place(plan.typeNames, StringSize(group.type));
    }
    for (const TypeGroup& group : groups) {
        for (const ResourceEntry* entry : group.entries) {
            place(plan.names, StringSize(entry->name));
        }
    }
    // Strings can end on any even offset, so the data start is rounded up to 8, here from 92 to 96
    // in the example above.
    at = Align(at, 8);
    for (const TypeGroup& group : groups) {
        for (const ResourceEntry* entry : group.entries) {
            plan.data.push_back(at);
            at = Align(at + static_cast<uint32_t>(entry->data.size()), 8);
        }
    }
    plan.size = at;
    return plan;
}

// The two counts must match the entries written after the header, named ones first. The 12 bytes
// before them stay zero.
void PutDirectory(Writer& out, uint32_t at, uint16_t namedCount, uint16_t idCount) {
    out.U16(at + 12, namedCount);
    out.U16(at + 14, idCount);
}

// Writes one 8-byte entry and, for a named key, its string. For a numbered key stringAt is
// ignored. The caller sets the high bit of target when it leads to another directory rather than
// to a data entry.
void PutEntry(Writer& out, uint32_t directory, size_t index, const ResourceKey& key, uint32_t stringAt,
              uint32_t target) {
    const uint32_t at = directory + 16 + 8 * static_cast<uint32_t>(index);
    out.U32(at, key.name.empty() ? key.id : kHighBit | stringAt);
    out.U32(at + 4, target);
    if (key.name.empty()) {
        return;
    }
    out.U16(stringAt, static_cast<uint16_t>(key.name.size()));
    for (size_t i = 0; i < key.name.size(); ++i) {
        // Each byte becomes one UTF-16 unit. The cast to unsigned keeps a byte such as 0xE9 from
        // being sign-extended to 0xFFE9.
        out.U16(stringAt + 2 + 2 * i, static_cast<uint8_t>(key.name[i]));
    }
}

uint16_t CountNamed(const std::vector<ResourceKey>& keys) {
    const auto isNamed = [](const ResourceKey& key) { return !key.name.empty(); };
    return static_cast<uint16_t>(std::count_if(keys.begin(), keys.end(), isNamed));
}

// The resource counter is shared by reference across calls, so it runs on from one group to the
// next and matches the order in which PlanSection filled its per-resource lists.
void WriteTypeGroup(Writer& out, const TypeGroup& group, size_t typeIndex, size_t& resource,
                    const SectionLayout& plan) {
    std::vector<ResourceKey> names;
    for (const ResourceEntry* entry : group.entries) {
        names.push_back(entry->name);
    }
    const uint16_t named = CountNamed(names);
    PutDirectory(out, plan.typeDirectories[typeIndex], named, static_cast<uint16_t>(names.size() - named));
    for (size_t i = 0; i < group.entries.size(); ++i, ++resource) {
        const ResourceEntry& entry = *group.entries[i];
        PutEntry(out, plan.typeDirectories[typeIndex], i, entry.name, plan.names[resource],
                 kHighBit | plan.languageDirectories[resource]);
        PutDirectory(out, plan.languageDirectories[resource], 0, 1);
        // No high bit here: the language level is the last one and points at the data entry.
        PutEntry(out, plan.languageDirectories[resource], 0, ResourceKey{kLanguage, ""}, 0, plan.dataEntries[resource]);
        // Unlike the directory offsets, this address is relative to the image: data at section
        // offset 0x60 is recorded as 0x1060.
        out.U32(plan.dataEntries[resource], kSectionRva + plan.data[resource]);
        out.U32(plan.dataEntries[resource] + 4, static_cast<uint32_t>(entry.data.size()));
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes. The data entry still exists, with size 0.
        if (!entry.data.empty()) {
            out.Bytes(plan.data[resource], entry.data.data(), entry.data.size());
        }
    }
}

std::vector<uint8_t> BuildResourceSection(std::vector<ResourceEntry>& resources) {
    // Capitals must come before sorting, because case changes the order: '_' sorts after 'Z' but
    // before 'a'.
    for (ResourceEntry& entry : resources) {
        entry.type.name = Upper(entry.type.name);
        entry.name.name = Upper(entry.name.name);
    }
    // Sorts by type, then by name within a type. Entries with equal keys keep the order in which
    // they were given.
    std::stable_sort(resources.begin(), resources.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
        return KeyLess(a.type, b.type) || (KeySame(a.type, b.type) && KeyLess(a.name, b.name));
    });
    const std::vector<TypeGroup> groups = GroupByType(resources);
    const SectionLayout plan = PlanSection(groups, resources.size());
    std::vector<uint8_t> section(plan.size, 0);
    Writer out{section};
    std::vector<ResourceKey> types;
    types.reserve(groups.size());
    for (const TypeGroup& group : groups) {
        types.push_back(group.type);
    }
    const uint16_t named = CountNamed(types);
    PutDirectory(out, 0, named, static_cast<uint16_t>(types.size() - named));
    size_t resource = 0;
    for (size_t t = 0; t < groups.size(); ++t) {
        PutEntry(out, 0, t, groups[t].type, plan.typeNames[t], kHighBit | plan.typeDirectories[t]);
        WriteTypeGroup(out, groups[t], t, resource, plan);
    }
    return section;
}

void PutDosHeader(Writer& out) {
    out.U16(0, 0x5A4D);  // "MZ"
    out.U16(2, 0x90);    // bytes in the last page, pages, header paragraphs: as the usual linkers write them
    out.U16(4, 3);
    out.U16(8, 4);
    out.U16(12, 0xFFFF);
    out.U16(16, 0xB8);
    out.U16(24, 0x40);
    out.U32(0x3C, kPeOffset);
    out.Bytes(0x40, kDosStub, sizeof kDosStub);
    // Leaves out the terminating zero. The message ends at 0x79, just below the PE signature at
    // 0x80; a longer one would run into it.
    out.Bytes(0x40 + sizeof kDosStub, kDosMessage, sizeof kDosMessage - 1);
}

void PutCoffHeader(Writer& out) {
    out.U32(kPeOffset, 0x00004550);  // "PE\0\0"
    const uint32_t coff = kPeOffset + 4;
    out.U16(coff, 0x8664);  // x86-64
    out.U16(coff + 2, 1);   // one section
    // Readers find the section header by skipping this many bytes, so it must agree with the
    // position used in PutSectionHeader.
    out.U16(coff + 16, kOptionalHeaderSize);
    out.U16(coff + 18, 0x0002 | 0x0020 | 0x2000);  // executable image, large-address aware, DLL
}

void PutOptionalHeader(Writer& out, uint32_t headersSize, uint32_t rawSize, uint32_t sectionSize) {
    const uint32_t at = kPeOffset + 24;
    out.U16(at, 0x20B);        // PE32+
    out.U32(at + 8, rawSize);  // initialized data; no code, no entry point
    out.U64(at + 24, 0x180000000ull);
    out.U32(at + 32, kSectionAlignment);
    out.U32(at + 36, kFileAlignment);
    out.U16(at + 40, 6);  // operating system and subsystem version 6.0
    out.U16(at + 48, 6);
    // The image size in memory is counted in whole section alignments: a 96-byte section gives
    // 0x1000 + 0x1000 = 0x2000.
    out.U32(at + 56, kSectionRva + Align(sectionSize, kSectionAlignment));
    out.U32(at + 60, headersSize);
    out.U16(at + 68, 2);                // Windows GUI
    out.U16(at + 70, 0x0100 | 0x0400);  // NX compatible, no structured exception handlers
    out.U64(at + 72, 0x100000);         // stack and heap, reserved and committed
    out.U64(at + 80, 0x1000);
    out.U64(at + 88, 0x100000);
    out.U64(at + 96, 0x1000);
    out.U32(at + 108, 16);
    // Directory entries are 8 bytes each, and resources have index 2.
    out.U32(at + 112 + 2 * 8, kSectionRva);  // the resource directory
    out.U32(at + 112 + 2 * 8 + 4, sectionSize);
}

void PutSectionHeader(Writer& out, uint32_t headersSize, uint32_t rawSize, uint32_t sectionSize) {
    const uint32_t at = kPeOffset + 24 + kOptionalHeaderSize;
    out.Bytes(at, ".rsrc\0\0\0", 8);
    // The size in memory is the exact one; the size in the file, below, is padded to the file
    // alignment.
    out.U32(at + 8, sectionSize);
    out.U32(at + 12, kSectionRva);
    out.U32(at + 16, rawSize);
    out.U32(at + 20, headersSize);
    out.U32(at + 36, 0x00000040 | 0x40000000);  // initialized data, readable
}

}  // namespace

// Takes the entries by value because building the section renames and sorts them in place.
std::vector<uint8_t> BuildResourceDll(std::vector<ResourceEntry> resources) {
    const std::vector<uint8_t> section = BuildResourceSection(resources);
    const uint32_t sectionSize = static_cast<uint32_t>(section.size());
    // The headers end at 128 + 24 + 240 + 40 = 432, where 40 is the one section header, and are
    // padded to 512. The section's bytes start there in the file.
    const uint32_t headersSize = Align(kPeOffset + 24 + kOptionalHeaderSize + 40, kFileAlignment);
    const uint32_t rawSize = Align(sectionSize, kFileAlignment);
    std::vector<uint8_t> image(headersSize + rawSize, 0);
    Writer out{image};
    PutDosHeader(out);
    PutCoffHeader(out);
    PutOptionalHeader(out, headersSize, rawSize, sectionSize);
    PutSectionHeader(out, headersSize, rawSize, sectionSize);
    out.Bytes(headersSize, section.data(), section.size());
    return image;
}
