/*
 * Collects child and parent pairs in one array and works through them later in RemoveAllChild.
 * RemoveChild only appends, so the tree stays unchanged until then, and the array is emptied after
 * the walk, which keeps the indexes valid while handlers append.
 */
#include "RvRemoveChildManage.h"

#include "RemoveChildElement.h"
#include "VxArray.h"
#include "VxNode.h"

RvRemoveChildManage::RvRemoveChildManage() : m_pRemoveArray(new VxArray()) {}

RvRemoveChildManage* RvRemoveChildManage::sharedRemoveChildManage() {
    static RvRemoveChildManage* s_pInstance = new RvRemoveChildManage();
    return s_pInstance;
}

void RvRemoveChildManage::RemoveChild(VxNode* pChild, VxNode* pParent) {
    if (!pChild) return;
    m_pRemoveArray->addObject(RemoveChildElement::create(pChild, pParent));
}

unsigned int RvRemoveChildManage::GetQueuedCount() const { return m_pRemoveArray->count(); }

void RvRemoveChildManage::RemoveAllChild() {
    if (m_pRemoveArray->count() == 0) return;
    // by index: a removal may queue further ones (an exit handler), which run in this pass too
    for (unsigned int i = 0; i < m_pRemoveArray->count(); ++i) {
        RemoveChildElement* pElement = static_cast<RemoveChildElement*>(m_pRemoveArray->objectAtIndex(i));
        VxNode* pChild = pElement->GetChild();
        VxNode* pParent = pElement->GetParent() ? pElement->GetParent() : pChild->getParent();
        // The parent is compared at removal time, so a child queued twice is skipped once it has
        // left its parent.
        if (pParent && pChild->getParent() == pParent) pParent->removeChild(pChild, true);
    }
    m_pRemoveArray->removeAllObjects();
}
