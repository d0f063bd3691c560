// The record panel: the game's move list above the board and the review steps below it; the
// board itself shows the position reviewed, read-only, until the panel closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/game_record.h"
#include "screens/game_panel.h"

class ChessBoard;
namespace rt {
class Label;
class Node;
class ScrollView;
}  // namespace rt

// Where the panel's two frames go, in window coordinates: the list frame centred in the band
// from the board's top to listTop, the steps frame centred on stepsY. The board stays undimmed.
struct RecordPanelLayout {
    float boardBottom;
    float boardTop;
    float listTop;
    float stepsY;
};

class RecordPanel : public GamePanel {
  public:
    // The layout around the board of the screen beneath, for a window of that size.
    using LayoutForWindow = std::function<RecordPanelLayout(const rt::Size& window)>;

    // Opens on the last move. `result` is the PGN result written on export ("*" while the game
    // goes on); `title` names the game there. The frames follow the window's size.
    static RecordPanel* create(ChessBoard* board, const GameRecord& record,
                               const LayoutForWindow& layoutFor, const std::string& result,
                               const std::string& title);
    bool initWithRecord(ChessBoard* board, const GameRecord& record,
                        const LayoutForWindow& layoutFor, const std::string& result,
                        const std::string& title);
    ~RecordPanel() override;

    // Shows the position after `ply` moves (clamped to the record) on the board.
    void stepTo(int ply);
    int getPly() const { return ply_; }
    int getMoveCount() const { return static_cast<int>(record_.moves.size()); }
    const std::vector<std::string>& getMoveNames() const { return names_; }

    void onStep(int delta);
    void onExport();
    void onClose();
    void onKeyBackHandle() override { onClose(); }
    void onWindowResized(const rt::Size& window) override;

  private:
    bool addListFrame(const RecordPanelLayout& layout);
    bool addStepsFrame(const RecordPanelLayout& layout);
    // Dims the window but for the board and builds the frames for the window's layout.
    bool layOut(const rt::Size& window);
    // Keeps the current move's row in view and marks its move.
    void showCurrentMove();

    ChessBoard* board_ = nullptr;  // retained
    GameRecord record_;
    std::vector<std::string> names_;
    std::string result_;
    std::string title_;
    int ply_ = 0;
    rt::ScrollView* list_ = nullptr;
    rt::Node* mark_ = nullptr;
    rt::Label* counter_ = nullptr;
    float rowHeight_ = 0;
    LayoutForWindow layoutFor_;
    rt::Node* bottomDim_ = nullptr;
    rt::Node* topDim_ = nullptr;
};
