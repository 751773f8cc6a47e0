#ifndef VX_ACTION_DELAY_H
#define VX_ACTION_DELAY_H

#include "VxActionInterval.h"

// Waits for its duration and changes nothing (a pause inside a sequence).
class VxDelayTime : public VxActionInterval {
public:
    static VxDelayTime* create(float duration) { return autoreleased(new VxDelayTime(duration)); }

private:
    explicit VxDelayTime(float duration) : VxActionInterval(duration) {}
};

#endif
