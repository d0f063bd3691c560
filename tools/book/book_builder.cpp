// Grows the opening book from the start position with the engine's own analysis, checks it with
// a deeper search and turns it into the sorted table the engine looks moves up in.
#include "tools/book/book_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace dedovid {

namespace {

// Rows every build keeps as they stand: the start position and the reply to the left cannon
// moving to the centre.
const BookRow GIVEN_ROWS[] = {
    {86398677, 34197, 546}, {86398677, 35225, 546},   {86398677, 41924, 18},
    {86398677, 42410, 2},   {86398677, 42436, 89},    {86398677, 42660, 37},
    {86398677, 42666, 42},  {86398677, 42916, 1473},  {86398677, 42922, 1473},
    {86398677, 42949, 311}, {86398677, 42953, 311},   {86398677, 43172, 42},
    {86398677, 43178, 37},  {86398677, 43428, 2},     {86398677, 43466, 89},
    {86398677, 43978, 18},  {1402365007, 21812, 761}, {1402365007, 22356, 97},
    {1402365007, 22362, 1}, {1402365007, 22842, 172},
};

// How many candidates a position keeps, by its ply; deeper positions keep their best move
// alone, so that the book's variety is spent where games still differ.
const int CANDIDATE_LIMITS[] = {16, 5, 4, 3, 3, 2, 2, 2, 2};

// The weight of a candidate that loses nothing; other candidates are scaled down from it. It
// leaves room in the 16 bits a table row has for a weight.
constexpr int BEST_WEIGHT = 1000;
// Positions the second check scores between two looks at what the book still reaches.
constexpr size_t RECHECK_BATCH = 100;
// How much less likely a candidate is played for each point it scores below the best.
constexpr double WEIGHT_RATIO_PER_POINT = 0.6;

int mirrorMove(int move) {
    return toMove(mirrorSquare(moveSource(move)), mirrorSquare(moveDestination(move)));
}

// Rows [first, last) of a lock in a sorted table.
std::pair<size_t, size_t> rowsOf(const std::vector<BookRow>& rows, uint32_t lock) {
    // The comparison looks at the lock alone, so the table must already be sorted by lock. A lock
    // without rows gives an empty range, first equal to last, which callers test for.
    auto range =
        std::equal_range(rows.begin(), rows.end(), BookRow{lock, 0, 0},
                         [](const BookRow& a, const BookRow& b) { return a.lock < b.lock; });
    return {static_cast<size_t>(range.first - rows.begin()),
            static_cast<size_t>(range.second - rows.begin())};
}

}  // namespace

int candidateWeight(int loss, double ratioPerPoint) {
    // With a ratio of 0.6 a loss of 0 gives 1000, 2 gives 360 and 4 gives 130 (129.6 rounded). A
    // loss of 15 would round to 0 and is raised to 1, so that a kept move can still be played and
    // the weights of a position with moves never add up to 0. A negative loss counts as 0.
    const double weight = BEST_WEIGHT * std::pow(ratioPerPoint, loss < 0 ? 0 : loss);
    return std::max(1, static_cast<int>(std::lround(weight)));
}

Position storedForm(const Position& position, bool& mirrored) {
    Position image;
    position.mirror(image);
    // Only lockB decides between the two forms, as it is also the lock of the table rows. On a
    // tie, as for a position that is its own mirror image, the position is kept as given.
    mirrored = image.posKey.lockB < position.posKey.lockB;
    Position stored = mirrored ? image : position;
    stored.ply = 0;
    stored.restartStack();
    return stored;
}

Position startPosition() {
    Position start;
    start.placeStart();
    start.ply = 0;
    start.restartStack();
    return start;
}

BookBuilder::BookBuilder(const BookSettings& settings, AnalysisStore& analyses,
                         AnalysisStore& verifications)
    : settings(settings), analyses(analyses), verifications(verifications) {
    // The start position must be the first node made: measure() and walk() take node 0 as the
    // root. Its given rows are linked at once, so their child nodes exist before any growing.
    nodeFor(startPosition());
}

void BookBuilder::progress(const std::string& line) const {
    if (onProgress) onProgress(line);
}

Position BookBuilder::positionOf(const Node& node) const {
    Position position;
    position.placeCells(node.cells.data());
    // The cells do not tell whose turn it is, so the side to move is restored from the node's own
    // field.
    if (node.player == 1) position.changeSide();
    position.ply = 0;
    position.restartStack();
    return position;
}

