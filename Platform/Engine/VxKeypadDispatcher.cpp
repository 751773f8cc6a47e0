/*
 * Holds an ordered list of unowned delegates and hands a key to them in turn. Adding goes through
 * removal first, which keeps the entries unique. Dispatch walks a copy of the list and checks the
 * live one before each call.
 */
#include "VxKeypadDispatcher.h"

#include <algorithm>

#include "VxKeypadDelegate.h"

VxKeypadDispatcher* VxKeypadDispatcher::sharedDispatcher() {
    static VxKeypadDispatcher* s_dispatcher = new VxKeypadDispatcher();
    return s_dispatcher;
}

void VxKeypadDispatcher::addDelegate(VxKeypadDelegate* delegate) {
    if (!delegate) return;
    // With A and B registered, adding A again gives B, A.
    removeDelegate(delegate);
    m_vcDelegates.push_back(delegate);
}

void VxKeypadDispatcher::removeDelegate(VxKeypadDelegate* delegate) {
    m_vcDelegates.erase(std::remove(m_vcDelegates.begin(), m_vcDelegates.end(), delegate), m_vcDelegates.end());
}

bool VxKeypadDispatcher::isRegistered(VxKeypadDelegate* delegate) const {
    return std::find(m_vcDelegates.begin(), m_vcDelegates.end(), delegate) != m_vcDelegates.end();
}

bool VxKeypadDispatcher::dispatchKeypadMSG(VxKeypadMsgType type) {
    std::vector<VxKeypadDelegate*> snapshot = m_vcDelegates;
    bool delivered = false;
    for (VxKeypadDelegate* d : snapshot) {
        if (!isRegistered(d)) continue;   // removed (or destroyed) by an earlier handler
        delivered = true;
        // Any type other than kTypeBackClicked reaches the menu handler.
        if (type == kTypeBackClicked) {
            d->keyBackClicked();
        } else {
            d->keyMenuClicked();
        }
    }
    return delivered;
}
