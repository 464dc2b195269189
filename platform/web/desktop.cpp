// Services of the desktop, as a page has them: the error box as an HTML dialog, links in a new tab.
#include <string>

#include "platform/common/cp1251.h"
#include "platform/web/backend.h"

void PlatformShowError(bool, const char* text) {
    tavrik_page_show_error(cp1251::ToUtf8(text).c_str());
    ReportFocusAfterModal();
}

void PlatformOpenLink(const char* target) {
    tavrik_page_open_link(cp1251::ToUtf8(target).c_str());
}
