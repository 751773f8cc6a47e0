#ifndef VX_IME_DELEGATE_H
#define VX_IME_DELEGATE_H

#include "VxTypes.h"

// What the keyboard notifications carry: the keyboard's rectangle before and after the change, in
// GL points, and the animation time.
struct VxIMEKeyboardNotificationInfo {
    VxRect begin;
    VxRect end;
    float duration = 0.0f;
};

// Receiver of the on-screen keyboard. A delegate is registered with the IME dispatcher while it
// exists (constructor and destructor); at most one of them is attached to the keyboard at a time
// and receives the typed text. Every delegate hears the keyboard notifications.
class VxIMEDelegate {
public:
    VxIMEDelegate();
    virtual ~VxIMEDelegate();

    // Asks the dispatcher to give this delegate the keyboard (or take it away). False when refused.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    virtual void insertText(const char* text, int len) {
        (void)text;
        (void)len;
    }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return ""; }

    virtual void keyboardWillShow(VxIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(VxIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(VxIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(VxIMEKeyboardNotificationInfo& info) { (void)info; }
};

#endif
