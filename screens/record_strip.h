// The record strip: the game's last two moves, numbered, in the band under the board; a tap
// opens the record panel.
#pragma once

#include <functional>

#include "runtime/base/geometry.h"
#include "runtime/scene/node.h"

struct GameRecord;
namespace rt {
class Label;
class MenuItem;
}  // namespace rt

class RecordStrip : public rt::Node {
  public:
    static RecordStrip* create(const rt::Size& size, const std::function<void()>& onTap);
    bool initWithSize(const rt::Size& size, const std::function<void()>& onTap);

    // Shows the record's last two moves, or the empty record's text.
    void showRecord(const GameRecord& record);
    const std::string& getText() const { return text_; }

  private:
    rt::Label* label_ = nullptr;
    std::string text_;
};
