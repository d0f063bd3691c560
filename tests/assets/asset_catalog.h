// What the game asks the assets folder for, by name, and small readers for the staged files.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "runtime/base/file_utils.h"
#include "runtime/base/value.h"

namespace assets_test {

// Each word is the middle part of two frame names, piece_red_king.png and piece_black_king.png for
// the first, so a word added here makes allFrames ask for two more frames. The spelling has to
// match the frame names exactly. Being inline, these lists can sit in a header that several test
// sources include without clashing at link time.
inline const std::vector<std::string> kPieceWords = {"king", "advisor", "bishop", "knight",
                                                     "rook", "cannon",  "pawn"};

// Sprite frames the board, the screens, the panels and the factories name, besides the piece
// characters (built from kPieceWords) and the sandglass frames.
inline const std::vector<std::string> kFrames = {"bg_piece_red.png",
                                                 "bg_piece_black.png",
                                                 "piece_selected_red.png",
                                                 "piece_selected_black.png",
                                                 "icon_circle.png",
                                                 "icon_pos.png",
                                                 "pos_mark.png",
                                                 "bg_lnk_0.png",
                                                 "bg_lnk_1.png",
                                                 "btn_big_nor.png",
                                                 "btn_big_dow.png",
                                                 "btn_small_nor.png",
                                                 "btn_small_dow.png",
                                                 "btn_small_dis.png",
                                                 "btn_mid_nor.png",
                                                 "btn_mid_dow.png",
                                                 "btn_mid_dis.png",
                                                 "btn_prompt_nor.png",
                                                 "btn_prompt_dow.png",
                                                 "btn_close_nor.png",
                                                 "btn_close_dow.png",
                                                 "btn_puzzle_nor.png",
                                                 "btn_puzzle_dow.png",
                                                 "btn_game_nor.png",
                                                 "btn_game_dow.png",
                                                 "btn_game_dis.png",
                                                 "bg_icon_nor.png",
                                                 "bg_icon_dow.png",
                                                 "icon_rank_nor.png",
                                                 "icon_rank_down.png",
                                                 "icon_more_game_nor.png",
                                                 "icon_more_game_down.png",
                                                 "icon_rate_nor.png",
                                                 "icon_rate_down.png",
                                                 "icon_about_nor.png",
                                                 "icon_about_down.png",
                                                 "icon_notice_nor.png",
                                                 "icon_notice_dow.png",
                                                 "icon_sound_on_nor.png",
                                                 "icon_sound_on_down.png",
                                                 "icon_sound_off_nor.png",
                                                 "icon_sound_off_down.png",
                                                 "icon_reset.png",
                                                 "icon_hints.png",
                                                 "icon_undo.png",
                                                 "icon_exchange.png",
                                                 "icon_back.png",
                                                 "icon_settings.png",
                                                 "bg_box.png",
                                                 "bg_prompt.png",
                                                 "dot.png",
                                                 "switch_bg.png",
                                                 "switch_point.png",
                                                 "radiobtn_selected.png",
                                                 "radiobtn_unselected.png"};

// Gives the fixed names first, then the 14 piece characters (two looks of seven words), then the
// sandglass frames. Nothing removes duplicates, so a name written in kFrames that the loops also
// build would come out twice.
inline std::vector<std::string> allFrames() {
    // A copy, since the shared list is const and must read the same for every caller.
    std::vector<std::string> names = kFrames;
    for (const char* look : {"red", "black"}) {
        for (const std::string& word : kPieceWords) {
            names.push_back(std::string("piece_") + look + "_" + word + ".png");
        }
    }
    // The upper bound is left out: sandglass_0.png to sandglass_4.png.
    for (int i = 0; i < 5; ++i) names.push_back("sandglass_" + std::to_string(i) + ".png");
    return names;
}

// Pictures loaded from their own files.
inline const std::vector<std::string> kPictures = {
    "res/chessboard.png", "res/bg_menu.png",    "res/bg_game.png", "res/bg_pause.png",
    "res/bg_puzzle.png",  "res/bg_setting.png", "res/game_age.png"};

// The extension is part of the name, and both .mp3 and .wav occur, so it cannot be added by a
// rule.
inline const std::vector<std::string> kSounds = {
    "sound/bg.mp3",       "sound/button.wav",   "sound/select.wav",   "sound/go.wav",
    "sound/chi.mp3",      "sound/jiangjun.mp3", "sound/juesha.mp3",   "sound/illegal.mp3",
    "sound/undo.mp3",     "sound/tishi.mp3",    "sound/game_win.mp3", "sound/game_loss.mp3",
    "sound/game_draw.mp3"};

inline const std::vector<std::string> kLanguages = {"zh", "en", "fr", "it", "de", "ru", "ko", "ja"};

inline std::vector<std::string> allTextKeys() {
    std::vector<std::string> keys = {"str_title",
                                     "str_home",
                                     "str_notice",
                                     "str_rate",
                                     "str_more",
                                     "str_about",
                                     "str_leaderboard",
                                     "str_single_mode",
                                     "str_double_mode",
                                     "str_challenge_mode",
                                     "str_continue",
                                     "str_continue_game",
                                     "str_renew",
                                     "str_ok",
                                     "str_cancel",
                                     "str_restart",
                                     "str_replay",
                                     "str_undo",
                                     "str_hints",
                                     "str_give_first",
                                     "str_reward_hint",
                                     "str_reward_undo",
                                     "str_waiting",
                                     "str_pvp_title",
                                     "str_side_red",
                                     "str_side_black",
                                     "str_red_chess",
                                     "str_black_chess",
                                     "str_red_win",
                                     "str_black_win",
                                     "str_win",
                                     "str_lost",
                                     "str_draw",
                                     "str_red_repeat",
                                     "str_black_repeat",
                                     "str_win_repeat",
                                     "str_lost_repeat",
                                     "str_draw_repeat",
                                     "str_check",
                                     "str_kill",
                                     "str_eat",
                                     "str_move_check",
                                     "str_illeagal",
                                     "str_sound_on",
                                     "str_sound_off",
                                     "str_setting_title",
                                     "str_setting_general",
                                     "str_setting_difficulty",
                                     "str_setting_color",
                                     "str_general_sound",
                                     "str_general_tips"};
    // The upper bound counts here, unlike the sandglass loop: six keys, str_difficulty_0 to
    // str_difficulty_5.
    for (int level = 0; level <= 5; ++level)
        keys.push_back("str_difficulty_" + std::to_string(level));
    return keys;
}

// The environment is read at each call. With the variable unset, getenv gives null, which
// std::string must not be built from, and the relative folder "assets" is used, so the working
// directory then matters.
inline std::string assetsRoot() {
    const char* root = std::getenv("DEDOVID_ASSETS");
    return root ? std::string(root) : std::string("assets");
}

// The name is relative to the assets folder and has no leading slash, as in the lists above:
// "res/bg_game.png" becomes "assets/res/bg_game.png" under the default root.
inline std::string assetPath(const std::string& name) {
    return assetsRoot() + "/" + name;
}

// Takes a path as it stands, not an asset name. Binary mode keeps line ends and other bytes
// unchanged, which pngSize relies on. A file that cannot be opened gives an empty string, the same
// as an empty file.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes a name inside the assets folder and adds the root itself, so a path that went through
// assetPath already must not be passed.
inline rt::ValueMap readPlist(const std::string& name) {
    return rt::FileUtils::getInstance().getValueMapFromFile(assetPath(name));
}

// Width and height from a PNG header; {0, 0} when the bytes are no PNG.
struct PixelSize {
    // The zeros are what the empty braces in pngSize return for bytes it refuses.
    int width = 0;
    int height = 0;
};

// Looks at the first 24 bytes only: the 8-byte signature, a 4-byte chunk length, the type IHDR at
// 12, the width at 16 and the height at 20. The picture data is not decoded, so a size here does
// not prove that the rest of the file is sound; loadPicture does the decoding.
inline PixelSize pngSize(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // The length test has to come first: compare throws when its start lies past the end, and be32
    // reads up to byte 23 with no check of its own.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    // PNG stores numbers with the high byte first. The casts to uint8_t stop a byte of 0x80 or
    // more from turning negative where char is signed: 00 00 02 EE gives 2 * 256 + 238 = 750.
    auto be32 = [&](size_t at) {
        return int((uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
                   (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// A decoded picture in RGBA bytes, rows from the top.
struct Picture {
    // Both sizes stay 0 and rgba stays empty when loading failed. Otherwise rgba holds exactly
    // width * height * 4 bytes, with no padding between rows.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Points at the four bytes R, G, B, A of one pixel; in a picture 750 wide, (2, 1) starts at
    // byte (750 + 2) * 4 = 3008. The coordinates are not checked, so the caller keeps them inside
    // the picture, and the pointer lasts only until rgba is resized or destroyed.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    // The weights add up to 1000, so the result stays within 0 to 255: white gives 255, pure red
    // 76. Alpha is ignored, so a fully transparent pixel still counts by its stored colour.
    int luminance(int x, int y) const {
        const uint8_t* p = at(x, y);
        return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
    }
};

// A file that cannot be read or converted gives an empty Picture and no error, so callers check
// the width before they call at().
inline Picture loadPicture(const std::string& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return picture;
    // Files may decode to a palette or to RGB without alpha. RGBA32 names the byte order in
    // memory, whatever the machine's endianness, which is what at() and luminance() index by.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a surface of its own, so the first one is released here whether or not
    // it succeeded.
    SDL_FreeSurface(loaded);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.rgba.resize(size_t(surface->w) * surface->h * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4; one block copy
    // would carry that padding into rgba and shift the later rows.
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
        std::copy(row, row + size_t(surface->w) * 4,
                  picture.rgba.begin() + size_t(y) * surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return picture;
}

// Code points of a UTF-8 text; an invalid sequence gives 0xFFFD so that it fails any coverage.
inline std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    // No step in the loop header: the body moves on by the length of the sequence, or by one byte
    // after an invalid one.
    for (size_t i = 0; i < text.size();) {
        const auto lead = uint8_t(text[i]);
        // The top bits of the first byte tell the length: 110 (6) starts two bytes, 1110 (14)
        // three, 11110 (30) four. A continuation byte, 10xxxxxx, met in first place matches none
        // of these and gets 0.
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        // Also catches a sequence cut off by the end of the text, before the loop below could read
        // past it. Only one byte is skipped, so reading picks up at the next valid start: E2 82 at
        // the end gives 0xFFFD twice.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the first byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. A single byte is taken whole, since 0x7F >> 1 would drop one of
        // its bits.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        // Each further byte adds six bits. For D0 96 the first byte leaves 0x10, which shifted is
        // 0x400, and 0x16 joins it to make U+0416.
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (uint8_t(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// The first group of every match of pattern in the game's own sources (.cpp and .h files of the
// folders below). Tests run from the source tree, so the folders are relative.
inline std::set<std::string> matchesInSources(const std::regex& pattern) {
    // A set, so a name used in many places is returned once, in sorted order.
    std::set<std::string> found;
    for (const char* folder : {"board", "screens", "ui", "services", "platform", "apps"}) {
        // With an error code the iterator does not throw on a folder that is missing: it sets the
        // error and the loop is skipped. Run from another directory, the function therefore
        // returns an empty set, not a failure.
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folder, error), end;
        // increment(error) is used because ++ would throw. A failure part way ends this folder's
        // walk and keeps what was found so far; the next folder starts with a fresh error code.
        for (; !error && it != end; it.increment(error)) {
            const std::string extension = it->path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            // Has to be a named variable that outlives the loop below: the regex iterator and its
            // matches point into this text, not into a copy.
            const std::string text = readFile(it->path().string());
            // The pattern needs at least one group. Without one, or when the group took no part in
            // a match, [1] is an empty text and that goes into the set. With "(str_\w+)", quotes
            // included, a source holding "str_ok" adds str_ok without the quotes.
            for (std::sregex_iterator m(text.begin(), text.end(), pattern), none; m != none; ++m) {
                found.insert((*m)[1].str());
            }
        }
    }
    return found;
}

}  // namespace assets_test
