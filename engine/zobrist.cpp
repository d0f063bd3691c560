// The Zobrist key table, filled once at start-up from an RC4 keystream with an all-zero key.
#include <utility>

#include "engine/position.h"

namespace dedovid {

void RC4Struct::initZeroKey() {
    for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
    x = 0;
    y = 0;
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
    }
}

uint8_t RC4Struct::nextByte() {
    x = (x + 1) & 255;
    y = (y + s[x]) & 255;
    std::swap(s[x], s[y]);
    return s[(s[x] + s[y]) & 255];
}

namespace {

uint32_t nextWord(RC4Struct& rc) {
    uint32_t word = rc.nextByte();
    word |= static_cast<uint32_t>(rc.nextByte()) << 8;
    word |= static_cast<uint32_t>(rc.nextByte()) << 16;
    word |= static_cast<uint32_t>(rc.nextByte()) << 24;
    return word;
}

}  // namespace

void ZobristStruct::InitRC4(RC4Struct& rc) {
    key = nextWord(rc);
    lockA = nextWord(rc);
    lockB = nextWord(rc);
}

// The draw order (player key, then piece index outer, square inner) is part of the book format:
// the book stores positions by lockB.
_Zobrist::_Zobrist() {
    RC4Struct rc;
    rc.initZeroKey();
    playerKey.InitRC4(rc);
    for (auto& piece : pieceKeys) {
        for (auto& square : piece) square.InitRC4(rc);
    }
}

const _Zobrist Position::zobrist;

}  // namespace dedovid
