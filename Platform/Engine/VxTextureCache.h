#ifndef VX_TEXTURE_CACHE_H
#define VX_TEXTURE_CACHE_H

#include <map>
#include <string>
#include <vector>

class VxTexture2D;

// Textures by key (the image's package name or device path, as given). The cache holds one
// reference to each texture; a texture whose retain count is 1 is held by nobody else.
//
// Every image load takes its bytes from the registered hook object's RvEncImageLoader_GetImageData
// with the full path (VxFileUtils::fullPathFromRelativePath: package names unchanged) and frees
// them with delete[]. When no hook object is registered the file is read directly with
// VxFileUtils::getFileData. Bytes that are missing or no PNG give no texture (null, logged).
class VxTextureCache {
public:
    static VxTextureCache* sharedTextureCache();

    // The cached texture, or a new one loaded now; null when the image cannot be loaded.
    VxTexture2D* addImage(const char* path);
    VxTexture2D* textureForKey(const char* key) const;
    void removeTexture(VxTexture2D* texture);
    void removeTextureForKey(const char* key);
    // Textures held by the cache alone.
    void removeUnusedTextures();
    void removeAllTextures();
    // Reads every texture's image again through the hook (after the drawing context was recreated);
    // a texture whose image cannot be read keeps its old size.
    void reloadAllTextures();

    unsigned int getTextureCount() const { return static_cast<unsigned int>(m_mapTextures.size()); }
    std::vector<std::string> getKeys() const;
    // Image loads so far (first loads and reloads).
    unsigned int getImageLoadCount() const { return m_uImageLoads; }

private:
    VxTextureCache() = default;
    bool loadImage(VxTexture2D* texture, const std::string& path);
    std::map<std::string, VxTexture2D*> m_mapTextures;
    unsigned int m_uImageLoads = 0;
};

#endif
