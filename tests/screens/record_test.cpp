// The game's record on the game screen: the strip's last moves, the record panel's review on
// the board, its way back to the live game, and the review after the game-over panel.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/chess_board.h"
#include "board/piece.h"
#include "engine/pgn.h"
#include "model/board_manager.h"
#include "model/finished_games.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "screens/game_over_panel.h"
#include "screens/menu_scene.h"
#include "screens/record_export.h"
#include "screens/record_panel.h"
#include "screens/record_strip.h"
#include "screens/stats_panel.h"
#include "tests/screens/screens_fixture.h"
#include "ui/base_panel.h"

namespace screens_testing {
namespace {

// The central cannon against the screen horses, three moves each (grid indexes).
const int kOpening[][2] = {{70, 67}, {7, 24}, {88, 69}, {8, 7}, {89, 88}, {1, 20}};
// Red's third-file pawn forward, a move the position after them allows.
constexpr int kPawnFrom = 56;
// One rank is nine grid indexes, so 56 - 9 = 47 is a single step forward for Red, which the strip
// later writes as P7+1.
constexpr int kPawnTo = 47;

// Red mates with the rook from 26 to 8.
constexpr const char* kRedMates = "4k4/R8/8R/9/9/9/9/9/9/3K5-";

// Flattens the board's piece map into 90 cells, 0 for an empty point, so that what is shown can be
// compared with a replayed record or the manager's own data. The map's keys index the vector
// unchecked and must stay within 0 to 89.
std::vector<unsigned char> cellsOnBoard(const ChessBoard* board) {
    std::vector<unsigned char> cells(90, 0);
    for (const auto& entry : board->getPieces()) cells[entry.first] = entry.second->getPieceCode();
    return cells;
}

// The expected position comes from the record alone, not from the board under test. replay gets a
// bare pointer, so the vector must already hold 90 cells; player, from and to serve only to make
// the call.
std::vector<unsigned char> cellsAfter(const GameRecord& record, int ply) {
    std::vector<unsigned char> cells(90, 0);
    int player = 0;
    int from = 0;
    int to = 0;
    record.replay(ply, cells.data(), player, from, to);
    return cells;
}

// Follows one two-player game through six moves, three steps back, the return and a seventh move,
// so a review that altered the live game would show up in the last checks.
TEST_F(ScreensTest, ReviewStepsBackOnTheBoardAndClosingReturnsToTheLiveGame) {
    launch();
    Script game;
    game.tap(Script::button("str_double_mode")).wait(0.3f);
    for (const auto& move : kOpening) game.move(move[0], move[1]);
    play(game);
    GameLayer* layer = gameLayer();
    ASSERT_NE(layer, nullptr);
    ChessBoard* board = layer->getBoard();
    // A copy, taken before the review starts, so the later comparison does not depend on what the
    // panel does to the board.
    const GameRecord live = board->getBoardManager()->getGameRecord();
    ASSERT_EQ(live.moves.size(), 6u);
    // The strip shows the last two half-moves: Red's and Black's halves of move 3.
    EXPECT_EQ(layer->getRecordStrip()->getText(), "3. R1.2  H2+3");

    Script review;
    review.tap(Script::button("record")).wait(0.3f);
    // Six moves less three steps back leaves ply 3, the position right after Red's second move.
    for (int step = 0; step < 3; ++step) review.tap(Script::button("icon_prev")).wait(0.1f);
    play(review);
    RecordPanel* panel = sceneChild<RecordPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMoveNames(),
              (std::vector<std::string>{"C2.5", "H8+7", "H2+3", "R9.8", "R1.2", "H2+3"}));
    EXPECT_EQ(panel->getPly(), 3);
    EXPECT_TRUE(board->getIsReviewing());
    EXPECT_EQ(cellsOnBoard(board), cellsAfter(live, 3));
    // Red's last-move marks stand on the third move, its knight h0 to g2.
    const std::vector<rt::Sprite*>& marks = board->getTrackSprites();
    EXPECT_TRUE(marks[0]->isVisible() && marks[1]->isVisible());
    // The third move runs from 88 to 69, and 69 is row 7, column 6 (7 * 9 + 6), so this mark
    // belongs on the arrival point.
    EXPECT_EQ(marks[1]->getPosition(), board->getGridPosByIndex(69));
    // The board takes no move while it shows the past.
    EXPECT_EQ(board->getBoardManager()->getMoveCount(), 6);

    // The back key closes the panel here, and the half second lets it leave the scene before the
    // lookup below expects null.
    play(Script().back().wait(0.5f));
    EXPECT_EQ(sceneChild<RecordPanel>(), nullptr);
    EXPECT_FALSE(board->getIsReviewing());
    // With the review closed, the sprites must match the 90 cells the manager holds for the live
    // game, not those of ply 3.
    EXPECT_EQ(cellsOnBoard(board),
              std::vector<unsigned char>(board->getBoardManager()->getBoardData(),
                                         board->getBoardManager()->getBoardData() + 90));
    // Black's marks on its last move, b9 to c7.
    EXPECT_FALSE(marks[0]->isVisible());
    EXPECT_TRUE(marks[3]->isVisible());
    // Black's last move ends on 20, row 2 and column 2. The marks vector is held by reference, so
    // it shows the board's current sprites without being fetched again.
    EXPECT_EQ(marks[3]->getPosition(), board->getGridPosByIndex(20));

