// Runs the store cases every backend runs on the registry store, through the shell's load and save, seeding the
// game's key under HKEY_CURRENT_USER with values of the registry's own types. Prints each failure; exit code 1
// when there was one.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/store_case_program.h"
#include "tests/support/store_conformance.h"

namespace {

constexpr char kVendorKey[] = "Software\\Kestrova";
constexpr char kStoreKey[] = "Software\\Kestrova\\Tavrik";

class RegistrySeeder : public StoreSeeder {
public:
    void RemoveStore() override { RegDeleteTreeA(HKEY_CURRENT_USER, kVendorKey); }

    void Seed(const std::vector<SeededValue>& values) override {
        seeded = values;
        WriteStore(REG_OPTION_NON_VOLATILE);
    }

    void DamageStore() override { problems.emplace_back("the registry has no damaged store to seed"); }

    // No lasting key can be made under a volatile one, so the save's new key cannot be created.
    void FailSaves(bool fail) override {
        RemoveStore();
        WriteStore(fail ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE);
    }

    std::vector<std::string> problems;

private:
    void WriteStore(DWORD lasting) {
        HKEY vendor = nullptr;
        HKEY store = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kVendorKey, 0, nullptr, lasting, KEY_WRITE, nullptr, &vendor, nullptr) !=
                ERROR_SUCCESS ||
            RegCreateKeyExA(vendor, "Tavrik", 0, nullptr, lasting, KEY_WRITE, nullptr, &store, nullptr) !=
                ERROR_SUCCESS) {
            problems.emplace_back(std::string(kStoreKey) + " could not be created");
        } else {
            for (const SeededValue& value : seeded) {
                WriteValue(store, value);
            }
        }
        RegCloseKey(store);
        RegCloseKey(vendor);
    }

    void WriteValue(HKEY store, const SeededValue& value) {
        DWORD type = value.registryType;
        std::vector<BYTE> data(value.bytes.begin(), value.bytes.end());
        if (value.form == SeededValue::Form::Number) {
            type = REG_DWORD;
            const auto number = static_cast<DWORD>(value.number);
            data.assign(reinterpret_cast<const BYTE*>(&number), reinterpret_cast<const BYTE*>(&number + 1));
        } else if (value.form == SeededValue::Form::Text) {
            type = REG_SZ;
            const std::wstring wide = Wide1251(value.bytes);
            const auto* bytes = reinterpret_cast<const BYTE*>(wide.c_str());
            data.assign(bytes, bytes + (wide.size() + 1) * sizeof(wchar_t));
        } else if (value.form != SeededValue::Form::RegistryData) {
            problems.push_back(value.name + ": the registry has no key-file values");
            return;
        }
        const auto size = static_cast<DWORD>(data.size());
        // The system adds a NUL to string data that a NUL happens to follow; none follows these.
        data.insert(data.end(), {'*', '*'});
        const std::wstring name(value.name.begin(), value.name.end());
        if (RegSetValueExW(store, name.c_str(), 0, type, data.data(), size) != ERROR_SUCCESS) {
            problems.push_back(value.name + " could not be set");
        }
    }

    // Seeded texts are the game's Windows-1251 bytes, and the registry keeps texts as UTF-16.
    static std::wstring Wide1251(const std::string& text) {
        std::wstring wide(text.size(), L'\0');
        const int length = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                               static_cast<int>(wide.size()));
        wide.resize(static_cast<size_t>(length > 0 ? length : 0));
        return wide;
    }

    std::vector<SeededValue> seeded;
};

}  // namespace

int main() {
    RegistrySeeder seeder;
    return ReportStoreConformance(RunStoreConformance(StoreBackend::Registry, seeder), seeder.problems, "the registry");
}
