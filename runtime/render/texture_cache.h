// Textures by file name, loaded once and shared by every sprite that shows them.
#pragma once

#include <string>
#include <unordered_map>

#include "runtime/base/ref.h"
#include "runtime/render/texture.h"

namespace rt {

// File names are resolved through the assets search path ("res/bg_menu.png"); the cache holds
// one reference to each texture until it is removed.
class TextureCache {
  public:
    static TextureCache* getInstance();

    // The cached texture of that file, loaded on first use; null when the file cannot be read.
    Texture* addImage(const std::string& fileName);
    // Stores a texture made elsewhere under a key (replacing an earlier one).
    void addTexture(Texture* texture, const std::string& key);
    Texture* getTextureForKey(const std::string& fileName) const;
    void removeTextureForKey(const std::string& fileName);
    void removeTexture(Texture* texture);
    void removeAllTextures();

  private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace rt
