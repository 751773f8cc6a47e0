/*
 * Keeps one texture per path string and loads it on the first request. addImage answers from the
 * map or runs loadImage, which fetches the bytes, lets the texture read its size from them and
 * frees them. The map owns one reference per entry, so each removal path erases the entry and
 * releases that reference.
 */
#include "VxTextureCache.h"

#include "RvInterface.h"
#include "VxCommon.h"
#include "VxFileUtils.h"
#include "VxTexture2D.h"

VxTextureCache* VxTextureCache::sharedTextureCache() {
    static VxTextureCache* s_cache = new VxTextureCache();
    return s_cache;
}

bool VxTextureCache::loadImage(VxTexture2D* texture, const std::string& path) {
    VxFileUtils* fu = VxFileUtils::sharedFileUtils();
    std::string fullPath = fu->fullPathFromRelativePath(path.c_str());
    unsigned long size = 0;
    unsigned char* data = nullptr;
    if (RvInterface* hook = RvInterface::shareInterface(nullptr)) {
        data = hook->RvEncImageLoader_GetImageData(fullPath.c_str(), &size);
    } else {
        data = fu->getFileData(fullPath.c_str(), "rb", &size);
    }
    // Counted before the outcome is known, so failed loads are included.
    ++m_uImageLoads;
    // Noted now because the log line below needs it after the buffer is freed.
    bool hadData = data != nullptr;
    bool ok = hadData && texture->initWithImageData(data, size);
    delete[] data;
    if (!ok) VxLog("VxTextureCache: cannot load image %s (%s)", path.c_str(), hadData ? "not a PNG image" : "no data");
    return ok;
}

VxTexture2D* VxTextureCache::addImage(const char* path) {
    if (!path || !path[0]) return nullptr;
    auto it = m_mapTextures.find(path);
    if (it != m_mapTextures.end()) return it->second;
    VxTexture2D* texture = new VxTexture2D();
    if (!loadImage(texture, path)) {
        texture->release();
        return nullptr;
    }
    texture->setKey(path);
    // The reference from construction passes to the map without a further retain. A caller that
    // keeps the pointer beyond the entry's removal must retain it.
    m_mapTextures[path] = texture;
    return texture;
}

VxTexture2D* VxTextureCache::textureForKey(const char* key) const {
    if (!key) return nullptr;
    auto it = m_mapTextures.find(key);
    return it == m_mapTextures.end() ? nullptr : it->second;
}

// Searches by pointer, since the key is not given. A texture that is not in the map is left alone
// and not released.
void VxTextureCache::removeTexture(VxTexture2D* texture) {
    for (auto it = m_mapTextures.begin(); it != m_mapTextures.end(); ++it) {
        if (it->second == texture) {
            m_mapTextures.erase(it);
            texture->release();
            return;
        }
    }
}

void VxTextureCache::removeTextureForKey(const char* key) {
    if (VxTexture2D* texture = textureForKey(key)) removeTexture(texture);
}

void VxTextureCache::removeUnusedTextures() {
    for (auto it = m_mapTextures.begin(); it != m_mapTextures.end();) {
        if (it->second->retainCount() == 1) {
            VxTexture2D* texture = it->second;
            // erase returns the following entry, which keeps the loop valid after the removal.
            it = m_mapTextures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void VxTextureCache::removeAllTextures() {
    std::map<std::string, VxTexture2D*> old;
    // The swap empties the cache before the first release, so the releases never work on the live
    // map.
    old.swap(m_mapTextures);
    for (auto& kv : old) kv.second->release();
}

void VxTextureCache::reloadAllTextures() {
    // Loads into the existing objects, so pointers held elsewhere stay valid.
    for (auto& kv : m_mapTextures) loadImage(kv.second, kv.first);
}

std::vector<std::string> VxTextureCache::getKeys() const {
    std::vector<std::string> keys;
    for (const auto& kv : m_mapTextures) keys.push_back(kv.first);
    return keys;
}
