#ifndef RV_INTERFACE_H
#define RV_INTERFACE_H

// The hook object the engine calls: after drawing each frame (deferred removals), after the autorelease
// pool drain (purge of unused textures) and for every image file it loads (the image bytes).
// One object is registered at a time; the defaults do nothing.
class RvInterface {
public:
    virtual ~RvInterface();
    virtual void RvRemoveChildManage_RemoveAllChild();
    virtual void RvResourceManage_RemoveAllUnusedTexture();
    // Bytes of the image file at path (a new[] buffer the caller frees with delete[]) and their count;
    // the default returns null with a count of 0.
    virtual unsigned char* RvEncImageLoader_GetImageData(const char* path, unsigned long* size);

    // Non-null replaces the registered object; the result is the registered object (null: none).
    static RvInterface* shareInterface(RvInterface* p);
    // Forgets the registered object (it is not deleted).
    static void clearInterface();

protected:
    static RvInterface* m_pInterface;
};

#endif
