#ifndef VX_MENU_ITEM_SPRITE_H
#define VX_MENU_ITEM_SPRITE_H

#include "VxMenuItem.h"

// A menu item shown by pictures (usually sprites), held as its children at its lower left corner:
// the normal one, the one while selected and the one while disabled. Only one is visible: the
// disabled picture while disabled, the selected picture while selected, else the normal one; a
// missing picture shows the normal one instead. The item is as large as its normal picture.
class VxMenuItemSprite : public VxMenuItem {
public:
    // Autoreleased; null without a normal picture. Selected and disabled pictures may be null.
    static VxMenuItemSprite* create(VxNode* normal, VxNode* selected, VxNode* disabled, VxObject* target,
                                    SEL_MenuHandler selector);
    static VxMenuItemSprite* create(VxNode* normal, VxNode* selected, VxObject* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(VxNode* normal, VxNode* selected, VxNode* disabled, VxObject* target,
                              SEL_MenuHandler selector);

    void setNormalImage(VxNode* image);
    void setSelectedImage(VxNode* image);
    void setDisabledImage(VxNode* image);
    VxNode* getNormalImage() const { return m_pNormalImage; }
    VxNode* getSelectedImage() const { return m_pSelectedImage; }
    VxNode* getDisabledImage() const { return m_pDisabledImage; }
    // The picture now visible.
    VxNode* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(VxNode*& slot, VxNode* image);
    void updateImagesVisibility();

    VxNode* m_pNormalImage = nullptr;     // children
    VxNode* m_pSelectedImage = nullptr;
    VxNode* m_pDisabledImage = nullptr;
};

#endif
