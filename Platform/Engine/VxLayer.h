#ifndef VX_LAYER_H
#define VX_LAYER_H

#include "VxKeypadDelegate.h"
#include "VxNode.h"
#include "VxTouchDelegate.h"

// A layer: a full-window node that may take touches, keys and the accelerometer.
// Touch and keypad registration follow "enabled and running": the layer is registered while its flag
// is on and it is on stage, and unregistered when either goes. registerWithTouchDispatcher decides
// how: by default a standard delegate of priority 0; layers that want single touches override it and
// call addTargetedDelegate(this, priority, swallows).
class VxLayer : public VxNode, public VxTouchDelegate, public VxKeypadDelegate {
public:
    VxLayer();
    ~VxLayer() override;

    static VxLayer* create();   // autoreleased
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void registerWithTouchDispatcher();

    bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_bAccelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled) { m_bAccelerometerEnabled = enabled; }

protected:
    bool m_bTouchEnabled = false;
    bool m_bKeypadEnabled = false;
    bool m_bAccelerometerEnabled = false;
};

#endif
