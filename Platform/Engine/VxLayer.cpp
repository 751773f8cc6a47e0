/*
 * Connects a window-sized node to the touch and keypad dispatchers. The setters store a flag and
 * go to a dispatcher only while the layer is running. onEnter registers according to the flags,
 * and onExit unregisters from both but leaves the flags alone, so the registration returns the
 * next time the layer enters.
 */
#include "VxLayer.h"

#include "VxDirector.h"
#include "VxKeypadDispatcher.h"
#include "VxTouchDispatcher.h"

VxLayer::VxLayer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(VxPoint(0.5f, 0.5f));
    setContentSize(VxDirector::sharedDirector()->getWinSize());
}

VxLayer::~VxLayer() {
    // Covers a layer that is destroyed while still registered.
    VxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    VxKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
}

VxLayer* VxLayer::create() {
    VxLayer* layer = new VxLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool VxLayer::init() {
    setContentSize(VxDirector::sharedDirector()->getWinSize());
    return true;
}

void VxLayer::registerWithTouchDispatcher() { VxTouchDispatcher::sharedDispatcher()->addStandardDelegate(this, 0); }

void VxLayer::setTouchEnabled(bool enabled) {
    // Stops a repeated call from registering the layer a second time.
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // Off stage the flag is enough, since onEnter reads it.
    if (!m_bRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        VxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    }
}

void VxLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) return;
    if (enabled) {
        VxKeypadDispatcher::sharedDispatcher()->addDelegate(this);
    } else {
        VxKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
    }
}

void VxLayer::onEnter() {
    // A virtual call, so a subclass's own way of registering is used here too.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    if (m_bKeypadEnabled) VxKeypadDispatcher::sharedDispatcher()->addDelegate(this);
    VxNode::onEnter();
}

void VxLayer::onExit() {
    VxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    VxKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
    VxNode::onExit();
}
