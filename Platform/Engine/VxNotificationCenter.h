#ifndef VX_NOTIFICATION_CENTER_H
#define VX_NOTIFICATION_CENTER_H

#include <string>
#include <vector>

#include "VxObject.h"

// Notifications by name. An observer is a target and a selector; posting calls every observer of
// the name, in the order they were added, with the posted object (or, when none is posted, the object
// given at registration). Targets are not retained; a destroyed target's observers are removed.
// Observers may be added or removed while a notification is posted: a removed one is not called any
// more, an added one first hears the next post. The same target, selector and name are kept once.
class VxNotificationCenter {
public:
    static VxNotificationCenter* sharedNotificationCenter();

    void addObserver(VxObject* target, SEL_CallFuncO selector, const char* name, VxObject* object = nullptr);
    void removeObserver(VxObject* target, const char* name);
    void removeAllObservers(VxObject* target);
    // Number of observers called.
    int postNotification(const char* name, VxObject* object = nullptr);
    unsigned int observerCount() const { return static_cast<unsigned int>(m_vcObservers.size()); }

private:
    struct Observer {
        VxObject* target;
        SEL_CallFuncO selector;
        std::string name;
        VxObject* object;
        unsigned long long serial;
    };
    VxNotificationCenter() = default;
    bool isLive(unsigned long long serial) const;
    std::vector<Observer> m_vcObservers;
    unsigned long long m_ullSerial = 0;
};

#endif
