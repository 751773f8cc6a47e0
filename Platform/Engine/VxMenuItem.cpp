/*
 * Binds a menu item to a target and a member function, calls them on activation, and works out the
 * item's rectangle from position, size and anchor.
 */
#include "VxMenuItem.h"

VxMenuItem::VxMenuItem() { setAnchorPoint(VxPoint(0.5f, 0.5f)); }

VxMenuItem* VxMenuItem::create(VxObject* target, SEL_MenuHandler selector) {
    VxMenuItem* item = new VxMenuItem();
    item->initWithTarget(target, selector);
    item->autorelease();
    return item;
}

bool VxMenuItem::initWithTarget(VxObject* target, SEL_MenuHandler selector) {
    setTarget(target, selector);
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void VxMenuItem::setTarget(VxObject* target, SEL_MenuHandler selector) {
    m_pTarget = target;
    m_pfnSelector = selector;
}

void VxMenuItem::activate() {
    // A null target or selector makes activation do nothing.
    if (m_bEnabled && m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(this);
}

// With the centre anchor, a 100 by 40 item at (200, 100) has its origin at (150, 80).
VxRect VxMenuItem::rect() const {
    const VxSize& size = getContentSize();
    return VxRect(m_ptPosition.x - size.width * m_ptAnchorPoint.x, m_ptPosition.y - size.height * m_ptAnchorPoint.y,
                  size.width, size.height);
}
