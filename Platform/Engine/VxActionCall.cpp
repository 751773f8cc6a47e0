/*
 * Runs a stored member function on a retained object when the action is updated, with or without
 * the node as argument. Retain and release are paired in the base class constructor and
 * destructor, so VxCallFuncN needs neither.
 */
#include "VxActionCall.h"

#include "VxNode.h"

VxCallFunc::VxCallFunc(VxObject* selectorTarget) : m_pSelectorTarget(selectorTarget) {
    VX_SAFE_RETAIN(m_pSelectorTarget);
}

VxCallFunc::~VxCallFunc() { VX_SAFE_RELEASE(m_pSelectorTarget); }

VxCallFunc* VxCallFunc::create(VxObject* selectorTarget, SEL_CallFunc selector) {
    VxCallFunc* action = new VxCallFunc(selectorTarget);
    action->m_selCallFunc = selector;
    return autoreleased(action);
}

// The calls go through locals: g++ 12 with -fsanitize=undefined miscompiles a member-pointer call whose
// object and selector are both members.
void VxCallFunc::update(float) {
    VxObject* obj = m_pSelectorTarget;
    SEL_CallFunc selector = m_selCallFunc;
    if (obj && selector) (obj->*selector)();
}

VxCallFuncN* VxCallFuncN::create(VxObject* selectorTarget, SEL_CallFuncN selector) {
    return autoreleased(new VxCallFuncN(selectorTarget, selector));
}

void VxCallFuncN::update(float) {
    // m_pTarget is set by startWithTarget and nulled by stop, so the node is only passed on in
    // between.
    VxObject* obj = m_pSelectorTarget;
    SEL_CallFuncN selector = m_selCallFuncN;
    VxNode* node = m_pTarget;
    if (obj && selector) (obj->*selector)(node);
}
