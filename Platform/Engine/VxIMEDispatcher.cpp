/*
 * Keeps a list of registered delegates and, apart from it, the one attached delegate, which must
 * be in that list. Text and delete go straight to the attached one, while keyboard notifications
 * walk a copy of the list. The pointers are not owned, so a delegate has to be removed before it
 * dies.
 */
#include "VxIMEDispatcher.h"

#include <algorithm>

VxIMEDispatcher* VxIMEDispatcher::sharedDispatcher() {
    // Held by pointer, so no static destructor runs and delegates destroyed at program exit can
    // still unregister.
    static VxIMEDispatcher* s_dispatcher = new VxIMEDispatcher();
    return s_dispatcher;
}

void VxIMEDispatcher::addDelegate(VxIMEDelegate* delegate) {
    if (delegate && !isRegistered(delegate)) m_vcDelegates.push_back(delegate);
}

void VxIMEDispatcher::removeDelegate(VxIMEDelegate* delegate) {
    m_vcDelegates.erase(std::remove(m_vcDelegates.begin(), m_vcDelegates.end(), delegate), m_vcDelegates.end());
    // No didDetachWithIME here: when the call comes from ~VxIMEDelegate, the derived part is
    // already gone.
    if (m_pAttached == delegate) m_pAttached = nullptr;
}

bool VxIMEDispatcher::isRegistered(VxIMEDelegate* delegate) const {
    return std::find(m_vcDelegates.begin(), m_vcDelegates.end(), delegate) != m_vcDelegates.end();
}

bool VxIMEDispatcher::attachDelegateWithIME(VxIMEDelegate* delegate) {
    if (!delegate || !isRegistered(delegate)) return false;
    if (m_pAttached == delegate) return true;
    // Both sides are asked before anything changes, so a refusal leaves the old delegate attached.
    if (m_pAttached && !m_pAttached->canDetachWithIME()) return false;
    if (!delegate->canAttachWithIME()) return false;
    VxIMEDelegate* old = m_pAttached;
    // Switched before the callbacks, so getAttachedDelegate already gives the new delegate inside
    // both of them.
    m_pAttached = delegate;
    if (old) old->didDetachWithIME();
    delegate->didAttachWithIME();
    return true;
}

bool VxIMEDispatcher::detachDelegateWithIME(VxIMEDelegate* delegate) {
    if (!delegate || m_pAttached != delegate || !delegate->canDetachWithIME()) return false;
    m_pAttached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

bool VxIMEDispatcher::dispatchInsertText(const char* text, int len) {
    if (!m_pAttached || !text) return false;
    m_pAttached->insertText(text, len);
    return true;
}

bool VxIMEDispatcher::dispatchDeleteBackward() {
    if (!m_pAttached) return false;
    m_pAttached->deleteBackward();
    return true;
}

template <class F>
void VxIMEDispatcher::broadcast(F f) {
    // Handlers may change the live list, which would invalidate iterators over it. A delegate
    // added meanwhile waits for the next notification.
    std::vector<VxIMEDelegate*> snapshot = m_vcDelegates;
    for (VxIMEDelegate* d : snapshot) {
        if (isRegistered(d)) f(d);
    }
}

void VxIMEDispatcher::dispatchKeyboardWillShow(VxIMEKeyboardNotificationInfo& info) {
    broadcast([&info](VxIMEDelegate* d) { d->keyboardWillShow(info); });
}

void VxIMEDispatcher::dispatchKeyboardDidShow(VxIMEKeyboardNotificationInfo& info) {
    broadcast([&info](VxIMEDelegate* d) { d->keyboardDidShow(info); });
}

void VxIMEDispatcher::dispatchKeyboardWillHide(VxIMEKeyboardNotificationInfo& info) {
    broadcast([&info](VxIMEDelegate* d) { d->keyboardWillHide(info); });
}

void VxIMEDispatcher::dispatchKeyboardDidHide(VxIMEKeyboardNotificationInfo& info) {
    broadcast([&info](VxIMEDelegate* d) { d->keyboardDidHide(info); });
}
