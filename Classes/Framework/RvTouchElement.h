#ifndef RV_TOUCH_ELEMENT_H
#define RV_TOUCH_ELEMENT_H

#include <vector>

class VxLayer;

// Mix-in registry of every touch-enabled layer and button. A modal layer switches the touch and
// keypad handling of all other elements off and restores it when it leaves; disabling is counted
// by depth, so nested modal layers restore an element only when the last of them is gone.
class RvTouchElement {
public:
    RvTouchElement();
    virtual ~RvTouchElement();

    // DisableTouch on every element but pExcept (which may be null).
    static void DisableAllTouch(RvTouchElement* pExcept);
    static void RecoverAllTouch();
    // The same, restricted to the elements of buttons.
    static void DisableAllButton();
    static void RecoverAllButton();
    // Only an element whose layer is on stage is disabled; the first disabling saves its states.
    static void DisableTouch(RvTouchElement* pElement);
    // Lowers the depth; at 0 the saved states come back, on stage or not.
    static void RecoverTouch(RvTouchElement* pElement);

    // The engine layer whose touches and keypad the element stands for: the object itself when it
    // is a layer, null otherwise (a button returns its menu).
    virtual VxLayer* GetTouchLayer();
    // True for the element of a button.
    virtual bool IsButtonElement() const { return false; }

    int GetDisableDepth() const { return m_iDisableDepth; }
    static const std::vector<RvTouchElement*>& GetAllTouch() { return m_vcAllTouch; }

    RvTouchElement(const RvTouchElement&) = delete;
    RvTouchElement& operator=(const RvTouchElement&) = delete;

protected:
    static std::vector<RvTouchElement*> m_vcAllTouch;

    bool m_bSavedTouchEnabled = false;
    bool m_bSavedKeypadEnabled = false;
    int m_iDisableDepth = 0;
};

#endif
