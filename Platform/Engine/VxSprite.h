#ifndef VX_SPRITE_H
#define VX_SPRITE_H

#include <string>

#include "VxNode.h"

class VxSpriteFrame;
class VxTexture2D;

// A node that shows a rectangle of a texture: a whole image file, a part of it, or a sprite frame.
// Its content size is the picture's untrimmed size; its anchor is the centre. The creators return
// null (logged) when the image or frame cannot be had.
class VxSprite : public VxNode {
public:
    VxSprite();
    ~VxSprite() override;

    static VxSprite* create();   // no picture
    static VxSprite* create(const char* file);
    static VxSprite* create(const char* file, const VxRect& rect);   // rect in points
    static VxSprite* createWithTexture(VxTexture2D* texture);
    static VxSprite* createWithTexture(VxTexture2D* texture, const VxRect& rect);
    static VxSprite* createWithSpriteFrame(VxSpriteFrame* frame);
    static VxSprite* createWithSpriteFrameName(const char* name);

    bool initWithFile(const char* file);
    bool initWithFile(const char* file, const VxRect& rect);
    bool initWithTexture(VxTexture2D* texture, const VxRect& rect);
    bool initWithSpriteFrame(VxSpriteFrame* frame);
    bool initWithSpriteFrameName(const char* name);

    // Shows another frame: texture, rectangle and size follow it.
    void setDisplayFrame(VxSpriteFrame* frame);
    // The frame of that name from the frame cache; false (nothing changes) when there is none.
    bool setDisplayFrameName(const char* name);
    VxSpriteFrame* displayFrame() const { return m_pDisplayFrame; }
    bool isFrameDisplayed(VxSpriteFrame* frame) const { return frame && frame == m_pDisplayFrame; }
    // The frame's name, or the image file's name for a sprite made from a file.
    const std::string& getDisplayFrameName() const { return m_szDisplayName; }

    VxTexture2D* getTexture() const { return m_pTexture; }
    void setTexture(VxTexture2D* texture);
    void setTextureRect(const VxRect& rect);   // points
    const VxRect& getTextureRect() const { return m_rectTexture; }
    bool isTextureRectRotated() const { return m_bRectRotated; }

    void setFlipX(bool flip) { m_bFlipX = flip; }
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool flip) { m_bFlipY = flip; }
    bool isFlipY() const { return m_bFlipY; }

private:
    template <class F>
    static VxSprite* make(F init);

    VxTexture2D* m_pTexture = nullptr;         // retained
    VxSpriteFrame* m_pDisplayFrame = nullptr;  // retained
    std::string m_szDisplayName;
    VxRect m_rectTexture;
    bool m_bRectRotated = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

#endif
