#ifndef RV_COMMON_H
#define RV_COMMON_H

#include "RvInterface.h"

// The hook object the engine calls: deferred removals after each frame is drawn, the purge of
// unused atlases and textures after the autorelease pool, and the bytes of every image it loads.
class RvCommon : public RvInterface {
public:
    void RvRemoveChildManage_RemoveAllChild() override;
    void RvResourceManage_RemoveAllUnusedTexture() override;
    unsigned char* RvEncImageLoader_GetImageData(const char* path, unsigned long* size) override;
};

#endif