int BookBuilder::nodeFor(const Position& position) {
    bool mirrored;
    // A position and its mirror image lead to the same node, so each pair is analysed once. The
    // node's moves are therefore moves of the stored form, not necessarily of the position passed
    // in.
    const Position stored = storedForm(position, mirrored);
    const Signature signature = Signature::of(stored);
    auto found = nodeIndex.find(signature);
    if (found != nodeIndex.end()) return found->second;

    Node node;
    node.signature = signature;
    stored.writeCells(node.cells.data());
    node.player = stored.player;
    for (const BookRow& row : GIVEN_ROWS) {
        // Given rows are matched by lockB alone, while nodes are told apart by the whole
        // signature. A node that has such rows counts as analysed from the start, so grow() does
        // not search it.
        if (row.lock != signature.lockB) continue;
        node.analysed = true;
        node.given = true;
        node.moves.push_back(BookMove{row.move, 0, row.weight, -1});
    }
    // The node is entered in both containers before its children are linked, because
    // linkChildren() calls back into this method and may meet the same position again. From here
    // on the node is reached by index, as the local copy does not receive the child links.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    nodeIndex[signature] = index;
    if (nodes[index].given) linkChildren(index);
    return index;
}

// Plays each move of the node on one board, finds or creates the node of the resulting position
// and takes the move back. New children that have given rows link their own children in turn;
// others stay without moves until they are analysed or loaded.
void BookBuilder::linkChildren(int index) {
    Position position = positionOf(nodes[index]);
    for (size_t i = 0; i < nodes[index].moves.size(); ++i) {
        const int move = nodes[index].moves[i].move;
        if (!position.testMove(move) || !position.makeMove(move)) {
            progress("illegal book move " + std::to_string(move) + " in position " +
                     std::to_string(nodes[index].signature.lockB));
            // A move that cannot be played means that the node and its moves do not belong
            // together, so the build stops instead of storing a wrong book.
            std::abort();
        }
        const int child = nodeFor(position);  // may grow `nodes`
        position.unmakeMove();
        // The node is looked up by index again, since a reference taken before nodeFor() would
        // dangle once the vector has grown.
        nodes[index].moves[i].child = child;
    }
}

int BookBuilder::candidateLimit(int ply) const {
    const int count = static_cast<int>(sizeof(CANDIDATE_LIMITS) / sizeof(CANDIDATE_LIMITS[0]));
    // Ply 0 keeps up to 16 candidates, ply 8 keeps 2, and ply 9 and deeper keep 1. The ply must
    // not be negative, so measure() has to have reached the node first.
    return ply < count ? CANDIDATE_LIMITS[ply] : 1;
}

void BookBuilder::setMoves(int index, const PositionAnalysis& analysis) {
    Node& node = nodes[index];
    node.analysed = true;
    node.moves.clear();
    const int limit = candidateLimit(node.ply);
    // Candidates are taken in the order of the analysis until the limit is met, so that order
    // decides which ones stay. Their weights follow from the distance to the best score. The child
    // links stay at -1 until linkChildren() is called; an analysis without candidates leaves the
    // node analysed but without moves.
    for (const MoveScore& candidate : analysis.candidates) {
        if (static_cast<int>(node.moves.size()) == limit) break;
        node.moves.push_back(BookMove{
            candidate.move, candidate.score,
            candidateWeight(analysis.bestScore - candidate.score, WEIGHT_RATIO_PER_POINT), -1});
    }
}

void BookBuilder::measure() {
    // Everything is reset first, so nodes that only dropped moves led to end with ply -1. They
    // stay in the vector, which keeps the indices held elsewhere valid, and the other methods read
    // -1 as out of the book.
    for (Node& node : nodes) {
        node.ply = -1;
        node.reach = 0;
    }
    // Breadth first, so that every node's probability is complete before it passes it on; a
    // move back to a position of an earlier ply (a repetition) passes nothing.
    std::vector<int> order{0};
    nodes[0].ply = 0;
    nodes[0].reach = 1;
    for (size_t i = 0; i < order.size(); ++i) {
        const Node& node = nodes[order[i]];
        double total = 0;
        for (const BookMove& move : node.moves) total += move.weight;
        for (const BookMove& move : node.moves) {
            if (move.child < 0) continue;
            Node& child = nodes[move.child];
            if (child.ply < 0) {
                child.ply = node.ply + 1;
                order.push_back(move.child);
            }
            // Each move passes on its share of the weight: from a node with reach 1, weights 1000
            // and 600 give their children 0.625 and 0.375. Shares from several parents of the same
            // ply add up, while a longer way to a known position adds nothing.
            if (child.ply == node.ply + 1) child.reach += node.reach * move.weight / total;
        }
    }
}

