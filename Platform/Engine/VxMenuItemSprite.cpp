/*
 * Shows one of up to three child nodes according to the item's enabled and selected flags. A
 * change of picture or flag leads to one shared step, which picks the node to show and sets the
 * visibility of all three slots. The flags live in the base class, so the overrides update them
 * there first and refresh the pictures afterwards.
 */
#include "VxMenuItemSprite.h"

VxMenuItemSprite* VxMenuItemSprite::create(VxNode* normal, VxNode* selected, VxNode* disabled, VxObject* target,
                                           SEL_MenuHandler selector) {
    VxMenuItemSprite* item = new VxMenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, target, selector)) {
        // The item is not in the autorelease pool yet, so it can be deleted directly.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

VxMenuItemSprite* VxMenuItemSprite::create(VxNode* normal, VxNode* selected, VxObject* target,
                                           SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

bool VxMenuItemSprite::initWithNormalSprite(VxNode* normal, VxNode* selected, VxNode* disabled, VxObject* target,
                                            SEL_MenuHandler selector) {
    if (!normal) return false;
    // Resets the flags before the pictures arrive, since they decide which picture is shown.
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void VxMenuItemSprite::replaceImage(VxNode*& slot, VxNode* image) {
    if (image == slot) return;
    // A node that already fills another slot is a child by now and is not added twice.
    if (image && image->getParent() != this) {
        image->setAnchorPoint(VxPoint(0.0f, 0.0f));
        image->setPosition(VxPoint(0.0f, 0.0f));
        addChild(image);
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void VxMenuItemSprite::setNormalImage(VxNode* image) {
    replaceImage(m_pNormalImage, image);
    // Clearing the normal picture keeps the last size.
    if (image) setContentSize(image->getContentSize());
}

void VxMenuItemSprite::setSelectedImage(VxNode* image) { replaceImage(m_pSelectedImage, image); }

void VxMenuItemSprite::setDisabledImage(VxNode* image) { replaceImage(m_pDisabledImage, image); }

VxNode* VxMenuItemSprite::getShownImage() const {
    if (!m_bEnabled && m_pDisabledImage) return m_pDisabledImage;
    if (m_bEnabled && m_bSelected && m_pSelectedImage) return m_pSelectedImage;
    return m_pNormalImage;
}

void VxMenuItemSprite::updateImagesVisibility() {
    VxNode* shown = getShownImage();
    // Nodes are compared by address, so one node used in two slots gets the same answer both
    // times.
    for (VxNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (image) image->setVisible(image == shown);
    }
}

void VxMenuItemSprite::selected() {
    VxMenuItem::selected();
    updateImagesVisibility();
}

void VxMenuItemSprite::unselected() {
    VxMenuItem::unselected();
    updateImagesVisibility();
}

void VxMenuItemSprite::setEnabled(bool enabled) {
    VxMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}
