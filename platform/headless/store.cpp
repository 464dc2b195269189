// Headless settings store: values in memory, seeded and inspected by the test, written whole at commit.
#include <cstring>
#include <map>

#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace {

using Values = std::map<std::string, StoredData>;

struct StoreState {
    bool exists = false;
    Values values;
    bool writing = false;
    Values pending;
    std::vector<std::string> writeOrder;
    bool failCommit = false;
    int commitCount = 0;
};
StoreState state;

}  // namespace

void ResetHeadlessStore() {
    state = StoreState();
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessSeedStore(const std::string& name, StoreType type, const std::vector<unsigned char>& bytes) {
    state.exists = true;
    state.values[name] = {type, bytes};
}

void HeadlessSeedNumber(const std::string& name, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    HeadlessSeedStore(name, StoreType::Number,
                      {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                       static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)});
}

void HeadlessSeedText(const std::string& name, const std::string& text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    HeadlessSeedStore(name, StoreType::Text, bytes);
}

void HeadlessRemoveStore() {
    state.exists = false;
    state.values.clear();
}

void HeadlessFailStoreCommit(bool fail) {
    state.failCommit = fail;
}
bool HeadlessStoreExists() {
    return state.exists;
}

std::optional<StoredData> HeadlessStoredValue(const std::string& name) {
    const auto found = state.values.find(name);
    if (found == state.values.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<int32_t> HeadlessStoredNumber(const std::string& name) {
    const std::optional<StoredData> value = HeadlessStoredValue(name);
    if (!value || value->type != StoreType::Number || value->bytes.size() != 4) {
        return std::nullopt;
    }
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | value->bytes[i];
    }
    return static_cast<int32_t>(bits);
}

std::optional<std::string> HeadlessStoredText(const std::string& name) {
    const std::optional<StoredData> value = HeadlessStoredValue(name);
    if (!value || value->type != StoreType::Text) {
        return std::nullopt;
    }
    const std::string bytes(value->bytes.begin(), value->bytes.end());
    return bytes.substr(0, bytes.find('\0'));
}

size_t HeadlessStoredValueCount() {
    return state.values.size();
}
const std::vector<std::string>& HeadlessLastWriteOrder() {
    return state.writeOrder;
}
int HeadlessCommitCount() {
    return state.commitCount;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

bool PlatformOpenStoreForReading() {
    return state.exists;
}

// Like the registry, the stored type is not examined: the data is handed over byte for byte.
int32_t PlatformReadStoreValue(const char* name, StoreType, void* data, int32_t size) {
    const auto found = state.values.find(name);
    if (found == state.values.end()) {
        return -1;
    }
    const std::vector<unsigned char>& bytes = found->second.bytes;
    if (bytes.size() > static_cast<size_t>(size)) {
        return -1;
    }
    if (!bytes.empty()) {
        std::memcpy(data, bytes.data(), bytes.size());
    }
    return static_cast<int32_t>(bytes.size());
}

void PlatformCloseStore() {}

bool PlatformBeginStoreWrite() {
    state.writing = true;
    state.pending.clear();
    state.writeOrder.clear();
    return true;
}

void PlatformWriteStoreValue(const char* name, StoreType type, const void* data, int32_t size) {
    if (!state.writing) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    state.pending[name] = {type, std::vector<unsigned char>(bytes, bytes + size)};
    state.writeOrder.emplace_back(name);
}

// The new store replaces the old one whole, or not at all.
bool PlatformCommitStoreWrite() {
    state.writing = false;
    ++state.commitCount;
    if (state.failCommit) {
        return false;
    }
    state.values = state.pending;
    state.exists = true;
    return true;
}
