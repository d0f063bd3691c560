// The desktop host's own texts, by UI language: the bodies of its stand-in pages and its ads.
#pragma once

#include <string>

struct HostPageTexts {
    const char* language;
    const char* about;
    const char* notice;
    const char* rate;
    const char* moreGames;
    const char* banner;
    const char* interstitial;
    // Holds one %d: the seconds until the reward.
    const char* rewarded;

    // The texts of the language (a two-letter code); English for any other.
    static const HostPageTexts& forLanguage(const std::string& language);
};
