#ifndef VX_LAYER_COLOR_H
#define VX_LAYER_COLOR_H

#include "VxLayer.h"

// A layer filled with one colour (RGB from the colour, alpha as the opacity).
class VxLayerColor : public VxLayer {
public:
    static VxLayerColor* create(const VxColor4B& color);                            // window size
    static VxLayerColor* create(const VxColor4B& color, float width, float height);   // autoreleased
    bool initWithColor(const VxColor4B& color, float width, float height);

    VxColor4B getColor4B() const { return VxColor4B(m_colorColor.r, m_colorColor.g, m_colorColor.b, m_cOpacity); }
    void changeWidth(float width) { setContentSize(VxSize(width, m_sizeContentSize.height)); }
    void changeHeight(float height) { setContentSize(VxSize(m_sizeContentSize.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(VxSize(width, height)); }
};

#endif
