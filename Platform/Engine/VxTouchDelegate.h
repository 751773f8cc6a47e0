#ifndef VX_TOUCH_DELEGATE_H
#define VX_TOUCH_DELEGATE_H

class VxArray;
class VxTouch;

// Receiver of touches. As a targeted delegate it gets one touch at a time: ccTouchBegan claims the
// touch by returning true, and only a claimed touch brings its moves, end or cancel. As a standard
// delegate it gets the touches of each event in an array (of VxTouch). A delegate unregisters itself
// from the dispatcher when it is destroyed.
class VxTouchDelegate {
public:
    VxTouchDelegate() = default;
    virtual ~VxTouchDelegate();

    virtual bool ccTouchBegan(VxTouch* touch) {
        (void)touch;
        return false;
    }
    virtual void ccTouchMoved(VxTouch* touch) { (void)touch; }
    virtual void ccTouchEnded(VxTouch* touch) { (void)touch; }
    virtual void ccTouchCancelled(VxTouch* touch) { (void)touch; }

    virtual void ccTouchesBegan(VxArray* touches) { (void)touches; }
    virtual void ccTouchesMoved(VxArray* touches) { (void)touches; }
    virtual void ccTouchesEnded(VxArray* touches) { (void)touches; }
    virtual void ccTouchesCancelled(VxArray* touches) { (void)touches; }
};

#endif
