#ifndef VX_SPRITE_FRAME_CACHE_H
#define VX_SPRITE_FRAME_CACHE_H

#include <map>
#include <string>
#include <vector>

class VxSpriteFrame;

// Sprite frames by name, read from ".plist" atlases: the XML property list with a "frames" dict
// (frame name -> frame description) and a "metadata" dict ("format" 0 to 3, "textureFileName").
// Format 0 gives x, y, width, height, offsetX, offsetY, originalWidth, originalHeight; formats 1 and 2
// give "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "sourceSize" "{w,h}" and (2) "rotated"; format 3
// gives "textureRect", "textureRotated", "spriteOffset", "spriteSourceSize" and "aliases".
// The atlas's texture is the metadata's textureFileName, next to the atlas; without one, the
// atlas name with ".plist" replaced by ".png" ("X.plist" -> "X.png"). It loads through the texture
// cache (and so through the image hook).
class VxSpriteFrameCache {
public:
    static VxSpriteFrameCache* sharedSpriteFrameCache();

    // False (logged, nothing added) when the atlas or its texture cannot be read or is malformed;
    // a single malformed frame entry is skipped. An atlas already read is not read again.
    bool addSpriteFramesWithFile(const char* plist);
    bool addSpriteFramesWithFile(const char* plist, const char* textureFile);
    // Removes the frames the atlas added (those not replaced since by another atlas).
    void removeSpriteFramesFromFile(const char* plist);
    bool isAtlasLoaded(const char* plist) const;

    void addSpriteFrame(VxSpriteFrame* frame, const char* name);
    void removeSpriteFrameByName(const char* name);
    void removeSpriteFrames();
    // Frames held by the cache alone.
    void removeUnusedSpriteFrames();
    // Null (logged) when there is no such frame.
    VxSpriteFrame* spriteFrameByName(const char* name) const;
    unsigned int getFrameCount() const { return static_cast<unsigned int>(m_mapFrames.size()); }

private:
    VxSpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);
    void putFrame(VxSpriteFrame* frame, const std::string& name, const std::string& atlas);
    void dropFrame(const std::string& name);

    std::map<std::string, VxSpriteFrame*> m_mapFrames;               // retained
    std::map<std::string, std::string> m_mapFrameAtlas;              // frame name -> atlas that added it
    std::map<std::string, std::vector<std::string>> m_mapAtlasFrames;  // atlas -> its frame names
};

#endif
