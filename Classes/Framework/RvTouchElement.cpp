/*
 * Keeps a list of all live elements and turns their layers' touch and keypad input off and on in
 * nested pairs. Construction and destruction maintain the list, and the group calls walk it,
 * passing elements to DisableTouch and RecoverTouch, which count depth per element.
 */
#include "RvTouchElement.h"

#include <algorithm>

#include "VxLayer.h"

std::vector<RvTouchElement*> RvTouchElement::m_vcAllTouch;

RvTouchElement::RvTouchElement() { m_vcAllTouch.push_back(this); }

RvTouchElement::~RvTouchElement() {
    auto it = std::find(m_vcAllTouch.begin(), m_vcAllTouch.end(), this);
    if (it != m_vcAllTouch.end()) m_vcAllTouch.erase(it);
}

// A cross cast: null for an element that is not also a layer, which the two switching methods then
// skip.
VxLayer* RvTouchElement::GetTouchLayer() { return dynamic_cast<VxLayer*>(this); }

void RvTouchElement::DisableAllTouch(RvTouchElement* pExcept) {
    // over a copy: switching a layer's handlers must not disturb the walk
    std::vector<RvTouchElement*> vcAll = m_vcAllTouch;
    for (RvTouchElement* p : vcAll) {
        if (p != pExcept) DisableTouch(p);
    }
}

void RvTouchElement::RecoverAllTouch() {
    std::vector<RvTouchElement*> vcAll = m_vcAllTouch;
    for (RvTouchElement* p : vcAll) RecoverTouch(p);
}

void RvTouchElement::DisableAllButton() {
    std::vector<RvTouchElement*> vcAll = m_vcAllTouch;
    for (RvTouchElement* p : vcAll) {
        if (p->IsButtonElement()) DisableTouch(p);
    }
}

void RvTouchElement::RecoverAllButton() {
    std::vector<RvTouchElement*> vcAll = m_vcAllTouch;
    for (RvTouchElement* p : vcAll) {
        if (p->IsButtonElement()) RecoverTouch(p);
    }
}

void RvTouchElement::DisableTouch(RvTouchElement* pElement) {
    if (!pElement) return;
    VxLayer* pLayer = pElement->GetTouchLayer();
    if (!pLayer || !pLayer->isRunning()) return;
    // Only the outermost disable saves the state; a nested one would save the false set here.
    if (pElement->m_iDisableDepth == 0) {
        pElement->m_bSavedTouchEnabled = pLayer->isTouchEnabled();
        pElement->m_bSavedKeypadEnabled = pLayer->isKeypadEnabled();
        pLayer->setTouchEnabled(false);
        pLayer->setKeypadEnabled(false);
    }
    ++pElement->m_iDisableDepth;
}

void RvTouchElement::RecoverTouch(RvTouchElement* pElement) {
    if (!pElement) return;
    VxLayer* pLayer = pElement->GetTouchLayer();
    if (!pLayer || pElement->m_iDisableDepth <= 0) return;
    // After two disables the first recover goes from 2 to 1 and changes nothing; the second
    // restores the saved values, which may themselves be false.
    if (--pElement->m_iDisableDepth == 0) {
        pLayer->setTouchEnabled(pElement->m_bSavedTouchEnabled);
        pLayer->setKeypadEnabled(pElement->m_bSavedKeypadEnabled);
    }
}
