// The texture cache: one texture per picture file, found through the assets search path.
#include "runtime/render/texture_cache.h"

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"

namespace rt {

// Keeps textures under the name they were asked for, not the resolved path, so later requests by
// that name skip both the search and the decoding. Failed loads are not stored, and the next
// request tries again. Callers get plain pointers and need their own reference to outlast a
// removal.
TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(fileName);
    if (fullPath.empty()) {
        rt::log("picture not found: %s", fileName.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithFile(fullPath);
    if (texture == nullptr) return nullptr;
    textures_[fileName] = texture;
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (texture == nullptr) return;
    textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    textures_.erase(fileName);
}

// One texture may be stored under several keys, so the whole map is searched. The pointer is only
// compared, never followed, because erasing an entry may release the last reference.
void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace rt
