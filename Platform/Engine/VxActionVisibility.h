/*
 * Instant actions that switch a node's visibility, for use alone or between the timed parts of a
 * sequence.
 */
#ifndef VX_ACTION_VISIBILITY_H
#define VX_ACTION_VISIBILITY_H

#include "VxActionInstant.h"
#include "VxNode.h"

// Makes the node visible.
class VxShow : public VxActionInstant {
public:
    static VxShow* create() { return autoreleased(new VxShow()); }
    // The progress value is ignored, so an update with any t sets the flag.
    void update(float) override {
        if (m_pTarget) m_pTarget->setVisible(true);
    }
};

// Makes the node invisible.
class VxHide : public VxActionInstant {
public:
    static VxHide* create() { return autoreleased(new VxHide()); }
    void update(float) override {
        if (m_pTarget) m_pTarget->setVisible(false);
    }
};

#endif
