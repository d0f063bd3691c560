// PGN writer and reader for xiangqi games.
#include "engine/pgn.h"

#include <cctype>
#include <memory>
#include <new>

#include "engine/board_text.h"
#include "engine/move_notation.h"
#include "engine/position.h"
#include "engine/types.h"

namespace dedovid {

namespace {

constexpr const char* kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};
// Lines of move text are kept below this many characters, as PGN asks.
constexpr std::size_t kLineLength = 80;

// Escapes quotes and backslashes so that readTag gets the same value back, except that line breaks
// return as spaces.
std::string quoted(const std::string& value) {
    std::string text = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        // A line break would end the tag.
        text += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return text + "\"";
}

// Turns "h2e2" into "H2-E2". The casts to unsigned char are needed because toupper is undefined
// for a negative char.
std::string canonicalMove(int move) {
    std::string name = iccsMove(move);
    std::string text;
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    text += name[1];
    text += '-';
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(name[2])));
    text += name[3];
    return text;
}

bool isResult(const std::string& token) {
    for (const char* result : kResults)
        if (token == result) return true;
    return false;
}

// Sets up FEN (or the standard start when empty) on a position; false with a reason on fault.
bool setUp(const std::string& fen, Position& position, std::string& error) {
    if (fen.empty()) {
        position.placeStart();
        position.restartStack();
        return true;
    }
    const std::size_t space = fen.find(' ');
    unsigned char cells[BOARD_CELLS];
    // Without a space the whole string is the board, since substr up to npos takes everything.
    if (!readBoardText(fen.substr(0, space), BoardTextDialect::Fen, cells, error)) return false;
    std::string side = "w";
    if (space != std::string::npos) {
        const std::size_t end = fen.find(' ', space + 1);
        // Takes just the second field: in "BOARD b - - 0 1" the spaces are at 5 and 7, so one
        // character is read. Later fields are ignored, and a FEN with no second field means red to
        // move.
        side = fen.substr(space + 1, end == std::string::npos ? end : end - space - 1);
    }
    if (side != "w" && side != "r" && side != "b") {
        error = "FEN side to move is not w or b";
        return false;
    }
    // The position is changed only after both fields have passed, so a faulty FEN leaves it as it
    // was.
    position.placeCells(cells);
    position.restartStack();
    // placeCells leaves red to move, so only black needs a change.
    if (side == "b") position.changeSide();
    return true;
}

// Reads one tag pair "[Name "Value"]" at text[at] ('['); false when it is not one.
bool readTag(const std::string& text, std::size_t& at, std::string& name, std::string& value) {
    std::size_t i = at + 1;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
        ++i;
    name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (name.empty() || i >= text.size() || text[i] != '"') return false;
    value.clear();
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        // A backslash makes the next character literal, so an escaped quote does not end the
        // value.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        value += text[i];
    }
    if (i >= text.size()) return false;
    for (++i; i < text.size() && std::isspace(static_cast<unsigned char>(text[i])); ++i) {
    }
    if (i >= text.size() || text[i] != ']') return false;
    at = i + 1;
    return true;
}

}  // namespace

// With duplicate tags the first one wins. After readPgn the FEN and the result are found in their
// own fields, not here.
std::string PgnGame::tag(const std::string& name) const {
    for (const auto& pair : tags)
        if (pair.first == name) return pair.second;
    return std::string();
}

std::string writePgn(const PgnGame& game) {
    std::string text = "[Game \"Chinese Chess\"]\n";
    for (const auto& pair : game.tags) text += "[" + pair.first + " " + quoted(pair.second) + "]\n";
    text += "[Result " + quoted(game.result) + "]\n";
    if (!game.fen.empty()) text += "[FEN " + quoted(game.fen) + "]\n";
    text += "[Format \"ICCS\"]\n\n";

    // The side field of the FEN decides the numbering; with an empty FEN red moves first.
    const bool blackFirst = game.fen.find(" b") != std::string::npos;
    std::string line;
    const auto put = [&](const std::string& word) {
        // The 1 is the space before the word. A line of 73 characters takes a 5-character move and
        // ends at 79; a line of 74 would reach 80, so it is flushed first.
        if (!line.empty() && line.size() + 1 + word.size() >= kLineLength) {
            text += line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    };
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
        // Counts plies as if red had begun. When black moves first, ply 0 counts as 1 and gets "1.
        // ...", and ply 1 counts as 2, red's turn, and gets "2.".
        const std::size_t counted = ply + (blackFirst ? 1 : 0);
        const std::string number = std::to_string(counted / 2 + 1) + ".";
        if (counted % 2 == 0) {
            put(number);
        } else if (ply == 0) {
            // Put as one word, so a line break cannot part the number from its dots.
            put(number + " ...");
        }
        put(canonicalMove(game.moves[ply]));
    }
    put(game.result);
    // The last line is still in `line`, because put flushes a line only when the next word does
    // not fit.
    return text + line + "\n";
}

