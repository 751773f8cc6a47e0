#ifndef VX_TOUCH_DISPATCHER_H
#define VX_TOUCH_DISPATCHER_H

#include <map>
#include <vector>

class VxTouch;
class VxTouchDelegate;

// Touch dispatch.
//  - Targeted delegates are asked first, then standard delegates; each kind by priority (lower value
//    first). Equal priorities: the delegate registered first comes first. Registering again (as a
//    layer does when its touches are switched off and on) places it last among its equals.
//  - A targeted delegate that claims a touch (ccTouchBegan true) gets its moves and its end or cancel.
//    When it swallows, delegates after it never see that touch: neither the begin nor what follows.
//  - Standard delegates get every touch no targeted delegate swallowed, in an array of one touch.
//  - Registration, removal and priority changes may happen during a dispatch, from any handler. They
//    take effect at once for what follows: a delegate removed (or switched off) mid-dispatch gets no
//    further calls, also not for the touches it claimed; a delegate added mid-dispatch first hears of
//    the next event.
//  - A delegate is registered at most once; registering it again replaces the old registration.
class VxTouchDispatcher {
public:
    static VxTouchDispatcher* sharedDispatcher();

    void addTargetedDelegate(VxTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(VxTouchDelegate* delegate, int priority);
    void removeDelegate(VxTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, VxTouchDelegate* delegate);
    bool isRegistered(VxTouchDelegate* delegate) const;
    bool isTargeted(VxTouchDelegate* delegate) const;
    int getPriority(VxTouchDelegate* delegate) const;
    unsigned int delegateCount() const;

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool on) { m_bDispatchEvents = on; }

    // Events from the GL view. The touch lives from began to ended or cancelled.
    void touchBegan(VxTouch* touch);
    void touchMoved(VxTouch* touch);
    void touchEnded(VxTouch* touch);
    void touchCancelled(VxTouch* touch);

private:
    enum Phase { kBegan, kMoved, kEnded, kCancelled };
    struct Handler {
        VxTouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        bool removed;
        unsigned long long order;
        std::vector<int> claimed;   // touch ids (targeted)
    };
    VxTouchDispatcher() = default;
    void add(VxTouchDelegate* delegate, int priority, bool targeted, bool swallows);
    static bool comesBefore(const Handler* a, const Handler* b);
    Handler* find(VxTouchDelegate* delegate) const;
    void dispatch(VxTouch* touch, Phase phase);
    void collect();

    std::vector<Handler*> m_vcHandlers;   // sorted: targeted first, then priority, then order
    std::vector<Handler*> m_vcRemoved;    // freed once no dispatch runs
    std::map<int, bool> m_mapSwallowed;   // live touches: swallowed at their begin
    unsigned long long m_ullOrder = 0;
    int m_iDispatching = 0;
    bool m_bDispatchEvents = true;
};

#endif
