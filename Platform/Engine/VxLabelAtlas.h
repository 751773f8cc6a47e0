#ifndef VX_LABEL_ATLAS_H
#define VX_LABEL_ATLAS_H

#include <string>

#include "IVxTextSource.h"
#include "VxNode.h"

class VxTexture2D;

// A text label drawn from a char map: an image of equal glyph cells, left to right and then row by
// row, cell k showing the character with code start + k. Cell sizes are in image pixels. One cell
// per byte of the text; a byte without a cell in the image draws nothing but still takes its place.
// The content size is the cells' row (bytes x cell width by cell height, back in points). Anchor at
// the lower left corner. Engine thread only.
class VxLabelAtlas : public VxNode, public IVxTextSource {
public:
    ~VxLabelAtlas() override;

    // Autoreleased; null when the image cannot be loaded or the cell size is 0.
    static VxLabelAtlas* create(const char* text, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* text, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    bool initWithString(const char* text, VxTexture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);

    void setString(const char* text);   // null shows an empty text
    const char* getString() const override { return m_szString.c_str(); }

    VxTexture2D* getTexture() const { return m_pTexture; }
    unsigned int getItemWidth() const { return m_uItemWidth; }
    unsigned int getItemHeight() const { return m_uItemHeight; }
    unsigned int getStartChar() const { return m_uStartChar; }
    // Cells in the image.
    unsigned int getCellCount() const;

    // Glyph i of the text: whether the image has its cell, and that cell (image pixels, origin top left).
    bool hasGlyph(unsigned int index) const;
    VxRect getGlyphRect(unsigned int index) const;
    // Where glyph i is drawn: its cell's place in the label (points, origin lower left).
    VxRect getGlyphQuad(unsigned int index) const;

private:
    bool cellOf(unsigned int index, unsigned int* cell) const;
    void updateSize();

    std::string m_szString;
    VxTexture2D* m_pTexture = nullptr;   // retained
    unsigned int m_uItemWidth = 0;
    unsigned int m_uItemHeight = 0;
    unsigned int m_uStartChar = 0;
};

#endif
