// Store notices: the store's troubles as one toast of text keys.
#include "screens/store_notices.h"

#include <string>

#include "runtime/base/key_value_store.h"
#include "services/tz_text_manager.h"
#include "ui/tz_toast_manager.h"

namespace {

constexpr float kNoticeSeconds = 6.0f;

// Each trouble of the store and the text that tells it.
const struct {
    int trouble;
    const char* textKey;
} kNotices[] = {
    {rt::KeyValueStore::TROUBLE_MOVED_ASIDE, "str_store_moved_aside"},
    {rt::KeyValueStore::TROUBLE_UNWRITABLE, "str_store_unwritable"},
    {rt::KeyValueStore::TROUBLE_DISK_FULL, "str_store_full"},
};

}  // namespace

void showStoreNotices() {
    const int troubles = rt::KeyValueStore::getInstance().takeTroubles();
    std::string text;
    for (const auto& notice : kNotices) {
        if ((troubles & notice.trouble) == 0) continue;
        if (!text.empty()) text += "\n";
        text += TzTextManager::getInstance()->getStringByName(notice.textKey);
    }
    if (!text.empty()) TzToastManager::showToast(text, kNoticeSeconds);
}
