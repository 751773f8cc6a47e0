#ifndef VX_IME_DISPATCHER_H
#define VX_IME_DISPATCHER_H

#include <string>
#include <vector>

#include "VxIMEDelegate.h"

// The on-screen keyboard. Attaching a delegate (when it agrees: canAttachWithIME) detaches the one
// attached before (when that agrees: canDetachWithIME) and opens the keyboard; detaching the attached
// delegate closes it. Typed text and delete go to the attached delegate; the keyboard notifications go
// to every registered delegate in the order of registration. Delegates may come and go during any of
// these calls: a removed one is not called any more.
class VxIMEDispatcher {
public:
    static VxIMEDispatcher* sharedDispatcher();

    void addDelegate(VxIMEDelegate* delegate);
    void removeDelegate(VxIMEDelegate* delegate);
    bool attachDelegateWithIME(VxIMEDelegate* delegate);
    bool detachDelegateWithIME(VxIMEDelegate* delegate);
    VxIMEDelegate* getAttachedDelegate() const { return m_pAttached; }
    bool isKeyboardOpen() const { return m_pAttached != nullptr; }

    // False when no delegate is attached.
    bool dispatchInsertText(const char* text, int len);
    bool dispatchDeleteBackward();
    void dispatchKeyboardWillShow(VxIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(VxIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(VxIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(VxIMEKeyboardNotificationInfo& info);

private:
    VxIMEDispatcher() = default;
    bool isRegistered(VxIMEDelegate* delegate) const;
    template <class F>
    void broadcast(F f);
    std::vector<VxIMEDelegate*> m_vcDelegates;
    VxIMEDelegate* m_pAttached = nullptr;
};

#endif
