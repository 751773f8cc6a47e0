#ifndef VX_SCENE_H
#define VX_SCENE_H

#include "VxNode.h"

// Root of what the director shows: window-sized, its lower left corner at its position.
class VxScene : public VxNode {
public:
    VxScene();
    static VxScene* create();   // autoreleased
    bool init() override;
};

#endif
