#ifndef VX_MENU_H
#define VX_MENU_H

#include <cstdarg>

#include "VxLayer.h"

class VxMenuItem;

// Touch priority of menus: ahead of the default (0) of other layers.
#define kVxMenuHandlerPriority (-128)

enum VxMenuState {
    kVxMenuStateWaiting,
    kVxMenuStateTrackingTouch,
};

// A layer of menu items. Its origin is at its position (a new menu stands at the window centre) and
// the items are placed in its space. Dispatch, as a targeted delegate of priority
// kVxMenuHandlerPriority that swallows what it claims:
//  - A touch begins: claimed only while the menu is waiting, enabled and shown (it and every
//    ancestor visible) and the touch lies on an item that is visible and enabled (the topmost when
//    items overlap). That item is selected. A touch on no such item is not claimed and goes on to
//    the delegates after the menu.
//  - Moves: the item under the finger becomes the selected one (none when off every item).
//  - The end: the selected item is unselected and activated only when the touch ends on it and it
//    is still enabled. A cancel unselects it. The menu and the item stay alive for the whole call,
//    even when the handler removes them.
//  - Leaving the stage ends a tracked touch: the item is unselected, nothing is activated.
// Only one touch is tracked at a time; others are not claimed meanwhile.
class VxMenu : public VxLayer {
public:
    VxMenu();
    ~VxMenu() override;

    static VxMenu* create();                          // no items; autoreleased
    static VxMenu* create(VxMenuItem* item, ...);     // null-terminated list; autoreleased
    static VxMenu* createWithItem(VxMenuItem* item);
    static VxMenu* createWithArray(VxArray* items);

    bool init() override;
    bool initWithItems(VxMenuItem* item, va_list args);   // the list after item, null-terminated
    bool initWithArray(VxArray* items);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(VxTouch* touch) override;
    void ccTouchMoved(VxTouch* touch) override;
    void ccTouchEnded(VxTouch* touch) override;
    void ccTouchCancelled(VxTouch* touch) override;
    void onExit() override;

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    VxMenuState getState() const { return m_eState; }
    VxMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    // The visible, enabled item under the touch, topmost first; null when none.
    VxMenuItem* itemForTouch(VxTouch* touch) const;
    bool isShownOnStage() const;
    // Unselects the old item and selects the new one (either may be null).
    void select(VxMenuItem* item);
    void endTracking();

    bool m_bEnabled = true;
    VxMenuState m_eState = kVxMenuStateWaiting;
    VxMenuItem* m_pSelectedItem = nullptr;   // retained while tracked
    int m_iTouchID = -1;
};

#endif
