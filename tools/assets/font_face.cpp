// Copies one face of an OpenType font collection (.ttc) into a standalone font file.
//
// Usage: dedovid_font_face <collection> <face index> <output>
// A file that is already a single font has only face 0 and comes out as it went in. The
// tables of the chosen face are written with a fresh table directory, each table padded to four
// bytes, and the head table's checksum adjustment recomputed, as the font format requires.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

uint32_t readU32(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) |
           uint32_t(d[at + 3]);
}

uint16_t readU16(const std::vector<uint8_t>& d, size_t at) {
    return uint16_t((d[at] << 8) | d[at + 1]);
}

void writeU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    d[at] = uint8_t(v >> 24);
    d[at + 1] = uint8_t(v >> 16);
    d[at + 2] = uint8_t(v >> 8);
    d[at + 3] = uint8_t(v);
}

uint32_t checksum(const std::vector<uint8_t>& d, size_t at, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < length ? d[at + i + k] : 0);
        }
        sum += word;
    }
    return sum;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "dedovid_font_face: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: dedovid_font_face <collection> <face index> <output>");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return fail(std::string("cannot read ") + argv[1]);
    const std::vector<uint8_t> src((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    const long face = std::strtol(argv[2], nullptr, 10);
    if (src.size() < 12) return fail("not a font file");

    size_t directory = 0;
    if (readU32(src, 0) == 0x74746366u) {  // 'ttcf'
        const uint32_t faces = readU32(src, 8);
        if (face < 0 || uint32_t(face) >= faces) return fail("no such face in the collection");
        directory = readU32(src, 12 + 4 * size_t(face));
    } else if (face != 0) {
        return fail("a single font has only face 0");
    }
    if (directory + 12 > src.size()) return fail("damaged table directory");
    const uint16_t tables = readU16(src, directory + 4);
    if (directory + 12 + 16 * size_t(tables) > src.size()) return fail("damaged table directory");

    const size_t header = 12 + 16 * size_t(tables);
    std::vector<uint8_t> out(header, 0);
    std::copy(src.begin() + long(directory), src.begin() + long(directory + 12), out.begin());
    size_t headOffset = 0;
    for (uint16_t t = 0; t < tables; ++t) {
        const size_t record = directory + 12 + 16 * size_t(t);
        const uint32_t tag = readU32(src, record);
        const uint32_t offset = readU32(src, record + 8);
        const uint32_t length = readU32(src, record + 12);
        if (size_t(offset) + length > src.size()) return fail("table outside the file");
        const size_t at = out.size();
        out.insert(out.end(), src.begin() + offset, src.begin() + offset + length);
        out.resize((out.size() + 3) & ~size_t(3), 0);
        if (tag == 0x68656164u) {  // 'head': its checksum adjustment is at offset 8
            if (length < 12) return fail("damaged head table");
            headOffset = at;
        }
        const size_t dst = 12 + 16 * size_t(t);
        writeU32(out, dst, tag);
        writeU32(out, dst + 8, uint32_t(at));
        writeU32(out, dst + 12, length);
    }
    if (headOffset != 0) writeU32(out, headOffset + 8, 0);
    for (uint16_t t = 0; t < tables; ++t) {
        const size_t dst = 12 + 16 * size_t(t);
        writeU32(out, dst + 4, checksum(out, readU32(out, dst + 8), readU32(out, dst + 12)));
    }
    if (headOffset != 0) {
        writeU32(out, headOffset + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()));
    }

    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!file) return fail(std::string("cannot write ") + argv[3]);
    return 0;
}
