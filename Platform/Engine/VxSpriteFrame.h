#ifndef VX_SPRITE_FRAME_H
#define VX_SPRITE_FRAME_H

#include <string>

#include "VxObject.h"
#include "VxTypes.h"

class VxTexture2D;

// A picture: a rectangle of a texture (retained), with the trimmed offset and the untrimmed size.
class VxSpriteFrame : public VxObject {
public:
    ~VxSpriteFrame() override;

    // Rectangle in pixels of the texture (autoreleased).
    static VxSpriteFrame* create(VxTexture2D* texture, const VxRect& rectInPixels, bool rotated,
                                 const VxPoint& offsetInPixels, const VxSize& originalSizeInPixels);
    // The rectangle in points, no trimming (autoreleased).
    static VxSpriteFrame* createWithTexture(VxTexture2D* texture, const VxRect& rect);

    VxTexture2D* getTexture() const { return m_pTexture; }
    const VxRect& getRectInPixels() const { return m_rectInPixels; }
    VxRect getRect() const;   // points
    bool isRotated() const { return m_bRotated; }
    const VxPoint& getOffsetInPixels() const { return m_ptOffsetInPixels; }
    const VxSize& getOriginalSizeInPixels() const { return m_sizeOriginalInPixels; }
    VxSize getOriginalSize() const;   // points
    // Name under which the frame cache knows it (empty for frames made directly).
    const std::string& getName() const { return m_szName; }
    void setName(const std::string& name) { m_szName = name; }

private:
    VxSpriteFrame() = default;
    VxTexture2D* m_pTexture = nullptr;
    VxRect m_rectInPixels;
    bool m_bRotated = false;
    VxPoint m_ptOffsetInPixels;
    VxSize m_sizeOriginalInPixels;
    std::string m_szName;
};

#endif
