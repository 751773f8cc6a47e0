/*
 * Follows one touch over a set of item children and activates the item under it on release.
 * ccTouchBegan claims the touch and switches from waiting to tracking, ccTouchMoved changes the
 * selection, and end, cancel or onExit return to waiting through endTracking. While tracking, the
 * selection changes only through select, which retains the new item and releases the old one.
 */
#include "VxMenu.h"

#include "VxDirector.h"
#include "VxMenuItem.h"
#include "VxTouch.h"
#include "VxTouchDispatcher.h"

VxMenu::VxMenu() { m_bTouchEnabled = true; }

VxMenu::~VxMenu() { VX_SAFE_RELEASE(m_pSelectedItem); }

VxMenu* VxMenu::create() { return createWithArray(nullptr); }

// The arguments must end with a null pointer, because reading stops at the first null.
VxMenu* VxMenu::create(VxMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    VxMenu* menu = new VxMenu();
    menu->initWithItems(item, args);
    va_end(args);
    menu->autorelease();
    return menu;
}

VxMenu* VxMenu::createWithItem(VxMenuItem* item) { return create(item, nullptr); }

VxMenu* VxMenu::createWithArray(VxArray* items) {
    VxMenu* menu = new VxMenu();
    menu->initWithArray(items);
    menu->autorelease();
    return menu;
}

bool VxMenu::init() { return initWithArray(nullptr); }

bool VxMenu::initWithItems(VxMenuItem* item, va_list args) {
    VxArray* items = new VxArray();
    for (VxMenuItem* i = item; i; i = va_arg(args, VxMenuItem*)) items->addObject(i);
    bool ok = initWithArray(items);
    items->release();
    return ok;
}

bool VxMenu::initWithArray(VxArray* items) {
    VxLayer::init();
    VxSize win = VxDirector::sharedDirector()->getWinSize();
    setPosition(VxPoint(win.width / 2, win.height / 2));
    m_bTouchEnabled = true;
    m_bEnabled = true;
    m_eState = kVxMenuStateWaiting;
    m_pSelectedItem = nullptr;
    if (items) {
        int z = 0;
        // Rising z puts later items above earlier ones, in line with the backward search in
        // itemForTouch.
        for (VxObject* obj : items->data()) addChild(static_cast<VxMenuItem*>(obj), z++);
    }
    return true;
}

void VxMenu::registerWithTouchDispatcher() {
    // Targeted instead of the default standard registration, since the ccTouch methods handle one
    // touch at a time.
    VxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kVxMenuHandlerPriority, true);
}

bool VxMenu::isShownOnStage() const {
    if (!m_bRunning) return false;
    for (const VxNode* n = this; n; n = n->getParent()) {
        // One hidden ancestor is enough to refuse touches, even if the menu's own flag is on.
        if (!n->isVisible()) return false;
    }
    return true;
}

VxMenuItem* VxMenu::itemForTouch(VxTouch* touch) const {
    const std::vector<VxObject*>& children = m_pChildren->data();
    // Searched from the back, so the last child wins where items overlap. Children that are not
    // menu items are skipped by the cast.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        VxMenuItem* item = dynamic_cast<VxMenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // In the item's own space its area starts at (0, 0), so the item's position needs no
        // further handling.
        VxPoint local = item->convertToNodeSpace(touch->getLocation());
        if (VxRect(VxPoint(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool VxMenu::ccTouchBegan(VxTouch* touch) {
    // A second finger is refused while the first is tracked.
    if (m_eState != kVxMenuStateWaiting || !m_bEnabled || !isShownOnStage()) return false;
    VxMenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_eState = kVxMenuStateTrackingTouch;
    m_iTouchID = touch->getID();
    select(item);
    return true;
}

void VxMenu::ccTouchMoved(VxTouch* touch) {
    if (m_eState != kVxMenuStateTrackingTouch || touch->getID() != m_iTouchID) return;
    VxMenuItem* current = itemForTouch(touch);
    // Sliding off gives null: the item is unselected but tracking goes on, so sliding back selects
    // it again.
    if (current != m_pSelectedItem) select(current);
}

void VxMenu::select(VxMenuItem* item) {
    VxMenuItem* old = m_pSelectedItem;
    m_pSelectedItem = item;
    // The new item is held before unselected runs, so a callback cannot leave m_pSelectedItem
    // pointing at a destroyed item.
    if (item) item->retain();
    if (old) {
        old->unselected();
        old->release();
    }
    if (item) item->selected();
}

void VxMenu::endTracking() {
    select(nullptr);
    m_eState = kVxMenuStateWaiting;
    m_iTouchID = -1;
}

void VxMenu::ccTouchEnded(VxTouch* touch) {
    if (m_eState != kVxMenuStateTrackingTouch || touch->getID() != m_iTouchID) return;
    VxMenuItem* item = m_pSelectedItem;
    // The item must still be hit on release; one hidden or disabled during the touch is not
    // activated.
    bool onItem = item && itemForTouch(touch) == item;
    // activate may drop the menu or the item, and endTracking gives up the selection's own
    // reference, so both are held until the end.
    retain();
    if (item) item->retain();
    // Reset before activate, so the handler finds the menu waiting and an onExit it causes has
    // nothing to undo.
    endTracking();
    if (onItem) item->activate();
    if (item) item->release();
    release();
}

void VxMenu::ccTouchCancelled(VxTouch* touch) {
    if (m_eState != kVxMenuStateTrackingTouch || touch->getID() != m_iTouchID) return;
    endTracking();
}

void VxMenu::onExit() {
    // Without this, a menu that leaves mid-touch could stay in tracking and refuse new touches
    // when it returns.
    if (m_eState == kVxMenuStateTrackingTouch) endTracking();
    VxLayer::onExit();
}
