#ifndef VX_ACTION_CALL_H
#define VX_ACTION_CALL_H

#include "VxActionInstant.h"

// Calls a member function of an engine object once, in its step. The object is retained for as long
// as the action lives, so it is still there when the call comes due.
class VxCallFunc : public VxActionInstant {
public:
    ~VxCallFunc() override;
    static VxCallFunc* create(VxObject* selectorTarget, SEL_CallFunc selector);   // autoreleased
    void update(float t) override;

protected:
    explicit VxCallFunc(VxObject* selectorTarget);
    VxObject* m_pSelectorTarget;   // retained
    SEL_CallFunc m_selCallFunc = nullptr;
};

// Calls a member function with the node that runs the action.
class VxCallFuncN : public VxCallFunc {
public:
    static VxCallFuncN* create(VxObject* selectorTarget, SEL_CallFuncN selector);   // autoreleased
    void update(float t) override;

private:
    VxCallFuncN(VxObject* selectorTarget, SEL_CallFuncN selector) : VxCallFunc(selectorTarget), m_selCallFuncN(selector) {}
    SEL_CallFuncN m_selCallFuncN;
};

#endif
