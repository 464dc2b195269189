// Headless links: recorded for the test instead of opened.
#include <string>
#include <vector>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {
std::vector<std::string> openedLinks;
}  // namespace

void ResetHeadlessDesktop() {
    openedLinks.clear();
}

const std::vector<std::string>& HeadlessOpenedLinks() {
    return openedLinks;
}

void PlatformOpenLink(const char* target) {
    openedLinks.emplace_back(target);
}
