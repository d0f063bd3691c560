// Sprite frames by name, filled from sprite-sheet property lists.
//
// A sprite sheet is an XML property list (<plist version="1.0"><dict>...) whose root dictionary
// holds:
//   "texture"                        string, the texture's file name relative to the plist's
//                                    folder ("dedovid.png");
//   "textureWidth", "textureHeight"  integers, the texture's size in pixels;
//   "frames"                         dictionary from frame name ("bg_piece_red.png") to:
//     "x", "y"                          integers, top-left corner of the frame's pixels in the
//                                       texture (pixels, y down);
//     "width", "height"                 integers, the size of those (trimmed) pixels;
//     "originalWidth", "originalHeight" integers, the untrimmed picture's size (the sprite's
//                                       content size);
//     "offsetX", "offsetY"              integers, the centre of the trimmed rectangle relative to
//                                       the centre of the untrimmed picture, x right, y up
//                                       (0 and 0 when not trimmed).
// Frames are never rotated. One texture pixel is one design unit. A frame whose rectangle leaves
// the texture, or whose untrimmed size or offset is not a number, not positive or larger than
// Texture::MAX_SIZE, is logged and left out.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "runtime/render/sprite_frame.h"

namespace rt {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of the sheet (a file name on the assets search path, such as
    // "res/dedovid.plist"); frames of the same name are replaced. False, with a log line, when
    // the sheet or its texture cannot be read; frames with missing fields are skipped.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, with a log line, when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedFiles_;
};

}  // namespace rt
