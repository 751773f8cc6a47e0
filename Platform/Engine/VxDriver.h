#ifndef VX_DRIVER_H
#define VX_DRIVER_H

// Drives the engine the way the host does: the host glue (Platform/Host) and the tests call it.
// Touch coordinates are frame pixels with the origin at the top left, as the host reports them.
class VxDriver {
public:
    static void setFrameSize(float width, float height);
    // One frame: moves the engine clock by dt (when it is manual) and runs the director's main loop.
    static void stepFrame(float dt);
    static void touchBegin(int id, float x, float y);
    static void touchMove(int id, float x, float y);
    static void touchEnd(int id, float x, float y);
    static void touchCancel(int id, float x, float y);
    static void keyBack();
};

#endif
