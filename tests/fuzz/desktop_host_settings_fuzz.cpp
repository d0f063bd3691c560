// Fuzzes the desktop host's settings file: any text reads, and reading is the same from the file.
#include <cstdint>
#include <string>

#include "apps/desktop/desktop_host_settings.h"
#include "fuzz_folder.h"

namespace {

// A setting left out of this comparison could differ between the two readings without stopping the
// run.
bool same(const DesktopHostSettings& a, const DesktopHostSettings& b) {
    return a.showSplash == b.showSplash && a.showAboutButton == b.showAboutButton &&
           a.showNoticeButton == b.showNoticeButton && a.showRateButton == b.showRateButton &&
           a.showMoreGamesButton == b.showMoreGamesButton && a.ageText == b.ageText &&
           a.title == b.title && a.hasNotch == b.hasNotch && a.canHoldBanner == b.canHoldBanner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set up on the first input only, with logging silenced before any parsing; later inputs reuse
    // the same path.
    static const std::string file = [] {
        fuzz::silenceLog();
        return fuzz::scratchFolder() + DesktopHostSettings::kFileName;
    }();
    const DesktopHostSettings parsed =
        DesktopHostSettings::parse(std::string(reinterpret_cast<const char*>(data), size));
    // Truncates the file, so a short input keeps no tail of a longer one before it.
    fuzz::writeFile(file, data, size);
    // A mismatch aborts, which the fuzzer records as a crash.
    fuzz::require(same(parsed, DesktopHostSettings::load(file)));
    return 0;
}
