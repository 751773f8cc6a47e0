/*
 * Keeps a sorted list of handlers and passes each touch event through it in two passes, targeted
 * handlers first and then standard ones unless the touch was swallowed. Callbacks may change the
 * registrations, so dispatch walks a copy of the list, while removed handlers are only flagged and
 * parked. collect frees them when the outermost dispatch has ended. Claims are kept per handler by
 * touch id, and the swallowed state per touch id from its begin to its end or cancel.
 */
#include "VxTouchDispatcher.h"

#include <algorithm>

#include "VxArray.h"
#include "VxTouch.h"
#include "VxTouchDelegate.h"

VxTouchDispatcher* VxTouchDispatcher::sharedDispatcher() {
    static VxTouchDispatcher* s_dispatcher = new VxTouchDispatcher();
    return s_dispatcher;
}

// Targeted first, then lower priority, then earlier registration.
bool VxTouchDispatcher::comesBefore(const Handler* a, const Handler* b) {
    // The kind outweighs the priority: a targeted handler with priority 5 precedes a standard one
    // with priority -10.
    if (a->targeted != b->targeted) return a->targeted;
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->order < b->order;
}

VxTouchDispatcher::Handler* VxTouchDispatcher::find(VxTouchDelegate* delegate) const {
    for (Handler* h : m_vcHandlers) {
        if (h->delegate == delegate) return h;
    }
    return nullptr;
}

void VxTouchDispatcher::add(VxTouchDelegate* delegate, int priority, bool targeted, bool swallows) {
    if (!delegate) return;
    // Dropping the old registration keeps one handler per delegate. Its claims go with it, and the
    // new order number places it behind its equals.
    removeDelegate(delegate);
    Handler* h = new Handler{delegate, priority, targeted, swallows, false, ++m_ullOrder, {}};
    // The list is already sorted, so inserting at the upper bound keeps it so without a full sort.
    m_vcHandlers.insert(std::upper_bound(m_vcHandlers.begin(), m_vcHandlers.end(), h, comesBefore), h);
}

void VxTouchDispatcher::addTargetedDelegate(VxTouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, true, swallowsTouches);
}

void VxTouchDispatcher::addStandardDelegate(VxTouchDelegate* delegate, int priority) {
    add(delegate, priority, false, false);
}

void VxTouchDispatcher::removeDelegate(VxTouchDelegate* delegate) {
    auto it = std::find_if(m_vcHandlers.begin(), m_vcHandlers.end(),
                           [delegate](const Handler* h) { return h->delegate == delegate; });
    if (it == m_vcHandlers.end()) return;
    Handler* h = *it;
    m_vcHandlers.erase(it);
    // A running dispatch may still hold this handler in its copy. The flag makes it skip the
    // handler, and the memory stays valid until collect.
    h->removed = true;
    m_vcRemoved.push_back(h);
    collect();
}

void VxTouchDispatcher::removeAllDelegates() {
    for (Handler* h : m_vcHandlers) {
        h->removed = true;
        m_vcRemoved.push_back(h);
    }
    m_vcHandlers.clear();
    collect();
}

void VxTouchDispatcher::setPriority(int priority, VxTouchDelegate* delegate) {
    Handler* h = find(delegate);
    if (!h || h->priority == priority) return;
    h->priority = priority;
    // Order numbers are unique, so no two handlers compare equal and an unstable sort still gives
    // one definite result.
    std::sort(m_vcHandlers.begin(), m_vcHandlers.end(), comesBefore);
}

bool VxTouchDispatcher::isRegistered(VxTouchDelegate* delegate) const { return find(delegate) != nullptr; }

bool VxTouchDispatcher::isTargeted(VxTouchDelegate* delegate) const {
    Handler* h = find(delegate);
    return h && h->targeted;
}

int VxTouchDispatcher::getPriority(VxTouchDelegate* delegate) const {
    Handler* h = find(delegate);
    return h ? h->priority : 0;
}

unsigned int VxTouchDispatcher::delegateCount() const { return static_cast<unsigned int>(m_vcHandlers.size()); }

void VxTouchDispatcher::collect() {
    // A counter rather than a flag, because a callback may start a nested dispatch; only the
    // outermost one may free handlers.
    if (m_iDispatching > 0) return;
    for (Handler* h : m_vcRemoved) delete h;
    m_vcRemoved.clear();
}

void VxTouchDispatcher::dispatch(VxTouch* touch, Phase phase) {
    if (!touch || !m_bDispatchEvents) return;
    const int id = touch->getID();
    // Keeps the touch alive to the end of this function even if a callback releases it.
    touch->retain();
    ++m_iDispatching;
    // Callbacks may insert or erase in m_vcHandlers, which would invalidate iterators over it.
    std::vector<Handler*> handlers = m_vcHandlers;
    // Later phases start from the state stored at the begin, so standard delegates stay shut out
    // of a swallowed touch even when its swallower has since been removed.
    bool swallowed = phase == kBegan ? false : m_mapSwallowed[id];
    for (Handler* h : handlers) {
        // Targeted handlers are sorted to the front, so the first standard one ends this pass.
        if (!h->targeted) break;
        if (h->removed) continue;
        if (phase == kBegan) {
            bool claimed = h->delegate->ccTouchBegan(touch);
            // The delegate may have unregistered itself inside the callback; then no claim is
            // recorded, but a swallowing claim still stops the touch below.
            if (claimed && !h->removed) h->claimed.push_back(id);
            if (claimed && h->swallows) {
                swallowed = true;
                break;
            }
            continue;
        }
        auto it = std::find(h->claimed.begin(), h->claimed.end(), id);
        if (it == h->claimed.end()) continue;
        if (phase == kMoved) {
            h->delegate->ccTouchMoved(touch);
        } else {
            // Erased before the callback, which could change the claim list through a nested
            // dispatch and invalidate the iterator.
            h->claimed.erase(it);
            if (phase == kEnded) {
                h->delegate->ccTouchEnded(touch);
            } else {
                h->delegate->ccTouchCancelled(touch);
            }
        }
        if (h->swallows) {
            swallowed = true;
            break;
        }
    }
    if (phase == kBegan) m_mapSwallowed[id] = swallowed;
    if (!swallowed) {
        VxArray* touches = new VxArray();
        touches->addObject(touch);
        for (Handler* h : handlers) {
            if (h->targeted || h->removed) continue;
            switch (phase) {
                case kBegan: h->delegate->ccTouchesBegan(touches); break;
                case kMoved: h->delegate->ccTouchesMoved(touches); break;
                case kEnded: h->delegate->ccTouchesEnded(touches); break;
                case kCancelled: h->delegate->ccTouchesCancelled(touches); break;
            }
        }
        touches->release();
    }
    if (phase == kEnded || phase == kCancelled) {
        m_mapSwallowed.erase(id);
        // Claims of handlers that never saw the end (a later swallower) are dropped with the touch.
        for (Handler* h : m_vcHandlers) h->claimed.erase(std::remove(h->claimed.begin(), h->claimed.end(), id), h->claimed.end());
    }
    // The count must drop before collect, which does nothing while it is above zero.
    --m_iDispatching;
    collect();
    touch->release();
}

void VxTouchDispatcher::touchBegan(VxTouch* touch) { dispatch(touch, kBegan); }

void VxTouchDispatcher::touchMoved(VxTouch* touch) { dispatch(touch, kMoved); }

void VxTouchDispatcher::touchEnded(VxTouch* touch) { dispatch(touch, kEnded); }

void VxTouchDispatcher::touchCancelled(VxTouch* touch) { dispatch(touch, kCancelled); }