void BookBuilder::runParallel(size_t count,
                              const std::function<void(size_t, PositionAnalyser&)>& job) {
    const int threads = std::max(1, settings.threads);
    // The analysers are kept between calls and one belongs to each worker, so no two threads use
    // the same one at once.
    while (static_cast<int>(analysers.size()) < threads) {
        analysers.push_back(std::make_unique<PositionAnalyser>());
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Workers draw the next index from a shared counter, so a slow search does not hold up
            // the rest. Jobs run at the same time for different indices: they may write only to
            // their own result slot and must not change the nodes, which they read without a lock.
            for (size_t i = next++; i < count; i = next++) job(i, *analysers[t]);
        });
    }
    for (std::thread& worker : workers) worker.join();
}

void BookBuilder::grow() {
    for (;;) {
        // Measured anew for every batch, because the moves added by the last one change the plies
        // and probabilities that the choice below rests on.
        measure();
        int analysed = 0;
        std::vector<int> open;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].analysed) {
                ++analysed;
            } else if (nodes[i].ply >= 0 && nodes[i].ply <= settings.maxPly) {
                open.push_back(static_cast<int>(i));
            }
        }
        // Given positions count towards the wanted number too. Growing also ends when no reached
        // position up to the greatest ply is left to analyse.
        if (analysed >= settings.positions || open.empty()) break;

        auto priority = [this](int i) {
            // With a decay of 0.75, a position at ply 2 with reach 0.2 gets 0.1125 and one at ply
            // 4 with reach 0.3 gets about 0.095, so the shallower one goes first although it is
            // less likely.
            return nodes[i].reach * std::pow(settings.plyDecay, nodes[i].ply);
        };
        std::sort(open.begin(), open.end(), [&](int a, int b) {
            const double pa = priority(a);
            const double pb = priority(b);
            if (pa != pb) return pa > pb;
            // Equal priorities are settled by the signature, so the choice does not depend on how
            // the sort treats ties and a resumed build asks for the same analyses again.
            return nodes[a].signature < nodes[b].signature;
        });
        const size_t take =
            std::min<size_t>(open.size(), std::min(settings.batch, settings.positions - analysed));
        open.resize(take);

        std::vector<PositionAnalysis> results(take);
        std::atomic<int> searched{0};
        runParallel(take, [&](size_t i, PositionAnalyser& analyser) {
            const Node& node = nodes[open[i]];
            // The window is part of the request, so a result stored for a position with several
            // candidates is not reused once it keeps a single one, or the other way round.
            const int window = candidateLimit(node.ply) > 1 ? settings.window : -1;
            const AnalysisRequest request{node.signature, settings.depth, window};
            if (analyses.find(request, results[i])) return;
            results[i] = analyser.analyse(positionOf(node), settings.depth, window);
            analyses.add(request, results[i]);
            ++searched;
        });
        figures.searched += searched;
        // The results are applied after the threads have ended, in the order of the choice.
        // Linking may move the whole node vector, which running jobs could not bear, and the fixed
        // order makes the node numbers independent of thread timing.
        for (size_t i = 0; i < take; ++i) {
            setMoves(open[i], results[i]);
            linkChildren(open[i]);
        }
        std::ostringstream line;
        line << "grow: " << analysed + static_cast<int>(take) << " of " << settings.positions
             << " positions analysed (" << searched << " searched in this batch), " << open.size()
             << " taken, " << nodes.size() << " known";
        progress(line.str());
    }
}

