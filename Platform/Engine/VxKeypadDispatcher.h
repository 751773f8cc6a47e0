#ifndef VX_KEYPAD_DISPATCHER_H
#define VX_KEYPAD_DISPATCHER_H

#include <vector>

class VxKeypadDelegate;

enum VxKeypadMsgType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

// Key dispatch: every registered delegate gets the key, in the order of registration. Registering
// again moves a delegate to the end. Delegates may be added or removed while a key is dispatched: a
// removed one is not called any more, an added one first hears the next key.
class VxKeypadDispatcher {
public:
    static VxKeypadDispatcher* sharedDispatcher();

    void addDelegate(VxKeypadDelegate* delegate);
    void removeDelegate(VxKeypadDelegate* delegate);
    bool isRegistered(VxKeypadDelegate* delegate) const;
    unsigned int delegateCount() const { return static_cast<unsigned int>(m_vcDelegates.size()); }
    // True when some delegate got the key.
    bool dispatchKeypadMSG(VxKeypadMsgType type);

private:
    VxKeypadDispatcher() = default;
    std::vector<VxKeypadDelegate*> m_vcDelegates;
};

#endif
