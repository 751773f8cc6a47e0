/*
 * Splits a four-channel colour into the node's colour and opacity and sets the layer's size. The
 * overload without a size reads the window size once, at creation.
 */
#include "VxLayerColor.h"

#include "VxDirector.h"

VxLayerColor* VxLayerColor::create(const VxColor4B& color) {
    VxSize win = VxDirector::sharedDirector()->getWinSize();
    return create(color, win.width, win.height);
}

VxLayerColor* VxLayerColor::create(const VxColor4B& color, float width, float height) {
    VxLayerColor* layer = new VxLayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool VxLayerColor::initWithColor(const VxColor4B& color, float width, float height) {
    setColor(VxColor3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Replaces the window size set by the VxLayer constructor.
    setContentSize(VxSize(width, height));
    return true;
}
