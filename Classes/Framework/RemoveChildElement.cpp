/*
 * The constructor's two retains are matched by the destructor's two releases. Since create returns
 * an autoreleased record, a queue that keeps it has to retain it.
 */
#include "RemoveChildElement.h"

#include "VxNode.h"

RemoveChildElement::RemoveChildElement(VxNode* pChild, VxNode* pParent) : m_pParent(pParent), m_pChild(pChild) {
    VX_SAFE_RETAIN(m_pParent);
    VX_SAFE_RETAIN(m_pChild);
}

RemoveChildElement::~RemoveChildElement() {
    VX_SAFE_RELEASE(m_pChild);
    VX_SAFE_RELEASE(m_pParent);
}

RemoveChildElement* RemoveChildElement::create(VxNode* pChild, VxNode* pParent) {
    RemoveChildElement* pElement = new RemoveChildElement(pChild, pParent);
    pElement->autorelease();
    return pElement;
}
