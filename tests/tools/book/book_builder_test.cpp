// The book builder on small, shallow builds: the work file it resumes from, a build that comes
// out the same on any number of threads and when read back from its work files, and the second
// check of the deep lines, which starts from a table.
#include "tools/book/book_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/scratch_path.h"
#include "tools/book/analysis_store.h"

namespace dedovid {
namespace {

std::vector<std::tuple<uint32_t, int, int>> asTuples(const std::vector<BookRow>& rows) {
    std::vector<std::tuple<uint32_t, int, int>> out;
    for (const BookRow& row : rows) out.emplace_back(row.lock, row.move, row.weight);
    return out;
}

// The builder's table, with the walk figures filled in.
std::vector<BookRow> tableOf(BookBuilder& builder, int walks, BookFigures& figures) {
    std::string error;
    std::vector<BookRow> rows = builder.rows(error);
    EXPECT_FALSE(rows.empty()) << error;
    builder.walk(rows, walks, 1);
    figures = builder.getFigures();
    return rows;
}

TEST(AnalysisStore, ReadsBackItsAnalysesAndSkipsATornLine) {
    ScratchFolder folder("analysis_store_test");
    const std::string path = folder.file("analysis.txt");
    const AnalysisRequest first{{1, 2, 3}, 7, 4};
    const AnalysisRequest second{{1, 2, 3}, 8, 50};  // same position, other request
    PositionAnalysis analysis;
    analysis.bestMove = 42916;
    analysis.bestScore = -12;
    analysis.legalMoves = 44;
    analysis.candidates = {{42916, -12}, {42436, -15}};
    std::string error;
    {
        AnalysisStore store;
        ASSERT_TRUE(store.open(path, error)) << error;
        store.add(first, analysis);
        store.add(second, PositionAnalysis{});
    }
    std::ofstream(path, std::ios::app) << "4 5 6 7 4 44 42916 3 2 42916";  // killed mid-line

    AnalysisStore store;
    ASSERT_TRUE(store.open(path, error)) << error;
    EXPECT_EQ(store.size(), 2u);
    PositionAnalysis found;
    ASSERT_TRUE(store.find(first, found));
    EXPECT_EQ(found.bestMove, 42916);
    EXPECT_EQ(found.bestScore, -12);
    EXPECT_EQ(found.legalMoves, 44);
    ASSERT_EQ(found.candidates.size(), 2u);
    EXPECT_EQ(found.candidates[1].move, 42436);
    EXPECT_EQ(found.candidates[1].score, -15);
    EXPECT_FALSE(store.find(AnalysisRequest{{4, 5, 6}, 7, 4}, found));
    // What is added after the torn line is read back too.
    store.add(AnalysisRequest{{4, 5, 6}, 7, 4}, analysis);
    AnalysisStore again;
    ASSERT_TRUE(again.open(path, error)) << error;
    EXPECT_EQ(again.size(), 3u);
}

// A build shallow enough to take a fraction of a second.
BookSettings smallBuild(int positions, int batch) {
    BookSettings settings;
    settings.depth = 2;
    settings.verifyDepth = 3;
    settings.positions = positions;
    settings.batch = batch;
    return settings;
}

TEST(BookBuilder, SmallBuildIsTheSameOnAnyThreadCountAndFromItsWorkFiles) {
    ScratchFolder folder("book_builder_test");
    BookSettings settings = smallBuild(80, 25);
    auto build = [&](const std::string& name, int threads, BookFigures& figures) {
        AnalysisStore analyses;
        AnalysisStore verifications;
        std::string error;
        EXPECT_TRUE(analyses.open(folder.file(name + "_analysis.txt"), error)) << error;
        EXPECT_TRUE(verifications.open(folder.file(name + "_verification.txt"), error)) << error;
        settings.threads = threads;
        BookBuilder builder(settings, analyses, verifications);
        builder.grow();
        builder.verify();
        return tableOf(builder, 50, figures);
    };
    BookFigures one, four, resumed;
    const auto rows = build("one", 1, one);
    EXPECT_EQ(asTuples(build("four", 4, four)), asTuples(rows));
    EXPECT_EQ(asTuples(build("one", 3, resumed)), asTuples(rows));
    EXPECT_GT(one.searched, 0);
    EXPECT_EQ(resumed.searched, 0);  // everything read back

    // The start position keeps its given rows; every book position is counted.
    EXPECT_EQ(rows.size(), static_cast<size_t>(one.rows));
    EXPECT_EQ(one.positions, settings.positions - one.verify.droppedPositions);
    int startRows = 0;
    for (const BookRow& row : rows) startRows += row.lock == 86398677u;
    EXPECT_EQ(startRows, 16);
    EXPECT_GT(one.averageWalkPlies, 2.0);
}

TEST(BookBuilder, RecheckOfAPlyRangeKeepsTheShallowerRowsAndChangesNothingWhenRepeated) {
    ScratchFolder folder("book_recheck_test");
    BookSettings settings = smallBuild(60, 20);
    settings.threads = 2;
    settings.recheckDepth = 4;
    settings.recheckFromPly = 2;
    settings.recheckMaxLoss = 0;  // so that the deeper search finds moves to drop
    AnalysisStore analyses;
    AnalysisStore verifications;
    std::string error;
    ASSERT_TRUE(analyses.open(folder.file("analysis.txt"), error)) << error;
    ASSERT_TRUE(verifications.open(folder.file("verification.txt"), error)) << error;

    BookBuilder grown(settings, analyses, verifications);
    grown.grow();
    grown.verify();
    BookFigures before;
    const std::vector<BookRow> verified = tableOf(grown, 0, before);

    auto recheck = [&](const std::vector<BookRow>& table, int threads, AnalysisStore& checks,
                       BookFigures& figures) {
        settings.threads = threads;
        BookBuilder builder(settings, analyses, checks);
        builder.load(table);
        EXPECT_EQ(asTuples(builder.rows(error)), asTuples(table)) << "the table read back";
        builder.recheck();
        return tableOf(builder, 0, figures);
    };
    BookFigures first, again, other;
    const std::vector<BookRow> rechecked = recheck(verified, 1, verifications, first);
    EXPECT_GT(first.recheck.checked, 0);
    EXPECT_GT(first.recheck.droppedMoves, 0);
    EXPECT_GT(first.recheck.reweightedPositions, 0);
    EXPECT_GT(first.searched, 0);
    for (int ply = 0; ply < settings.recheckFromPly; ++ply) {
        EXPECT_EQ(first.positionsByPly[ply], before.positionsByPly[ply]) << ply;
        EXPECT_EQ(first.rowsByPly[ply], before.rowsByPly[ply]) << ply;
    }
    // Moves that passed, and the deeper search's own best moves, pass again, read back.
    EXPECT_EQ(asTuples(recheck(rechecked, 3, verifications, again)), asTuples(rechecked));
    EXPECT_EQ(again.searched, 0);
    EXPECT_EQ(again.recheck.droppedMoves, 0);
    EXPECT_EQ(again.recheck.reweightedPositions, 0) << "the weights follow the scores alone";

    AnalysisStore freshChecks;
    ASSERT_TRUE(freshChecks.open(folder.file("fresh.txt"), error)) << error;
    EXPECT_EQ(asTuples(recheck(verified, 4, freshChecks, other)), asTuples(rechecked))
        << "searched afresh on four threads";

    // With moves kept that score below the best, a steeper weight ratio keeps the same moves and
    // makes the worse of them less likely.
    settings.recheckMaxLoss = 3;
    BookFigures gentle, steep;
    const std::vector<BookRow> kept = recheck(verified, 2, verifications, gentle);
    settings.recheckWeightRatio = 0.3;
    const std::vector<BookRow> steeper = recheck(verified, 2, verifications, steep);
    ASSERT_EQ(steeper.size(), kept.size());
    int lowered = 0;
    for (size_t i = 0; i < steeper.size(); ++i) {
        EXPECT_EQ(steeper[i].lock, kept[i].lock);
        EXPECT_EQ(steeper[i].move, kept[i].move);
        EXPECT_LE(steeper[i].weight, kept[i].weight);
        lowered += steeper[i].weight < kept[i].weight;
    }
    EXPECT_GT(lowered, 0);
    settings.recheckWeightRatio = BookSettings().recheckWeightRatio;
    settings.recheckMaxLoss = 0;

    // A run sized down to the likeliest few positions checks those alone.
    settings.recheckPositions = 3;
    BookFigures few;
    recheck(verified, 2, verifications, few);
    EXPECT_LE(few.recheck.checked, 3);
    EXPECT_GT(few.recheck.checked, 0);
    EXPECT_GT(few.recheck.walkShare, 0.0);
    EXPECT_LT(few.recheck.walkShare, first.recheck.walkShare);
    EXPECT_EQ(first.recheck.walkShare, 1.0);

    // A ceiling leaves the deeper plies as they were.
    settings.recheckPositions = 0;
    settings.recheckToPly = 3;
    BookFigures shallow;
    recheck(verified, 2, verifications, shallow);
    EXPECT_GT(shallow.recheck.checked, 0);
    EXPECT_LE(shallow.recheck.checked, before.positionsByPly[2]);
    EXPECT_LT(shallow.recheck.checked, first.recheck.checked);
}

}  // namespace
}  // namespace dedovid
