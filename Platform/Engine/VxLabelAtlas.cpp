/*
 * Maps each byte of a string to a cell of a texture and works out two rectangles for it: the
 * source in the image and the place in the label. The file name overload of initWithString loads
 * the texture and passes it to the overload that stores everything. cellOf is the one bounds check
 * behind hasGlyph and getGlyphRect. A change of text or cell size must end in updateSize, or the
 * content size goes stale.
 */
#include "VxLabelAtlas.h"

#include "VxCommon.h"
#include "VxDirector.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

VxLabelAtlas::~VxLabelAtlas() { VX_SAFE_RELEASE(m_pTexture); }

VxLabelAtlas* VxLabelAtlas::create(const char* text, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    VxLabelAtlas* label = new VxLabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
        // Deleted directly, since the label is not in the autorelease pool yet.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool VxLabelAtlas::initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    VxTexture2D* texture = charMapFile ? VxTextureCache::sharedTextureCache()->addImage(charMapFile) : nullptr;
    if (!texture) {
        VxLog("VxLabelAtlas initWithString: no char map [%s]", charMapFile ? charMapFile : "null");
        return false;
    }
    return initWithString(text, texture, itemWidth, itemHeight, startCharMap);
}

bool VxLabelAtlas::initWithString(const char* text, VxTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    if (!texture || itemWidth == 0 || itemHeight == 0) {
        VxLog("VxLabelAtlas initWithString: no texture or empty cell (%ux%u)", itemWidth, itemHeight);
        return false;
    }
    // Retained before the old one is released: if both are the same texture, releasing first could
    // destroy it.
    texture->retain();
    VX_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    m_uItemWidth = itemWidth;
    m_uItemHeight = itemHeight;
    m_uStartChar = startCharMap;
    m_szString = text ? text : "";
    updateSize();
    return true;
}

void VxLabelAtlas::setString(const char* text) {
    m_szString = text ? text : "";
    updateSize();
}

void VxLabelAtlas::updateSize() {
    // Three bytes with cells of 12 by 16 give 36 by 16 pixels.
    setContentSizeInPixels(
        VxSize(static_cast<float>(m_szString.size() * m_uItemWidth), static_cast<float>(m_uItemHeight)));
}

unsigned int VxLabelAtlas::getCellCount() const {
    if (!m_pTexture || m_uItemWidth == 0 || m_uItemHeight == 0) return 0;
    // Whole cells only: 100 pixels with 16-pixel cells make 6 per row, and the last 4 pixels are
    // unused.
    return (m_pTexture->getPixelsWide() / m_uItemWidth) * (m_pTexture->getPixelsHigh() / m_uItemHeight);
}

bool VxLabelAtlas::cellOf(unsigned int index, unsigned int* cell) const {
    if (index >= m_szString.size()) return false;
    // Without the unsigned char step, bytes from 128 up would turn negative where char is signed
    // and become huge codes.
    unsigned int code = static_cast<unsigned char>(m_szString[index]);
    // The first test must come before the subtraction, which would wrap. With start 48 and 10
    // cells, '7' (55) is cell 7 and ':' (58) has none.
    if (code < m_uStartChar || code - m_uStartChar >= getCellCount()) return false;
    *cell = code - m_uStartChar;
    return true;
}

bool VxLabelAtlas::hasGlyph(unsigned int index) const {
    unsigned int cell = 0;
    return cellOf(index, &cell);
}

VxRect VxLabelAtlas::getGlyphRect(unsigned int index) const {
    unsigned int cell = 0;
    if (!cellOf(index, &cell)) return VxRect();
    // Not zero here, as cellOf succeeds only when there are cells. With 4 per row and 16-pixel
    // cells, cell 6 is column 2, row 1, at (32, 16).
    unsigned int perRow = m_pTexture->getPixelsWide() / m_uItemWidth;
    return VxRect(static_cast<float>((cell % perRow) * m_uItemWidth), static_cast<float>((cell / perRow) * m_uItemHeight),
                  static_cast<float>(m_uItemWidth), static_cast<float>(m_uItemHeight));
}

VxRect VxLabelAtlas::getGlyphQuad(unsigned int index) const {
    // At scale 2, glyph 3 of a 16-pixel cell starts at 24 points and is 8 wide.
    float scale = VxDirector::sharedDirector()->getContentScaleFactor();
    return VxRect(static_cast<float>(index * m_uItemWidth) / scale, 0.0f, static_cast<float>(m_uItemWidth) / scale,
                  static_cast<float>(m_uItemHeight) / scale);
}
