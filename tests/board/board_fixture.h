// The board tests' scene: a fresh game data store, a board at the window centre driven by taps at
// cell centres, its loop stepped every 0.1 s of frames, and the sounds it played.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "board/chess_board.h"
#include "board/piece.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "services/tz_text_manager.h"
#include "tests/singletons.h"
#include "tests/ui/ui_fixture.h"

namespace board_testing {

// Start position, and a few small ones. Rows from the top (black's side); "=" black to move.
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";
// Red's rook on 53 mates with 53->8.
constexpr const char* kMateInOne = "4k4/R8/9/9/9/8R/9/9/9/3K5";
// Red's rook checks from 9 and 0 in turn while black's king steps between 4 and 13.
constexpr const char* kPerpetualCheck = "4k4/R8/9/9/9/9/9/9/9/3K5";
// Red's rook on 76 is pinned against its king on 85 by black's rook on 4.
constexpr const char* kPinnedRook = "3kr4/9/9/9/9/9/9/9/4R4/4K4";

// A board that records its sounds instead of playing them.
class RecordingBoard : public ChessBoard {
  public:
    static RecordingBoard* create() { return rt::createObject<RecordingBoard>(); }
    std::vector<std::string> sounds;

  protected:
    void playEffect(const std::string& file) override { sounds.push_back(file); }
};

// Counts level-data events and remembers what each one saw.
class LevelListener : public rt::Ref, public TzDataChangeListener {
  public:
    void dataChangedHandle(int) override {
        LevelData* level = LevelData::getInstance();
        states.push_back(level->getBoardState());
        results.push_back(level->getGameResult());
    }
    std::vector<int> states;
    std::vector<int> results;
};

class BoardTest : public ui_testing::UiTest {
  protected:
    // Frames per loop step: the game screen calls boardLoop every 0.1 s.
    static constexpr int kFramesPerStep = 5;

    void SetUp() override {
        UiTest::SetUp();
        singletons::resetModel();
        std::remove(
            (rt::FileUtils::getInstance().getWritablePath() + "/" + rt::KeyValueStore::FILE_NAME)
                .c_str());
        std::srand(7);
    }
    void TearDown() override {
        if (board_ != nullptr) board_->removeFromParent();
        board_ = nullptr;
        waitForSearch();
        if (listener_ != nullptr) {
            LevelData::getInstance()->removeAListener(listener_);
            listener_->release();
        }
        singletons::resetModel();
        UiTest::TearDown();
    }

    static GameData* data() { return GameData::getInstance(); }

    // A board for a game of that type: from `saved` (with that many seconds played) when given,
    // else from what the store gives. The first loop step has not run yet.
    RecordingBoard* makeBoard(GAME_TYPE type, const std::string& saved = "", int seconds = 0) {
        data()->setGameType(type);
        if (!saved.empty()) data()->saveChessData(saved, seconds);
        board_ = RecordingBoard::create();
        EXPECT_NE(board_, nullptr);
        board_->setPosition(window().width * 0.5f, window().height * 0.5f);
        scene_->addChild(board_);
        return board_;
    }

    LevelListener* listenLevel() {
        listener_ = new LevelListener();
        LevelData::getInstance()->addAListener(listener_);
        listener_->states.clear();
        listener_->results.clear();
        return listener_;
    }

    // The world point of a cell's centre.
    rt::Vec2 cell(int index) const {
        return board_->getBoardSprite()->convertToWorldSpace(board_->getGridPosByIndex(index));
    }
    // The world point of a point of the board picture.
    rt::Vec2 onPicture(float x, float y) const {
        return board_->getBoardSprite()->convertToWorldSpace(rt::Vec2(x, y));
    }
    void tapCell(int index) { tap(cell(index)); }

    // Loop steps of 0.1 s, each after its five frames.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            frames(kFramesPerStep);
            board_->boardLoop(kFramesPerStep * kFrame);
        }
    }
    // Waits for the worker, whatever its speed, without letting game time pass.
    static void waitForSearch() {
        while (ChessBoard::getRunningSearchWorkers() > 0) std::this_thread::yield();
    }
    // Steps until the board waits in a turn with no search running and no outcome unused
    // (at most `limit` steps).
    void settle(int limit = 100) {
        for (int i = 0; i < limit; ++i) {
            waitForSearch();
            const bool waitingForComputer =
                board_->isAITurn() && board_->getBoardState() == BOARD_STATE_TURN;
            if (board_->getBoardState() != BOARD_STATE_MOVING &&
                board_->getBoardState() != BOARD_STATE_UNDOING &&
                board_->getBoardState() != BOARD_STATE_INIT && !waitingForComputer &&
                !board_->getIsHintRequested()) {
                return;
            }
            step();
        }
        ADD_FAILURE() << "the board did not settle";
    }
    // A person's move by two taps, then the slide and what follows.
    void play(int from, int to) {
        tapCell(from);
        tapCell(to);
        settle();
    }

    // The last-move marks show the move from `from` to `to` in the pair of the colour the moving
    // side is drawn in (the first pair for red, the second for black), the other pair hidden.
    void expectMoveMarked(int from, int to, bool drawnInBlack = false) const {
        const std::vector<rt::Sprite*>& marks = board_->getTrackSprites();
        const int shown = drawnInBlack ? 2 : 0;
        const int hidden = 2 - shown;
        EXPECT_TRUE(marks[shown]->isVisible());
        EXPECT_TRUE(marks[shown + 1]->isVisible());
        EXPECT_FALSE(marks[hidden]->isVisible());
        EXPECT_FALSE(marks[hidden + 1]->isVisible());
        EXPECT_EQ(marks[shown]->getPosition(), board_->getGridPosByIndex(from));
        EXPECT_EQ(marks[shown + 1]->getPosition(), board_->getGridPosByIndex(to));
    }

    std::string text(const char* key) const {
        return TzTextManager::getInstance()->getStringByName(key);
    }
    static int count(const std::vector<std::string>& list, const std::string& item) {
        int n = 0;
        for (const std::string& entry : list) n += entry == item ? 1 : 0;
        return n;
    }
    // Lines of the log that mention `part`.
    static int logged(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // The board's pieces as a board data array, to compare with the board manager's.
    std::vector<int> shownCodes() const {
        std::vector<int> codes(dedovid::BOARD_CELLS, 0);
        for (const auto& entry : board_->getPieces())
            codes[entry.first] = entry.second->getPieceCode();
        return codes;
    }
    std::vector<int> managerCodes() const {
        const unsigned char* cells = board_->getBoardManager()->getBoardData();
        return std::vector<int>(cells, cells + dedovid::BOARD_CELLS);
    }

    // The announcement banner on the board picture, or null.
    rt::Sprite* banner() const {
        for (rt::Node* child : board_->getBoardSprite()->getChildren()) {
            if (child->getLocalZOrder() == 999) return static_cast<rt::Sprite*>(child);
        }
        return nullptr;
    }
    rt::Label* bannerLabel() const {
        rt::Sprite* shown = banner();
        if (shown == nullptr || shown->getChildren().empty()) return nullptr;
        return static_cast<rt::Label*>(shown->getChildren().front());
    }

    RecordingBoard* board_ = nullptr;
    LevelListener* listener_ = nullptr;
};

}  // namespace board_testing
