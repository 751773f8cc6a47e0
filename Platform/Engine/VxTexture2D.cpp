/*
 * Takes a texture's pixel size from the PNG header without decoding the image. initWithImageData
 * stores the size only after readPngSize has accepted the bytes, and getContentSize divides it by
 * the director's scale factor on each call, so a changed scale shows at once.
 */
#include "VxTexture2D.h"

#include <cstring>

#include "VxDirector.h"

namespace {
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG integers are big-endian: the bytes 00 00 01 00 give 256 on a host of either byte order.
unsigned int readBE32(const unsigned char* p) {
    return (static_cast<unsigned int>(p[0]) << 24) | (static_cast<unsigned int>(p[1]) << 16) |
           (static_cast<unsigned int>(p[2]) << 8) | p[3];
}
}  // namespace

bool VxTexture2D::readPngSize(const unsigned char* data, unsigned long size, unsigned int* width, unsigned int* height) {
    // signature, IHDR length (13), "IHDR", width, height
    if (!data || size < 8 + 4 + 4 + 13 + 4) return false;
    if (memcmp(data, kPngSignature, 8) != 0) return false;
    // IHDR comes first and has 13 data bytes, which fixes the width at offset 16 and the height at
    // 20.
    if (readBE32(data + 8) != 13 || memcmp(data + 12, "IHDR", 4) != 0) return false;
    unsigned int w = readBE32(data + 16);
    unsigned int h = readBE32(data + 20);
    // PNG limits both dimensions to 2^31-1.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

bool VxTexture2D::initWithImageData(const unsigned char* data, unsigned long size) {
    unsigned int w = 0;
    unsigned int h = 0;
    if (!readPngSize(data, size, &w, &h)) return false;
    m_uPixelsWide = w;
    m_uPixelsHigh = h;
    return true;
}

VxSize VxTexture2D::getContentSize() const {
    float scale = VxDirector::sharedDirector()->getContentScaleFactor();
    return VxSize(m_uPixelsWide / scale, m_uPixelsHigh / scale);
}