// Works in two steps: the searches run in parallel and fill one result per position, then the
// moves are judged one position after another. Plies and probabilities are left as they were, so
// the callers run measure() afterwards.
void BookBuilder::check(const std::vector<int>& book, int depth, int mostLost, bool reweight,
                        CheckFigures& out) {
    std::vector<PositionAnalysis> results(book.size());
    std::atomic<int> searched{0};
    std::atomic<size_t> done{0};
    runParallel(book.size(), [&](size_t i, PositionAnalyser& analyser) {
        const Node& node = nodes[book[i]];
        std::vector<int> moves;
        for (const BookMove& move : node.moves) moves.push_back(move.move);
        const AnalysisRequest request{node.signature, depth, settings.maxLoss};
        bool complete = verifications.find(request, results[i]);
        // The request does not name the moves that were scored, so a stored result may stem from a
        // run with other book moves. It is used only if it lists every move the node has now;
        // otherwise the position is searched again and the new result replaces the stored one.
        for (int move : moves) {
            bool listed = false;
            for (const MoveScore& scored : results[i].candidates) listed |= scored.move == move;
            complete = complete && listed;
        }
        if (!complete) {
            results[i] = analyser.scoreMoves(positionOf(node), depth, settings.maxLoss, moves);
            verifications.add(request, results[i]);
            ++searched;
        }
        const size_t finished = ++done;
        if (finished % 1000 == 0) {
            progress("check at depth " + std::to_string(depth) + ": " + std::to_string(finished) +
                     " of " + std::to_string(book.size()) + " positions");
        }
    });
    out.checked += static_cast<int>(book.size());
    figures.searched += searched;

    for (size_t i = 0; i < book.size(); ++i) {
        Node& node = nodes[book[i]];
        const PositionAnalysis& deep = results[i];
        auto lossOf = [&deep](int move) {
            for (const MoveScore& scored : deep.candidates) {
                if (scored.move == move) return std::max(0, deep.bestScore - scored.score);
            }
            // A move the search did not list counts as a loss of MATE_SCORE, unless it is the
            // search's own best move, which loses nothing.
            return move == deep.bestMove ? 0 : MATE_SCORE;
        };
        std::vector<BookMove> kept;
        std::vector<int> keptLosses;
        for (const BookMove& move : node.moves) {
            const int loss = lossOf(move.move);
            // Given moves are never dropped, but their losses still enter the totals and the worst
            // loss below. For the others the limit itself is allowed: with 50, a loss of 50 stays
            // and 51 goes.
            if (node.given) {
                out.worstGivenLoss = std::max(out.worstGivenLoss, loss);
            } else if (loss > mostLost) {
                ++out.droppedMoves;
                continue;
            }
            kept.push_back(move);
            keptLosses.push_back(loss);
            out.totalLoss += loss;
            ++out.keptMoves;
            out.worstLoss = std::max(out.worstLoss, loss);
        }
        if (reweight && !node.given && !kept.empty()) {
            // As growing weighs the candidates by the shallow scores, against the best kept.
            const int leastLoss = *std::min_element(keptLosses.begin(), keptLosses.end());
            bool changed = false;
            for (size_t k = 0; k < kept.size(); ++k) {
                const int weight =
                    candidateWeight(keptLosses[k] - leastLoss, settings.recheckWeightRatio);
                changed |= weight != kept[k].weight;
                kept[k].weight = weight;
            }
            // Adds one for the position, however many of its weights changed.
            out.reweightedPositions += changed;
        }
        // An equal count means that nothing was dropped, so the child links still hold and no
        // linking is needed.
        if (kept.size() == node.moves.size()) {
            node.moves = kept;  // the same moves, perhaps weighted anew
            continue;
        }
        ++out.fixedPositions;
        // Only a position that lost all its moves gets the deeper search's best one. Where some
        // remain, they stand alone even if the best move is not among them.
        if (kept.empty()) {
            kept.push_back(BookMove{deep.bestMove, deep.bestScore, BEST_WEIGHT, -1});
            ++out.keptMoves;
        }
        node.moves = kept;
        // Gives a replacement move its child, which may be a new position without an analysis,
        // where the book then ends. The node vector may move here, so the reference to the node
        // must not be used after this call.
        linkChildren(book[i]);
    }
}

std::vector<int> BookBuilder::analysedNodes(bool reachedOnly) const {
    std::vector<int> book;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The ply is the one set by the last measure(), so a caller that wants reached nodes alone
        // must have measured since the moves last changed.
        if (nodes[i].analysed && !nodes[i].moves.empty() && (!reachedOnly || nodes[i].ply >= 0)) {
            book.push_back(static_cast<int>(i));
        }
    }
    return book;
}

void BookBuilder::verify() {
    const std::vector<int> book = analysedNodes(false);
    check(book, settings.verifyDepth, settings.maxLoss, false, figures.verify);
    // The drops show only after measuring anew: a position is counted as dropped when no chain of
    // remaining moves leads to it.
    measure();
    for (int index : book) {
        if (nodes[index].ply < 0) ++figures.verify.droppedPositions;
    }
}

