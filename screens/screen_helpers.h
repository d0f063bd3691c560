// Small helpers the screens share: texts by key, the button sound, full-window backgrounds.
#pragma once

#include <string>

namespace rt {
class Node;
class Sprite;
struct Size;
}  // namespace rt

// The text of a key in the device language; empty when the key is missing.
std::string textOf(const std::string& key);

void playButtonSound();

// A sprite of the picture file scaled uniformly to cover the window, centred on it, added to
// the parent (first, so that it lies beneath the rest); null when the picture cannot be loaded.
rt::Sprite* addCoveringBackground(rt::Node* parent, const std::string& pictureFile);
// Scales and places such a background for a window of that size (design units).
void coverWindowWith(rt::Sprite* background, const rt::Size& window);
