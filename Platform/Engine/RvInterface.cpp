/*
 * Keeps the single registered hook object, without owning it, and supplies the default hooks,
 * which do nothing.
 */
#include "RvInterface.h"

RvInterface* RvInterface::m_pInterface = nullptr;

RvInterface::~RvInterface() {
    // Destroying an object that was already replaced must not unregister its successor.
    if (m_pInterface == this) m_pInterface = nullptr;
}

void RvInterface::RvRemoveChildManage_RemoveAllChild() {}

void RvInterface::RvResourceManage_RemoveAllUnusedTexture() {}

unsigned char* RvInterface::RvEncImageLoader_GetImageData(const char*, unsigned long* size) {
    if (size) *size = 0;
    return nullptr;
}

RvInterface* RvInterface::shareInterface(RvInterface* p) {
    if (p) m_pInterface = p;
    return m_pInterface;
}

void RvInterface::clearInterface() { m_pInterface = nullptr; }
