#ifndef VX_GL_STATE_H
#define VX_GL_STATE_H

#include <vector>

#include "VxTypes.h"

// The GL state the system touches: the scissor test (clipped lists and pages). Headless: the state
// is kept and every change recorded, for tests. Rectangles are in frame pixels, origin bottom left.
class VxGLState {
public:
    struct Change {
        bool enabled;
        VxRect rect;   // the scissor rectangle in force after the change
    };

    static void enableScissor();
    static void disableScissor();
    static void setScissor(float x, float y, float width, float height);
    static bool isScissorEnabled();
    static VxRect getScissorRect();
    static const std::vector<Change>& changes();
    static void clearChanges();
};

#endif