void BookBuilder::recheck() {
    measure();
    const std::vector<int> book = analysedNodes(true);
    std::vector<int> deep;
    for (int index : book) {
        // The first ply is included and the last is not, so the defaults take plies 10 to 999.
        if (nodes[index].ply >= settings.recheckFromPly && nodes[index].ply < settings.recheckToPly)
            deep.push_back(index);
    }
    std::sort(deep.begin(), deep.end(), [this](int a, int b) {
        if (nodes[a].reach != nodes[b].reach) return nodes[a].reach > nodes[b].reach;
        return nodes[a].signature < nodes[b].signature;
    });
    // Summed in the order the chosen ones are, so that choosing all gives a share of exactly 1.
    double deepReach = 0;
    for (int index : deep) deepReach += nodes[index].reach;
    if (settings.recheckPositions > 0 && deep.size() > size_t(settings.recheckPositions)) {
        deep.resize(settings.recheckPositions);
    }
    double chosenReach = 0;
    for (int index : deep) chosenReach += nodes[index].reach;
    // If the reaches are 0.4, 0.3 and 0.1 and two positions are chosen, the share is 0.7 / 0.8 =
    // 0.875. With no position at these plies it is 1.
    figures.recheck.walkShare = deepReach > 0 ? chosenReach / deepReach : 1;
    // Likeliest first, a batch at a time, leaving out what an earlier batch cut off.
    for (size_t first = 0; first < deep.size(); first += RECHECK_BATCH) {
        const size_t last = std::min(deep.size(), first + RECHECK_BATCH);
        std::vector<int> batch;
        for (size_t i = first; i < last; ++i) {
            // The measuring after each batch sets the ply of cut-off positions to -1, which spares
            // their searches here. The order stays the one sorted above, and positions first
            // reached through replacement moves are not added.
            if (nodes[deep[i]].ply >= 0) batch.push_back(deep[i]);
        }
        check(batch, settings.recheckDepth, settings.recheckMaxLoss, true, figures.recheck);
        measure();
        progress("recheck: " + std::to_string(last) + " of " + std::to_string(deep.size()) +
                 " positions");
    }
    for (int index : book) {
        if (nodes[index].ply < 0) ++figures.recheck.droppedPositions;
    }
}

void BookBuilder::load(const std::vector<BookRow>& table) {
    nodes.clear();
    nodeIndex.clear();
    // The start position has to become node 0 again before anything else is created.
    nodeFor(startPosition());
    // Nodes are created as they are linked, so this meets every position the rows reach.
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Given nodes already received their moves and children in nodeFor(); adding the table's
        // rows as well would list those moves twice.
        if (nodes[i].given) continue;
        const auto range = rowsOf(table, nodes[i].signature.lockB);
        // A position without rows stays unanalysed and is an end of the book.
        if (range.first == range.second) continue;
        nodes[i].analysed = true;
        for (size_t r = range.first; r < range.second; ++r) {
            nodes[i].moves.push_back(BookMove{table[r].move, 0, table[r].weight, -1});
        }
        linkChildren(static_cast<int>(i));
    }
    measure();
}

// Writes out the nodes that the last measure() reached, so it has to follow any change of moves.
// The table names a position by lockB alone, while nodes differ by the whole signature, so two
// distinct nodes can clash; the result is then empty and the message is set.
std::vector<BookRow> BookBuilder::rows(std::string& error) const {
    std::vector<BookRow> table;
    std::set<uint32_t> locks;
    for (const Node& node : nodes) {
        if (node.ply < 0 || !node.analysed || node.moves.empty()) continue;
        if (!locks.insert(node.signature.lockB).second) {
            error = "two book positions share the lock " + std::to_string(node.signature.lockB);
            return {};
        }
        for (const BookMove& move : node.moves) {
            table.push_back(BookRow{node.signature.lockB, static_cast<uint16_t>(move.move),
                                    static_cast<uint16_t>(move.weight)});
        }
    }
    // Every position the book reaches must find its own rows or none: a stored form that is
    // out of the book, or the other form of one, may not share a lock with a book position.
    for (const Node& node : nodes) {
        if (node.ply < 0) continue;
        const bool inBook = node.analysed && !node.moves.empty();
        Position image;
        positionOf(node).mirror(image);
        // A mirror image with the same lock as its own node is no clash, as both forms then lead
        // to the same rows.
        if ((!inBook && locks.count(node.signature.lockB)) ||
            (image.posKey.lockB != node.signature.lockB && locks.count(image.posKey.lockB))) {
            error = "a position reached by the book shares the lock of another book position (" +
                    std::to_string(node.signature.lockB) + ")";
            return {};
        }
    }
    // Looking rows up relies on the order by lock; the order by move within a lock makes the table
    // the same however the nodes were numbered.
    std::sort(table.begin(), table.end(), [](const BookRow& a, const BookRow& b) {
        return a.lock != b.lock ? a.lock < b.lock : a.move < b.move;
    });
    return table;
}

