// dedovid-book-builder: builds the opening book table from the engine's own analysis.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/book/book_builder.h"
#include "tools/book/book_table_writer.h"

namespace {

using dedovid::BookSettings;

constexpr int WALKS = 1000;
constexpr uint32_t WALK_SEED = 20261223;

const char* const USAGE =
    "usage: dedovid-book-builder [--stage grow|verify|recheck|all] [--work DIR] [--output FILE]\n"
    "                            [--threads N] [--positions N] [--depth D] [--window W]\n"
    "                            [--verify-depth D] [--recheck-depth D] [--recheck-from PLY]\n"
    "                            [--recheck-to PLY] [--recheck-positions N]\n"
    "                            [--recheck-max-loss POINTS] [--recheck-weight-ratio R]\n"
    "                            [--batch N]\n"
    "Analyses are kept in DIR (default build/book-work); a rerun reads them back and goes on\n"
    "where the last run stopped. The table goes to FILE (default engine/book_data.cpp).\n"
    "The recheck stage alone starts from the table compiled into this program.\n";

struct Options {
    std::string stage = "all";
    std::string work = "build/book-work";
    std::string output = "engine/book_data.cpp";
    BookSettings settings;
};

// Takes a whole decimal number from minimum to 1000000 and leaves out untouched otherwise. "12x"
// fails because strtol stops at the x, an empty text because nothing is read, and a number too
// long for a long because strtol then returns the largest long, which is above the limit.
bool readNumber(const char* text, int minimum, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < minimum || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

// Reads pairs of name and value over the defaults already in options. It returns at the first bad
// pair with earlier values already stored, so the caller must not go on with options after false.
// A name given twice keeps its last value.
bool parse(int argc, char** argv, Options& options) {
    options.settings.threads = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is not known.
    if (options.settings.threads < 1) options.settings.threads = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // A name in the last place has no value; this is also how a lone --help leads to the usage
        // text.
        if (i + 1 == argc) return false;
        const char* value = argv[++i];
        BookSettings& s = options.settings;
        bool ok = true;
        if (name == "--stage") {
            options.stage = value;
            ok = options.stage == "grow" || options.stage == "verify" ||
                 options.stage == "recheck" || options.stage == "all";
        } else if (name == "--work") {
            options.work = value;
        } else if (name == "--output") {
            options.output = value;
        } else if (name == "--threads") {
            ok = readNumber(value, 1, s.threads);
        } else if (name == "--positions") {
            ok = readNumber(value, 1, s.positions);
        } else if (name == "--depth") {
            // The number is stored before the upper bound is tested. The depth must stay below
            // MAX_SEARCH_PLY, and the two check depths follow the same rule.
            ok = readNumber(value, 1, s.depth) && s.depth < dedovid::MAX_SEARCH_PLY;
        } else if (name == "--window") {
            ok = readNumber(value, 0, s.window);
        } else if (name == "--verify-depth") {
            ok = readNumber(value, 1, s.verifyDepth) && s.verifyDepth < dedovid::MAX_SEARCH_PLY;
        } else if (name == "--recheck-depth") {
            ok = readNumber(value, 1, s.recheckDepth) && s.recheckDepth < dedovid::MAX_SEARCH_PLY;
        } else if (name == "--recheck-positions") {
            ok = readNumber(value, 0, s.recheckPositions);
        } else if (name == "--recheck-max-loss") {
            // No option sets maxLoss, so its default in BookSettings is the ceiling here, and the
            // second check cannot be asked to allow more loss than the first.
            ok = readNumber(value, 0, s.recheckMaxLoss) && s.recheckMaxLoss <= s.maxLoss;
        } else if (name == "--recheck-from") {
            ok = readNumber(value, 0, s.recheckFromPly);
        } else if (name == "--recheck-to") {
            ok = readNumber(value, 1, s.recheckToPly);
        } else if (name == "--recheck-weight-ratio") {
            char* end = nullptr;
            s.recheckWeightRatio = std::strtod(value, &end);
            // A ratio above 0 and up to 1 passes; strtod also reads "nan" and "inf", and the two
            // comparisons turn both away.
            ok = end != value && *end == '\0' && s.recheckWeightRatio > 0 &&
                 s.recheckWeightRatio <= 1;
        } else if (name == "--batch") {
            ok = readNumber(value, 1, s.batch);
        } else {
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of all the program's threads so far.
double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The first time is the stage's own, while the processor time counts from the program's start.
// walkShare is a fraction, so 0.25 prints as 25.0%.
void report(const char* stage, double seconds, const dedovid::CheckFigures& f) {
    std::printf(
        "%s: %.0f s (%.0f s of processor time in all); %d positions checked (%.1f%% of the moves "
        "walks play there), %d fixed (%d moves dropped), %d weighted anew, %d no longer reached; "
        "loss against the deeper search: average %.2f, worst %d (given rows: worst %d)\n",
        stage, seconds, processorSeconds(), f.checked, f.walkShare * 100, f.fixedPositions,
        f.droppedMoves, f.reweightedPositions, f.droppedPositions, f.averageLoss(), f.worstLoss,
        f.worstGivenLoss);
}

}  // namespace

// Returns 2 for bad options, 1 when a store, the rows or the output file fails, and 0 otherwise,
// which includes the early ends after grow and verify, where no table is written.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const BookSettings& s = options.settings;
    // The error_code form keeps a failed call from throwing; whether the run goes on is decided by
    // the opens below.
    std::error_code ignored;
    std::filesystem::create_directories(options.work, ignored);
    dedovid::AnalysisStore analyses;
    dedovid::AnalysisStore verifications;
    std::string error;
    if (!analyses.open(options.work + "/analysis.txt", error) ||
        !verifications.open(options.work + "/verification.txt", error)) {
        std::fprintf(stderr, "dedovid-book-builder: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "depth %d, window %d, verification depth %d (at most %d lost) and from ply %d on %d (at "
        "most %d lost, weights %.2f a point), %d positions, %d threads; %zu analyses and %zu "
        "verifications read back\n",
        s.depth, s.window, s.verifyDepth, s.maxLoss, s.recheckFromPly, s.recheckDepth,
        s.recheckMaxLoss, s.recheckWeightRatio, s.positions, s.threads, analyses.size(),
        verifications.size());

    dedovid::BookBuilder builder(s, analyses, verifications);
    builder.onProgress = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Flushed line by line, so that progress shows at once when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    };
    // Bound once before the stages run and read after each of them, so getFigures must hand out
    // the builder's own figures and not a copy.
    const dedovid::BookFigures& f = builder.getFigures();
    const auto start = std::chrono::steady_clock::now();
    std::vector<dedovid::BookRow> table;
    if (options.stage == "recheck") {
        // book_length is the table's size in bytes, as BookTableWriter writes it, so it is divided
        // to get the row count: 800 bytes of 8-byte rows would be 100 rows.
        table.assign(dedovid::book,
                     dedovid::book + dedovid::book_length / sizeof(dedovid::BookRow));
    } else {
        builder.grow();
        std::printf("grow: %.0f s (%.0f s of processor time)\n", secondsSince(start),
                    processorSeconds());
        if (options.stage == "grow") return 0;

        const auto verifyStart = std::chrono::steady_clock::now();
        builder.verify();
        report("verify", secondsSince(verifyStart), f.verify);
        if (options.stage == "verify") return 0;
        table = builder.rows(error);
        if (table.empty()) {
            std::fprintf(stderr, "dedovid-book-builder: %s\n", error.c_str());
            return 1;
        }
    }
    // The second check starts from the rows alone, as it does from the compiled table, so
    // that both ways give the same book.
    builder.load(table);
    const auto recheckStart = std::chrono::steady_clock::now();
    builder.recheck();
    report("recheck", secondsSince(recheckStart), f.recheck);

    // Asked for again, since the recheck can drop moves and weigh others anew; these rows, not
    // table, are walked and written.
    const std::vector<dedovid::BookRow> rows = builder.rows(error);
    if (rows.empty()) {
        std::fprintf(stderr, "dedovid-book-builder: %s\n", error.c_str());
        return 1;
    }
    builder.walk(rows, WALKS, WALK_SEED);
    // Taken before the file is written, so the total printed at the end leaves the writing out.
    const double totalSeconds = secondsSince(start);
    // snprintf cuts a longer text to 255 characters. The text must hold no line break, because the
    // writer puts the comment sign only at its start.
    char size[256];
    std::snprintf(size, sizeof(size),
                  "%d rows, %d positions (%d with one move), weights 1 to %d, deepest ply %d.",
                  f.rows, f.positions, f.singleMovePositions, f.maxWeight, f.deepestPly);
    char variety[256];
    std::snprintf(variety, sizeof(variety),
                  "%d walks by weight: %.1f plies in book on average, %d distinct positions "
                  "after 6 plies.",
                  WALKS, f.averageWalkPlies, f.distinctAfterSix);
    std::printf("%s\n%s (%d as played, mirror images apart)\nby ply (positions/rows):", size,
                variety, f.distinctAfterSixAsPlayed);
    // Runs up to and including deepestPly, so both lists need an entry for that ply. " 3:20/45"
    // means 20 positions and 45 rows at ply 3.
    for (int ply = 0; ply <= f.deepestPly; ++ply) {
        std::printf(" %d:%d/%d", ply, f.positionsByPly[ply], f.rowsByPly[ply]);
    }
    std::printf("\n");
    char made[256];
    char checked[256];
    // The rows do not tell at what depth and window the compiled table was made, so the text for a
    // lone recheck names only the second check.
    if (options.stage == "recheck") {
        std::snprintf(made, sizeof(made),
                      "Made by dedovid-book-builder (tools/book) from the engine's own search: the "
                      "table before, with");
        // The last ply named is the smaller of recheckToPly - 1 and the deepest ply: with a
        // deepest ply of 14, an end of 20 gives 14 and an end of 10 gives 9.
        std::snprintf(checked, sizeof(checked),
                      "the likeliest %d positions of plies %d to %d checked again at depth %d "
                      "(at most %d lost, weights %.2f a point);",
                      f.recheck.checked, s.recheckFromPly,
                      std::min(s.recheckToPly - 1, f.deepestPly), s.recheckDepth, s.recheckMaxLoss,
                      s.recheckWeightRatio);
    } else {
        std::snprintf(made, sizeof(made),
                      "Made by dedovid-book-builder (tools/book) from the engine's own search at "
                      "depth %d, window %d,",
                      s.depth, s.window);
        std::snprintf(checked, sizeof(checked),
                      "checked at depth %d, and the likeliest %d positions from ply %d on at depth "
                      "%d (at most %d lost);",
                      s.verifyDepth, f.recheck.checked, s.recheckFromPly, s.recheckDepth,
                      s.recheckMaxLoss);
    }
    // The first three texts run on as one sentence in the table's comments, so their order and
    // closing punctuation belong together.
    if (!dedovid::BookTableWriter::write(
            options.output, rows,
            {made, checked, "the README tells how to make it again.", size, variety}, error)) {
        std::fprintf(stderr, "dedovid-book-builder: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s; %.0f s in all (%.0f s of processor time), %d searches run\n",
                options.output.c_str(), totalSeconds, processorSeconds(), f.searched);
    return 0;
}
