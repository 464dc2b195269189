// Headless settings store: typed values in memory, seeded and inspected by the test, written whole at commit.
#include <cstring>
#include <map>
#include <variant>

#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace {

using Value = std::variant<int32_t, std::string>;  // a number or a Windows-1251 text
using Values = std::map<std::string, Value>;

// The test seeds and inspects `values`, the committed store. A save collects in `pending` and
// reaches `values` only through a successful commit, so a read in the middle of a save still finds
// the old values.
struct StoreState {
    bool exists = false;
    bool damaged = false;
    Values values;
    bool writing = false;
    Values pending;
    // Names in the order they were written, repeats included; kept after the commit until the next
    // save begins.
    std::vector<std::string> writeOrder;
    bool failCommit = false;
    int commitCount = 0;
};
StoreState state;

// Null when the name is missing and also when it holds the other type, since std::get_if checks
// the type: a number asked for as text counts as absent. The pointer leads into the map and lasts
// only while that entry does.
template <typename T>
const T* Find(const Values& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <typename T>
void Seed(const std::string& name, const T& value) {
    state.exists = true;
    state.values[name] = value;
}

// Outside a begun save the value is dropped. A name written twice keeps its last value in
// `pending` but appears twice in `writeOrder`.
template <typename T>
void Write(const char* name, const T& value) {
    if (state.writing) {
        state.pending[name] = value;
        state.writeOrder.emplace_back(name);
    }
}

}  // namespace

void ResetHeadlessStore() {
    state = StoreState();
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessSeedNumber(const std::string& name, int32_t value) {
    Seed(name, value);
}

void HeadlessSeedText(const std::string& name, const std::string& text) {
    Seed(name, text);
}

void HeadlessDamageStore() {
    state.exists = true;
    state.damaged = true;
    state.values.clear();
}

void HeadlessRemoveStore() {
    state.exists = false;
    state.damaged = false;
    state.values.clear();
}

void HeadlessFailStoreCommit(bool fail) {
    state.failCommit = fail;
}
bool HeadlessStoreExists() {
    return state.exists;
}

std::optional<int32_t> HeadlessStoredNumber(const std::string& name) {
    const int32_t* number = Find<int32_t>(state.values, name);
    return number != nullptr ? std::optional<int32_t>(*number) : std::nullopt;
}

std::optional<std::string> HeadlessStoredText(const std::string& name) {
    const std::string* text = Find<std::string>(state.values, name);
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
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
    // A damaged store looks the same to the caller as one that was never made.
    return state.exists && !state.damaged;
}

bool PlatformReadStoreNumber(const char* name, int32_t* number) {
    const int32_t* stored = Find<int32_t>(state.values, name);
    if (stored == nullptr) {
        return false;
    }
    *number = *stored;
    return true;
}

bool PlatformReadStoreText(const char* name, std::string* stored) {
    const std::string* text = Find<std::string>(state.values, name);
    if (text == nullptr) {
        return false;
    }
    // The extra byte carries the NUL along, as platform.h promises for stores that keep texts
    // whole: "abc" comes back as 4 bytes.
    stored->assign(text->c_str(), std::strlen(text->c_str()) + 1);
    return true;
}

void PlatformCloseStore() {}

bool PlatformBeginStoreWrite() {
    state.writing = true;
    // A failed commit leaves its values in `pending`; without this they would slip into the next
    // save.
    state.pending.clear();
    state.writeOrder.clear();
    return true;
}

void PlatformWriteStoreNumber(const char* name, int32_t number) {
    Write(name, number);
}

void PlatformWriteStoreText(const char* name, const char* text) {
    Write(name, std::string(text));
}

// The new store replaces the old one whole, or not at all.
bool PlatformCommitStoreWrite() {
    state.writing = false;
    // Failed commits count too.
    ++state.commitCount;
    if (state.failCommit) {
        return false;
    }
    // Replaces rather than merges: if the store held two names and this save wrote one, the other
    // is gone.
    state.values = state.pending;
    state.exists = true;
    state.damaged = false;
    return true;
}

const char* PlatformStoreFailureReason() {
    return nullptr;
}
