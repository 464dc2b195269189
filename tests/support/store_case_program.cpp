// The store case programs' stand-ins for the window and the dialogs, and their report.
#include "tests/support/store_case_program.h"

#include <cstdio>

#include "platform/platform.h"

// These programs have no window: a failed save's error box is a line among the failures.
void PlatformShowError(bool, const char* text) {
    std::printf("error box: %s\n", text);
}
bool PlatformGetWindowPosition(int32_t*, int32_t*) {
    return false;
}
// The error box's focus rule comes with the shell's others, which need no dialog and no keys here.
int32_t PlatformRunDialog(DialogValues*, bool, DialogLinkHandler) {
    return kIdCancel;
}
void PlatformReleaseArrowKeys() {}

int ReportStoreConformance(const StoreConformance& result, const std::vector<std::string>& problems,
                           const char* where) {
    std::vector<std::string> failures = result.failures;
    failures.insert(failures.end(), problems.begin(), problems.end());
    for (const std::string& failure : failures) {
        std::printf("FAILED %s\n", failure.c_str());
    }
    std::printf("%d store cases run on %s, %d failures\n", result.casesRun, where, static_cast<int>(failures.size()));
    return failures.empty() ? 0 : 1;
}
