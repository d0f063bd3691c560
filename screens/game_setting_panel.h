// The settings panel: sound and move tips, the colour of the player's side, the difficulty.
#pragma once

#include <functional>

#include "runtime/widgets/radio_button.h"
#include "screens/game_panel.h"

namespace rt {
class Label;
class Menu;
class MenuItem;
class Ref;
}  // namespace rt

// Every change is applied and stored at once; the panel is simply closed. Its frame is shown at
// kContentScale, also after the open animation.
class GameSettingPanel : public GamePanel {
  public:
    static constexpr float kContentScale = 0.8f;
    static constexpr int kDifficultyCount = 4;

    static GameSettingPanel* create();
    bool init() override;
    void showPanel() override;
    void onSwitch(rt::Ref* sender);
    void onColorRadio(rt::RadioButton* button, rt::RadioButton::EventType type);
    void onDifficultyRadio(rt::RadioButton* button, rt::RadioButton::EventType type);
    void onClose(rt::Ref* sender);
    void onKeyBackHandle() override;
    ~GameSettingPanel() override;

    GameSettingPanel() = default;

  private:
    bool addSection(const char* headerKey, float centreY, float heightRatio, rt::Node*& box);
    bool addRadioOptions(rt::Node* box, int count, const rt::Vec2* positions,
                         const std::string* captionKeys, int selected,
                         void (GameSettingPanel::*listener)(rt::RadioButton*,
                                                            rt::RadioButton::EventType));
    bool addSwitches(rt::Node* box);
    rt::MenuItem* addLabelTap(rt::Menu* menu, const rt::Label* label,
                              const std::function<void()>& action);
};
