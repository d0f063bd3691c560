// The sprite-frame cache: frames by name, read from sprite-sheet property lists.
#include "runtime/render/sprite_frame_cache.h"

#include <cmath>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "runtime/render/texture_cache.h"

namespace rt {
namespace {

// Turns a sprite-sheet property list into named frames over one shared texture. Loading finds the
// sheet, gets its texture through TextureCache, then checks each frame entry on its own, so a bad
// entry is logged and passed over while the rest still load. Frames from sheets and frames added
// singly share one map, where a later frame replaces an earlier one of the same name; a separate
// set remembers which sheets were read. A lookup hands out a plain pointer, so code that keeps a
// frame past its removal must hold its own reference.
std::string folderOf(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Both comparisons are false for a NaN, so it is refused along with zero, negatives and sizes
// above the limit; the limit itself passes.
bool isPictureSize(float size) {
    return size > 0 && size <= float(Texture::MAX_SIZE);
}

bool isPictureOffset(float offset) {
    return std::fabs(offset) <= float(Texture::MAX_SIZE);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    FileUtils& files = FileUtils::getInstance();
    if (files.fullPathForFilename(plistFile).empty()) {
        rt::log("sprite sheet not found: %s", plistFile.c_str());
        return false;
    }
    ValueMap sheet = files.getValueMapFromFile(plistFile);
    const std::string textureName = sheet["texture"].asString();
    const ValueMap& frames = sheet["frames"].asValueMap();
    if (textureName.empty() || frames.empty()) {
        rt::log("sprite sheet %s has no texture or no frames", plistFile.c_str());
        return false;
    }
    // The texture's name is relative to the sheet's folder: "ui/sheet.plist" naming "sheet.png"
    // asks for "ui/sheet.png".
    Texture* texture = TextureCache::getInstance()->addImage(folderOf(plistFile) + textureName);
    if (texture == nullptr) return false;

    // The bounds come from the loaded texture, not from the sheet's own size entries. With a
    // texture 256 wide, x 196 and width 60 end at 256 and pass; x 200 ends at 260 and the frame is
    // skipped.
    const float textureWidth = float(texture->getPixelsWide());
    const float textureHeight = float(texture->getPixelsHigh());
    for (const auto& [name, value] : frames) {
        const ValueMap& fields = value.asValueMap();
        auto field = [&fields](const char* key) -> const Value* {
            auto it = fields.find(key);
            return it == fields.end() ? nullptr : &it->second;
        };
        const Value *x = field("x"), *y = field("y"), *w = field("width"), *h = field("height");
        if (!x || !y || !w || !h) {
            rt::log("sprite frame %s of %s lacks its rectangle", name.c_str(), plistFile.c_str());
            continue;
        }
        Rect rect(x->asFloat(), y->asFloat(), w->asFloat(), h->asFloat());
        // A rectangle outside the texture would read pixels that are not there. (Written so that
        // a NaN fails every test.)
        if (!(rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width > 0 &&
              rect.size.height > 0 && rect.getMaxX() <= textureWidth &&
              rect.getMaxY() <= textureHeight)) {
            rt::log("sprite frame %s of %s lies outside its texture", name.c_str(),
                    plistFile.c_str());
            continue;
        }
        // These four may be missing: the frame then counts as untrimmed, with its rectangle's size
        // and a zero offset.
        const Value* originalWidth = field("originalWidth");
        const Value* originalHeight = field("originalHeight");
        const Value* offsetX = field("offsetX");
        const Value* offsetY = field("offsetY");
        Size original(originalWidth ? originalWidth->asFloat() : rect.size.width,
                      originalHeight ? originalHeight->asFloat() : rect.size.height);
        Vec2 offset(offsetX ? offsetX->asFloat() : 0, offsetY ? offsetY->asFloat() : 0);
        // The sprite takes the untrimmed size as its own and draws at the offset, so neither may
        // be what no picture has: empty, not a number, or larger than a texture can be.
        if (!isPictureSize(original.width) || !isPictureSize(original.height) ||
            !isPictureOffset(offset.x) || !isPictureOffset(offset.y)) {
            rt::log("sprite frame %s of %s has an untrimmed size or offset no picture has",
                    name.c_str(), plistFile.c_str());
            continue;
        }
        // A skipped entry never gets here, so an earlier frame of that name stays in place.
        if (SpriteFrame* frame = SpriteFrame::create(texture, rect, offset, original))
            frames_[name] = frame;
    }
    // Reached even when every entry was skipped; the early returns above leave the sheet unmarked.
    loadedFiles_.insert(plistFile);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return loadedFiles_.count(plistFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        rt::log("sprite frame not found: %s", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace rt
