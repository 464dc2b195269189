// The headless store runs the store cases every backend runs, in its typed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/store_conformance.h"

namespace {

// Turns the shared cases' seeded values into calls on the headless store, which takes numbers and
// texts directly. RunStoreConformance drives the seeder and hands back its failures as strings,
// which the test reports one by one.
class HeadlessSeeder : public StoreSeeder {
public:
    void RemoveStore() override { HeadlessRemoveStore(); }

    void Seed(const std::vector<SeededValue>& values) override {
        for (const SeededValue& value : values) {
            if (value.form == SeededValue::Form::Number) {
                HeadlessSeedNumber(value.name, value.number);
            } else if (value.form == SeededValue::Form::Text) {
                // The bytes go in as seeded, with no conversion to UTF-8.
                HeadlessSeedText(value.name, value.bytes);
            } else {
                // ADD_FAILURE does not return, so the values after this one are still seeded.
                ADD_FAILURE() << value.name << ": the headless store holds only numbers and texts";
            }
        }
    }

    void DamageStore() override { HeadlessDamageStore(); }
    void FailSaves(bool fail) override { HeadlessFailStoreCommit(fail); }
};

TEST(HeadlessStore, RunsTheStoreCasesOfEveryBackend) {
    HeadlessReset();
    HeadlessSeeder seeder;
    const StoreConformance result = RunStoreConformance(StoreBackend::Headless, seeder);
    for (const std::string& failure : result.failures) {
        ADD_FAILURE() << failure;
    }
    // Puts the number of cases run in the test's XML report.
    RecordProperty("cases", result.casesRun);
}

}  // namespace
