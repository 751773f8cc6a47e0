#ifndef VX_MENU_ITEM_H
#define VX_MENU_ITEM_H

#include "VxNode.h"

// Menu item handler: a member function of the target, called with the item as sender.
typedef void (VxObject::*SEL_MenuHandler)(VxObject*);
#define menu_selector(_SELECTOR) static_cast<SEL_MenuHandler>(&_SELECTOR)

// An item of a VxMenu: a node that calls target->selector(item) when activated while enabled.
// The target is not retained. Anchor at the centre.
class VxMenuItem : public VxNode {
public:
    VxMenuItem();

    static VxMenuItem* create(VxObject* target, SEL_MenuHandler selector);   // autoreleased
    bool initWithTarget(VxObject* target, SEL_MenuHandler selector);
    void setTarget(VxObject* target, SEL_MenuHandler selector);

    // The handler, when the item is enabled and has one.
    virtual void activate();
    virtual void selected() { m_bSelected = true; }
    virtual void unselected() { m_bSelected = false; }
    bool isSelected() const { return m_bSelected; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    // The item's rectangle in its parent's space (points, unscaled).
    VxRect rect() const;

protected:
    VxObject* m_pTarget = nullptr;
    SEL_MenuHandler m_pfnSelector = nullptr;
    bool m_bSelected = false;
    bool m_bEnabled = true;
};

#endif
