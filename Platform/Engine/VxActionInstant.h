#ifndef VX_ACTION_INSTANT_H
#define VX_ACTION_INSTANT_H

#include "VxActionInterval.h"

// An action of no duration: done in its first step, which runs update(1) once. As a timed action of
// length 0 it can be a part of sequences and repeats.
class VxActionInstant : public VxActionInterval {
public:
    VxActionInstant() : VxActionInterval(0.0f) {}
};

#endif
