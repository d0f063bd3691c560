// Small helpers the screens share: texts by key, difficulty keys, the button sound, the notch's
// room and full-window backgrounds.
#pragma once

#include <string>

namespace rt {
class Node;
class Sprite;
struct Size;
}  // namespace rt

// The text of a key in the device language; empty when the key is missing.
std::string textOf(const std::string& key);
// The text key naming a difficulty against the computer (0 the easiest).
std::string difficultyKey(int difficulty);

void playButtonSound();

// The height kept clear at the top of a window of that height for a notched screen's cut-out;
// 0 on a screen without one.
float notchHeight(float windowHeight);

// A sprite of the picture file scaled uniformly to cover the window, centred on it, added to
// the parent (first, so that it lies beneath the rest); null when the picture cannot be loaded.
rt::Sprite* addCoveringBackground(rt::Node* parent, const std::string& pictureFile);
// Scales and places such a background for a window of that size (design units).
void coverWindowWith(rt::Sprite* background, const rt::Size& window);
