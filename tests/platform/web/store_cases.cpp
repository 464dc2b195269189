// Runs the store cases every backend runs on the browser's store, through the shell's load and save, seeding the
// JSON object store.js reads from a stand-in local storage. Prints each failure; exit code 1 when there was one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/cp1251.h"
#include "platform/platform.h"
#include "tests/support/store_case_program.h"
#include "tests/support/store_conformance.h"

extern "C" {
void store_stand_in_remove();
void store_stand_in_begin();
void store_stand_in_number(const char* name, int32_t number);
void store_stand_in_text(const char* name, const char* utf8);
void store_stand_in_end();
void store_stand_in_damage();
void store_stand_in_fail(int fail);
}

namespace {

class BrowserSeeder : public StoreSeeder {
public:
    void RemoveStore() override { store_stand_in_remove(); }

    void Seed(const std::vector<SeededValue>& values) override {
        store_stand_in_begin();
        for (const SeededValue& value : values) {
            if (value.form == SeededValue::Form::Number) {
                store_stand_in_number(value.name.c_str(), value.number);
            } else if (value.form == SeededValue::Form::Text) {
                // Seeded texts are the game's Windows-1251 bytes, and the page keeps texts in UTF-8.
                store_stand_in_text(value.name.c_str(), cp1251::ToUtf8(value.bytes.c_str()).c_str());
            } else {
                problems.push_back(value.name + ": the browser's store holds only numbers and texts");
            }
        }
        store_stand_in_end();
    }

    void DamageStore() override { store_stand_in_damage(); }
    void FailSaves(bool fail) override { store_stand_in_fail(fail ? 1 : 0); }

    std::vector<std::string> problems;
};

}  // namespace

int main() {
    BrowserSeeder seeder;
    return ReportStoreConformance(RunStoreConformance(StoreBackend::Browser, seeder), seeder.problems,
                                  "the browser's store");
}