bool readPgn(const std::string& text, PgnGame& game, std::string& error) {
    std::size_t at = 0;
    return readPgn(text, at, game, error);
}

// Parses into a local game and a local index; `game` and `start` are assigned only at the end, so
// after a failure both still hold what the caller passed.
bool readPgn(const std::string& text, std::size_t& start, PgnGame& game, std::string& error) {
    PgnGame read;
    // PgnGame starts with "*". Clearing it lets the code below tell a game without a Result tag
    // from one that says "*".
    read.result.clear();
    std::size_t at = start;
    // 1. Tags
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at >= text.size() || text[at] != '[') break;
        std::string name;
        std::string value;
        if (!readTag(text, at, name, value)) {
            error = "a tag is not [Name \"Value\"]";
            return false;
        }
        if (name == "FEN") {
            read.fen = value;
        } else if (name == "Result") {
            read.result = value;
        } else if (name == "Format") {
            if (value != "ICCS") {
                error = "moves are not in ICCS coordinates (Format \"" + value + "\")";
                return false;
            }
        } else if (name != "Game") {
            read.tags.emplace_back(name, value);
        }
    }
    // The nothrow form turns a failed allocation into an ordinary error return.
    auto position = std::unique_ptr<Position>(new (std::nothrow) Position());
    if (position == nullptr) {
        error = "no memory";
        return false;
    }
    // Set up after the tag loop, because the FEN tag may stand anywhere among the tags.
    if (!setUp(read.fen, *position, error)) return false;

    // 2. Move text, up to the result
    int depth = 0;  // of variations
    bool ended = false;
    while (at < text.size() && !ended) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '{') {
            const std::size_t end = text.find('}', at);
            if (end == std::string::npos) {
                error = "a comment is not closed";
                return false;
            }
            at = end + 1;
        } else if (c == ';') {
            const std::size_t end = text.find('\n', at);
            at = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '(' || c == ')') {
            // Nesting is counted, so a variation inside a variation is skipped as well. Comments
            // are consumed by the branches above, so a bracket inside one does not count.
            depth += c == '(' ? 1 : -1;
            if (depth < 0) {
                error = "a variation closes that was not opened";
                return false;
            }
            ++at;
        } else if (c == '[') {
            // A game without a closing result ends here. If a variation is still open, the depth
            // test after the loop reports it.
            break;  // the next game's tags
        } else {
            std::size_t end = at;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   std::string("{;()").find(text[end]) == std::string::npos) {
                ++end;
            }
            std::string token = text.substr(at, end - at);
            // Advanced before any of the `continue` statements below, so every token moves the
            // scan forward.
            at = end;
            if (depth > 0) continue;
            // Tested before move numbers are looked for, because "1-0" and "1/2-1/2" also begin
            // with a digit.
            if (isResult(token)) {
                // A Result tag takes precedence over the token that closes the moves.
                if (read.result.empty()) read.result = token;
                ended = true;
                continue;
            }
            // A move number ("12." or "12...") may run into its move ("12.H2-E2").
            std::size_t digits = 0;
            while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
                ++digits;
            // For "12.H2-E2" digits is 2 and dots becomes 3, leaving "H2-E2". For "12..." nothing
            // is left and the token is skipped.
            if (digits > 0 && digits < token.size() && token[digits] == '.') {
                std::size_t dots = digits;
                while (dots < token.size() && token[dots] == '.') ++dots;
                token = token.substr(dots);
            } else if (token.find_first_not_of('.') == std::string::npos) {
                token.clear();  // the "..." of black's first move
            }
            if (token.empty()) continue;
            // Marks after a move ("!", "?", "+", "#") say nothing the position does not.
            while (!token.empty() && std::string("!?+#").find(token.back()) != std::string::npos)
                token.pop_back();
            const int move = parseIccsMove(token);
            const int ply = static_cast<int>(read.moves.size()) + 1;
            if (move == 0) {
                error = "move " + std::to_string(ply) + " \"" + token + "\" is not a move";
                return false;
            }
            // Both tests are needed, in this order: testMove applies the piece's movement rule,
            // which makeMove does not check, and makeMove refuses a move that leaves the mover's
            // king attacked.
            if (!position->testMove(move) || !position->makeMove(move)) {
                error = "move " + std::to_string(ply) + " " + token + " is not legal here";
                return false;
            }
            // makeMove adds an entry for each move without testing for room. Restarting drops only
            // the history, which reading a game does not use, so a game may be longer than the
            // stack.
            if (position->stackSize >= MOVE_STACK_CAPACITY - 1) position->restartStack();
            read.moves.push_back(move);
        }
    }
    if (depth != 0) {
        error = "a variation is not closed";
        return false;
    }
    if (read.result.empty()) read.result = "*";
    // The next game's tags, past the space after this one.
    while (at < text.size() && text[at] != '[') ++at;
    // Set to the next '[' or the end of the text, which lets a caller loop while at < text.size().
    start = at;
    game = std::move(read);
    return true;
}

}  // namespace dedovid