    // A move accepted now proves that the board takes input again and that play goes on from the
    // sixth move, not from the reviewed third.
    play(Script().move(kPawnFrom, kPawnTo));
    EXPECT_EQ(board->getBoardManager()->getMoveCount(), 7);
    // The two-move window has slid by one: Black's half of move 3 now stands first, hence the
    // ellipsis, and Red's pawn opens move 4.
    EXPECT_EQ(layer->getRecordStrip()->getText(), "3… H2+3  4. P7+1");
}

TEST_F(ScreensTest, TheEndedGameIsKeptAndTheGameOverPanelLeadsIntoItsReview) {
    StoreSeed saved;
    saved.games.push_back({GAME_TYPE_PVP, kRedMates, 3});
    // The store has to be filled before launch, since the game started there must find the
    // unfinished game to continue.
    seed(saved);
    launch();
    // Continue resumes the seeded position. The rook then goes from 26 up to 8 on the king's rank
    // while the other rook holds the rank below, which is mate; the long wait leaves time for the
    // game-over panel.
    play(Script()
             .tap(Script::button("str_double_mode"))
             .wait(0.3f)
             .tap(Script::button("str_continue"))
             .wait(0.3f)
             .move(26, 8)
             .wait(3));
    GameOverPanel* over = sceneChild<GameOverPanel>();
    ASSERT_NE(over, nullptr);
    const std::vector<FinishedGame> kept = FinishedGames::load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].gameType, GAME_TYPE_PVP);
    EXPECT_EQ(kept[0].outcome(), 1);
    // The record begins at the seeded position, not at the usual opening setup, so its single move
    // replays correctly.
    EXPECT_EQ(kept[0].record.start, kRedMates);
    EXPECT_EQ(kept[0].record.moves.size(), 1u);
    EXPECT_EQ(FinishedGames::resultsOf(FinishedGames::TWO_PLAYER_ROW).wins, 1);

    over->onReview(nullptr);
    play(Script().wait(0.5f));
    RecordPanel* panel = sceneChild<RecordPanel>();
    ASSERT_NE(panel, nullptr);
    // Red counts files from its own right, so column 8 is file 1, and going from row 2 to row 0 is
    // two ranks forward: R1+2.
    EXPECT_EQ(panel->getMoveNames(), std::vector<std::string>{"R1+2"});
    // Ply 0 is the position before any move, so the rook must be back on 26; closing the panel
    // puts it on 8 again.
    panel->stepTo(0);
    EXPECT_EQ(gameLayer()->getBoard()->getPieces().count(26), 1u);
    panel->onClose();
    play(Script().wait(0.5f));
    EXPECT_EQ(sceneChild<RecordPanel>(), nullptr);
    EXPECT_EQ(gameLayer()->getBoard()->getPieces().count(8), 1u);
}

TEST_F(ScreensTest, ExportWritesThePgnIntoTheDataFolderAndItReadsBack) {
    launch();
    Script game;
    game.tap(Script::button("str_double_mode")).wait(0.3f);
    for (const auto& move : kOpening) game.move(move[0], move[1]);
    play(game);
    const GameRecord live = gameLayer()->getBoard()->getBoardManager()->getGameRecord();
    std::string path;
    // The star is PGN's result mark for a game still in progress. The path is filled in by the
    // call and used by the checks below.
    ASSERT_TRUE(exportRecord(live, "*", "Two Players", path));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(path.rfind(rt::FileUtils::getInstance().getWritablePath() + "game-", 0), 0u) << path;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    dedovid::PgnGame read;
    std::string error;
    ASSERT_TRUE(dedovid::readPgn(text.str(), read, error)) << error;
    // Compares the parsed moves, not the text, so the file's layout may change as long as it reads
    // back to the same game.
    EXPECT_EQ(read.moves, live.moves);
    EXPECT_EQ(read.tag("Event"), "Two Players");
    // A second export in the same second takes a name of its own.
    std::string second;
    ASSERT_TRUE(exportRecord(live, "*", "Two Players", second));
    EXPECT_NE(second, path);
}

TEST_F(ScreensTest, StatisticsListTheKeptGamesNewestFirstAndReviewThemOnABoardOfTheirOwn) {
    StoreSeed saved;
    // The fields are type, level, result and date, with the moves after the bars. The older game
    // is stored first, so a list in stored order would fail the check for newest first.
    for (const char* text : {"1 0 3 1766600000||h2e2 h9g7 h0g2", "2 0 8 1766700000||b2e2"}) {
        FinishedGame game;
        ASSERT_TRUE(game.read(text)) << text;
        saved.finished.push_back(game);
    }
    seed(saved);
    launch();
    play(Script().tap(Script::button("str_stats")).wait(0.5f));
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    auto* stats = dynamic_cast<StatsPanel*>(scene->getChildByTag(BASE_PANEL_TAG));
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(stats->getKeptGames().size(), 2u);
    EXPECT_EQ(stats->getKeptGames()[0].gameType, GAME_TYPE_PVP);

    // Index 1 is the older game, the one with three moves.
    stats->onReview(1);
    play(Script().wait(0.5f));
    RecordPanel* panel = sceneChild<RecordPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMoveNames(), (std::vector<std::string>{"C2.5", "H8+7", "H2+3"}));
    EXPECT_EQ(scene->getChildByTag(BASE_PANEL_TAG), panel);  // the back key reaches it
    play(Script().back().wait(0.5f));
    EXPECT_EQ(sceneChild<RecordPanel>(), nullptr);
    // Both panels are found under the same tag, so this shows that one back key closed only the
    // review and left the statistics open beneath it, still on the menu scene.
    EXPECT_NE(dynamic_cast<StatsPanel*>(scene->getChildByTag(BASE_PANEL_TAG)), nullptr);
    EXPECT_NE(dynamic_cast<MenuScene*>(rt::Director::getInstance()->getRunningScene()), nullptr);
}

}  // namespace
}  // namespace screens_testing
