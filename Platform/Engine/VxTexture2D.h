#ifndef VX_TEXTURE2D_H
#define VX_TEXTURE2D_H

#include <string>

#include "VxObject.h"
#include "VxTypes.h"

// A texture. Headless: what is kept of the image is its size, read from the PNG header (IHDR).
class VxTexture2D : public VxObject {
public:
    VxTexture2D() = default;

    // The image bytes must be a PNG (signature and IHDR with a non-zero size); false otherwise,
    // and the texture is left as it was.
    bool initWithImageData(const unsigned char* data, unsigned long size);
    // Size of a PNG image from its header; false when the bytes are no PNG.
    static bool readPngSize(const unsigned char* data, unsigned long size, unsigned int* width, unsigned int* height);

    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    VxSize getContentSizeInPixels() const { return VxSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh)); }
    VxSize getContentSize() const;   // points, through the content scale
    const std::string& getKey() const { return m_szKey; }
    void setKey(const std::string& key) { m_szKey = key; }

private:
    std::string m_szKey;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
};

#endif
