#ifndef VX_ACTION_FADE_H
#define VX_ACTION_FADE_H

#include "VxActionInterval.h"

// Changes the node's opacity (0..255, the node's own, not its children's) from a start value to an end
// value: opacity = from + (to - from) * t, rounded to the nearest whole number (halves up), so a fade
// just begun still shows its start value; the end value is set exactly.
class VxFadeTo : public VxActionInterval {
public:
    // From the node's opacity at the start.
    static VxFadeTo* create(float duration, unsigned char opacity);   // autoreleased
    void startWithTarget(VxNode* target) override;
    void update(float t) override;

protected:
    // from < 0: the node's opacity at the start.
    VxFadeTo(float duration, int from, unsigned char to) : VxActionInterval(duration), m_iFrom(from), m_cToOpacity(to) {}
    int m_iFrom;
    unsigned char m_cFromOpacity = 0;
    unsigned char m_cToOpacity;
};

// From 0 to 255, whatever the opacity at the start.
class VxFadeIn : public VxFadeTo {
public:
    static VxFadeIn* create(float duration) { return autoreleased(new VxFadeIn(duration)); }

private:
    explicit VxFadeIn(float duration) : VxFadeTo(duration, 0, 255) {}
};

// From 255 to 0, whatever the opacity at the start.
class VxFadeOut : public VxFadeTo {
public:
    static VxFadeOut* create(float duration) { return autoreleased(new VxFadeOut(duration)); }

private:
    explicit VxFadeOut(float duration) : VxFadeTo(duration, 255, 0) {}
};

#endif
