#ifndef VX_KEYPAD_DELEGATE_H
#define VX_KEYPAD_DELEGATE_H

// Receiver of the device keys. A delegate unregisters itself when it is destroyed.
class VxKeypadDelegate {
public:
    VxKeypadDelegate() = default;
    virtual ~VxKeypadDelegate();

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

#endif
