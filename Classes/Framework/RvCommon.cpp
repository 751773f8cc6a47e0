/*
 * Forwards each engine hook to the class that does the work: the shared removal manager, the
 * shared resource manager and the static image loader.
 */
#include "RvCommon.h"

#include "RvEncImageLoader.h"
#include "RvRemoveChildManage.h"
#include "RvResourceManage.h"

void RvCommon::RvRemoveChildManage_RemoveAllChild() { RvRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild(); }

void RvCommon::RvResourceManage_RemoveAllUnusedTexture() {
    RvResourceManage::sharedResourceManage()->RemoveAllUnusedTexture();
}

unsigned char* RvCommon::RvEncImageLoader_GetImageData(const char* path, unsigned long* size) {
    return RvEncImageLoader::GetImageData(path, size);
}
