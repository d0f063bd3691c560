// The desktop host's answers to the game's questions, read from a small settings file.
#pragma once

#include <string>

// The file has one "key = value" a line; "#" starts a comment line. Keys and their defaults:
//   splash = on in Chinese,  show the splash screen (a Chinese health notice) first
//            off otherwise
//   about_button = on        the main menu's about button
//   notice_button = on       the main menu's notice button
//   rate_button = off        the main menu's rate button
//   more_games_button = off  the main menu's more-games button
//   age_text =               the splash screen's age-rating text (empty: the screen's own)
//   title =                  the main menu's title (empty: the game's own)
//   notch = off              the screen has a notch, so the top bar moves down
//   banner_room = off        room is left for a banner below the board
// Booleans read on/off, true/false, yes/no or 1/0.
struct DesktopHostSettings {
    static constexpr const char* kFileName = "desktop_host.conf";

    bool showSplash = true;
    bool showAboutButton = true;
    bool showNoticeButton = true;
    bool showRateButton = false;
    bool showMoreGamesButton = false;
    std::string ageText;
    std::string title;
    bool hasNotch = false;
    bool canHoldBanner = false;

    // The defaults in a UI language (a two-letter code): the splash only in Chinese, the one
    // language its notice is written in.
    static DesktopHostSettings defaultsFor(const std::string& language);
    // The settings of the file over `defaults`; the defaults when it is missing. Lines that
    // cannot be read are logged and leave their setting at its default.
    static DesktopHostSettings load(const std::string& path, const DesktopHostSettings& defaults);
    static DesktopHostSettings parse(const std::string& text, const DesktopHostSettings& defaults);
    // The same over the members' own defaults (the splash on).
    static DesktopHostSettings load(const std::string& path);
    static DesktopHostSettings parse(const std::string& text);
    // The file in the game's writable folder.
    static std::string defaultPath();
};
