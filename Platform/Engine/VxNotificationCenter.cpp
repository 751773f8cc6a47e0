/*
 * Keeps one flat list of observers and calls those whose name matches a post. Each registration
 * gets its own serial number, and posting works on a copy of the matching entries, checking by
 * serial before each call that the registration still exists. Handlers can therefore change the
 * list during a post.
 */
#include "VxNotificationCenter.h"

#include <algorithm>

VxNotificationCenter* VxNotificationCenter::sharedNotificationCenter() {
    static VxNotificationCenter* s_center = new VxNotificationCenter();
    return s_center;
}

void VxNotificationCenter::addObserver(VxObject* target, SEL_CallFuncO selector, const char* name, VxObject* object) {
    if (!target || !selector || !name) return;
    for (const Observer& o : m_vcObservers) {
        // The object is not compared, so a repeated registration with another object changes
        // nothing and the first object stays.
        if (o.target == target && o.selector == selector && o.name == name) return;
    }
    m_vcObservers.push_back({target, selector, name, object, ++m_ullSerial});
}

void VxNotificationCenter::removeObserver(VxObject* target, const char* name) {
    if (!name) return;
    m_vcObservers.erase(std::remove_if(m_vcObservers.begin(), m_vcObservers.end(),
                                       [target, name](const Observer& o) { return o.target == target && o.name == name; }),
                        m_vcObservers.end());
}

void VxNotificationCenter::removeAllObservers(VxObject* target) {
    m_vcObservers.erase(std::remove_if(m_vcObservers.begin(), m_vcObservers.end(),
                                       [target](const Observer& o) { return o.target == target; }),
                        m_vcObservers.end());
}

bool VxNotificationCenter::isLive(unsigned long long serial) const {
    return std::any_of(m_vcObservers.begin(), m_vcObservers.end(), [serial](const Observer& o) { return o.serial == serial; });
}

int VxNotificationCenter::postNotification(const char* name, VxObject* object) {
    if (!name) return 0;
    std::vector<Observer> snapshot;
    for (const Observer& o : m_vcObservers) {
        if (o.name == name) snapshot.push_back(o);
    }
    int called = 0;
    for (const Observer& o : snapshot) {
        // An observer removed and added again during the post has a new serial, so its old entry
        // is skipped here.
        if (!isLive(o.serial)) continue;
        (o.target->*o.selector)(object ? object : o.object);
        ++called;
    }
    return called;
}
