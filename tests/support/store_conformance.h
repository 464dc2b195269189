// The store cases every backend runs through the shell's load and save: one table for every system, naming each
// system's result where it differs by design. Each backend's test side seeds its own store in its own forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class StoreBackend { Headless, KeyFile, Registry, Browser };

// One value as a test puts it into a store.
struct SeededValue {
    enum class Form {
        Number,  // the system's own number: a headless number, a decimal key, a REG_DWORD, a JSON number
        Text,    // the system's own text, given in Windows-1251: headless, UTF-8 in the key file, REG_SZ, a JSON string
        RegistryData,  // exactly `bytes` with the registry type `registryType`; only the registry has this
        KeyFileValue,  // exactly `bytes` after "name="; only the key file has this
    };
    Form form;
    std::string name;
    int32_t number;
    std::string bytes;
    uint32_t registryType;
};

// What a backend's test side does to its store.
class StoreSeeder {
public:
    virtual ~StoreSeeder() = default;
    // No store at all, as on a first run.
    virtual void RemoveStore() = 0;
    // A store holding exactly these values.
    virtual void Seed(const std::vector<SeededValue>& values) = 0;
    // A store that exists but cannot be read as a whole.
    virtual void DamageStore() = 0;
    // With true, saves fail from now on and the values seeded last stay as they are; with false, they succeed.
    virtual void FailSaves(bool fail) = 0;
};

struct StoreConformance {
    int casesRun;
    std::vector<std::string> failures;  // one line each, naming the case
};

// Runs every case of the table that `backend` has.
StoreConformance RunStoreConformance(StoreBackend backend, StoreSeeder& seeder);