void BookBuilder::walk(const std::vector<BookRow>& table, int walks, uint32_t seed) {
    std::set<uint32_t> locks;
    for (const BookRow& row : table) locks.insert(row.lock);
    figures.rows = static_cast<int>(table.size());
    figures.positions = static_cast<int>(locks.size());
    figures.singleMovePositions = 0;
    figures.maxWeight = 0;
    for (uint32_t lock : locks) {
        const auto range = rowsOf(table, lock);
        if (range.second - range.first == 1) ++figures.singleMovePositions;
    }
    for (const BookRow& row : table)
        figures.maxWeight = std::max<int>(figures.maxWeight, row.weight);
    figures.deepestPly = 0;
    figures.positionsByPly.assign(settings.maxPly + 1, 0);
    figures.rowsByPly.assign(settings.maxPly + 1, 0);
    // Plies come from the tree and locks from the table, so the table should be the one made from
    // or loaded into this builder, with measure() run since.
    for (const Node& node : nodes) {
        if (node.ply >= 0 && node.analysed && locks.count(node.signature.lockB)) {
            figures.deepestPly = std::max(figures.deepestPly, node.ply);
            ++figures.positionsByPly[node.ply];
            figures.rowsByPly[node.ply] += static_cast<int>(node.moves.size());
        }
    }

    // The same seed and table repeat the same walks. The remainder taken below, unlike a library
    // distribution, does not vary between standard libraries.
    std::mt19937 random(seed);
    std::set<Signature> afterSix;
    std::set<Signature> afterSixAsPlayed;
    long long plies = 0;
    for (int w = 0; w < walks; ++w) {
        Position position = positionOf(nodes[0]);
        // The limit keeps a walk within the move stack and also ends one that goes round in a
        // repetition.
        for (int ply = 0; ply < MOVE_STACK_CAPACITY - 1; ++ply) {
            // Taken before the seventh move is looked up, so a walk that ends after exactly six
            // plies still counts, while a shorter one does not.
            if (ply == 6) {
                bool mirrored;
                afterSix.insert(Signature::of(storedForm(position, mirrored)));
                afterSixAsPlayed.insert(Signature::of(position));
            }
            bool mirrored = false;
            auto range = rowsOf(table, position.posKey.lockB);
            // The board is played as it stands, not in stored form, so its own lock is tried first
            // and then that of its mirror image.
            if (range.first == range.second) {
                Position image;
                position.mirror(image);
                range = rowsOf(table, image.posKey.lockB);
                mirrored = true;
            }
            int total = 0;
            for (size_t r = range.first; r < range.second; ++r) total += table[r].weight;
            // No rows in either form means that the walk has left the book; stopping here also
            // avoids a remainder by zero.
            if (total == 0) break;
            // Weights of 1000, 600 and 360 add up to 1960. A pick of 1200 leaves 200 after the
            // first row and falls below zero at the second, which is played. The pick is less than
            // the total, so the search ends within the range.
            int pick = static_cast<int>(random() % static_cast<uint32_t>(total));
            size_t r = range.first;
            while ((pick -= table[r].weight) >= 0) ++r;
            // Rows found through the mirror image hold its moves, so the move is mirrored back
            // before it is played on this board.
            const int move = mirrored ? mirrorMove(table[r].move) : table[r].move;
            position.makeMove(move);
            ++plies;
        }
    }
    figures.averageWalkPlies = walks == 0 ? 0 : static_cast<double>(plies) / walks;
    figures.distinctAfterSix = static_cast<int>(afterSix.size());
    figures.distinctAfterSixAsPlayed = static_cast<int>(afterSixAsPlayed.size());
}

}  // namespace dedovid
