// The board view's gallery pages: a full board between two players and against the computer.
#include "apps/gallery/board_pages.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/gallery/ui_pages.h"
#include "board/chess_board.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_label.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace gallery {

namespace {

// Shows one live chess board in a scene of its own, with a button row below it and a status line
// that reports what the board is doing. createBoardPage leads to initWithPage, which empties the
// game data store before it creates the board, so that the board is made with the chosen game type
// in place. After that a scheduled loop steps the board and rewrites the status line. The buttons
// call the board directly; the words they leave in lastRequest_ appear at the next loop.
const rt::Rgba kWhite(255, 255, 255, 255);
const rt::Rgba kInk(10, 20, 25, 255);
constexpr float kLoopSeconds = 0.1f;
// Indexed by getBoardState(), so the order has to follow the board's state numbers from 0 to 5.
const char* const kStateNames[6] = {"set up", "turn", "moving", "undoing", "ending", "over"};

rt::Label* caption(const std::string& value, float size) {
    return TzLabelUtils::createLabelWithSizeColorAndOutline(value, size, kWhite, 2, kInk, "");
}

// A fresh store in a scratch folder, so every run of a page starts alike.
void useScratchStore(GAME_TYPE type) {
    // The process id in the folder name keeps two galleries that run at the same time from sharing
    // one store.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dedovid-gallery-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Both singletons go before the file is removed and the path changes; otherwise values held in
    // memory from the previous page could carry over into this one.
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    // Removing a file that does not exist is no error here, so the first page of a run passes as
    // well.
    std::filesystem::remove(folder / rt::KeyValueStore::FILE_NAME);
    rt::FileUtils::getInstance().setWritablePath(folder.string());
    GameData* data = GameData::getInstance();
    data->setGameType(type);
    data->setDifficulty(0);
}

class BoardPageScene : public rt::Scene {
  public:
    static BoardPageScene* create(int boardPage, int number) {
        return rt::createWith<BoardPageScene>(&BoardPageScene::initWithPage, boardPage, number);
    }
    BoardPageScene() = default;

    bool initWithPage(int boardPage, int number) {
        if (!init()) return false;
        const bool againstComputer = boardPage == 1;
        // This has to come before ChessBoard::create. Page 1 plays the computer; any other number
        // gives a board for two.
        useScratchStore(againstComputer ? GAME_TYPE_PVC : GAME_TYPE_PVP);
        // The computer's book choices and perturbation follow the C generator.
        std::srand(11);
        const rt::Size win = rt::Director::getInstance()->getWinSize();
        addChild(rt::ColorLayer::create(rt::Rgba(38, 52, 58, 255)), -10);

        board_ = ChessBoard::create();
        if (board_ == nullptr) return false;
        board_->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(board_);

        status_ = addToolkitPageFrame(
            this, number, againstComputer ? "Board against the computer" : "Board, two players");

        addButtons(win, againstComputer);
        schedule([this](float dt) { loop(dt); }, kLoopSeconds, "board_loop");
        // A step of zero seconds fills the status line at once instead of after the first 0.1 s.
        // It needs board_ and status_, so both are set above.
        loop(0);
        return true;
    }

  private:
    void addButtons(const rt::Size& win, bool againstComputer) {
        rt::Menu* buttons = rt::Menu::create();
        // The item's callback holds its own copy of the action, because the reference passed in
        // ends with this call.
        const auto add = [buttons](const char* name, const std::function<void()>& action) {
            rt::MenuItemLabel* item =
                rt::MenuItemLabel::create(caption(name, 34), [action](rt::Ref*) { action(); });
            GameLogic::nameButton(item, name);
            buttons->addChild(item);
        };
        add("Undo", [this] { note(board_->undoMove() ? "undo" : "no undo now"); });
        add("Hint", [this] { note(board_->showHints() ? "hint asked for" : "no new hint"); });
        add("Restart", [this] {
            board_->restartGame();
            note("restarted");
        });
        // This button leaves no note, so the status line goes on showing the request before it.
        if (againstComputer) add("Give first", [this] { board_->giveFirst(); });
        buttons->alignItemsHorizontallyWithPadding(36);
        buttons->setPosition(win.width * 0.5f,
                             win.height * 0.5f - board_->getContentSize().height * 0.5f - 60);
        addChild(buttons, 10);
    }

    void note(const std::string& what) { lastRequest_ = what; }

    void loop(float dt) {
        // The board steps first, so the line below describes the state after this step.
        board_->boardLoop(dt);
        const int state = board_->getBoardState();
        char line[160];
        // Text beyond 159 characters is cut off, and a state outside 0 to 5 reads as "set up"
        // instead of indexing past the table.
        std::snprintf(line, sizeof line, "%s  %s to move  %.0f s  %s%s",
                      kStateNames[state >= 0 && state < 6 ? state : 0],
                      board_->getCurPlayer() == 0 ? "red" : "black", board_->getGameTime(),
                      board_->isSearchRunning() ? "thinking  " : "", lastRequest_.c_str());
        status_->setString(line);
    }

    ChessBoard* board_ = nullptr;
    rt::Label* status_ = nullptr;
    std::string lastRequest_;
};

}  // namespace

rt::Scene* createBoardPage(int boardPage, int number) {
    return BoardPageScene::create(boardPage, number);
}

}  // namespace gallery
