/*
 * Forwards host-style input, frames and application events to the engine's shared objects, and
 * reads the node tree back for queries. It keeps no state of its own: touches go through the
 * director's GL view, keys and text go to their dispatchers, and a frame runs the director's main
 * loop. The queries for shown nodes share one traversal that yields drawing order, and their
 * callers then filter its result by type.
 */
#include "VxDriver.h"

#include <cstring>

#include "IVxTextSource.h"
#include "VxApplication.h"
#include "VxDirector.h"
#include "VxEGLView.h"
#include "VxIMEDispatcher.h"
#include "VxKeypadDispatcher.h"
#include "VxScene.h"
#include "VxSprite.h"
#include "VxTime.h"

void VxDriver::setFrameSize(float width, float height) {
    VxEGLView* view = VxEGLView::sharedOpenGLView();
    view->setFrameSize(width, height);
    VxDirector::sharedDirector()->setOpenGLView(view);
}

void VxDriver::stepFrame(float dt) {
    // The clock moves before the main loop, so code that runs inside the frame already reads the
    // new time.
    if (VxTime::isManual()) VxTime::advance(dt);
    VxDirector::sharedDirector()->mainLoop(dt);
}

void VxDriver::stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) stepFrame(dt);
}

void VxDriver::touchBegin(int id, float x, float y) { VxDirector::sharedDirector()->getOpenGLView()->handleTouchBegin(id, x, y); }

void VxDriver::touchMove(int id, float x, float y) { VxDirector::sharedDirector()->getOpenGLView()->handleTouchMove(id, x, y); }

void VxDriver::touchEnd(int id, float x, float y) { VxDirector::sharedDirector()->getOpenGLView()->handleTouchEnd(id, x, y); }

void VxDriver::touchCancel(int id, float x, float y) {
    VxDirector::sharedDirector()->getOpenGLView()->handleTouchCancel(id, x, y);
}

// No frame is stepped between the two events, so both are dispatched within this call.
void VxDriver::tap(float x, float y, int id) {
    touchBegin(id, x, y);
    touchEnd(id, x, y);
}

void VxDriver::keyBack() { VxKeypadDispatcher::sharedDispatcher()->dispatchKeypadMSG(kTypeBackClicked); }

bool VxDriver::typeText(const char* text) {
    // The length is in bytes, not characters, so a multi-byte character counts more than once.
    // Null text returns false without reaching the dispatcher.
    return text && VxIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, static_cast<int>(strlen(text)));
}

bool VxDriver::deleteBackward() { return VxIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }

void VxDriver::keyboardShown(const VxRect& rect) {
    VxIMEKeyboardNotificationInfo info;
    // The keyboard slides up by its own height: for a final rect at y 0 with height 200, the start
    // rect lies at y -200.
    info.begin = VxRect(rect.origin.x, rect.origin.y - rect.size.height, rect.size.width, rect.size.height);
    info.end = rect;
    VxIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    VxIMEDispatcher::sharedDispatcher()->dispatchKeyboardDidShow(info);
}

void VxDriver::keyboardHidden(const VxRect& rect) {
    VxIMEKeyboardNotificationInfo info;
    info.begin = rect;
    info.end = VxRect(rect.origin.x, rect.origin.y - rect.size.height, rect.size.width, rect.size.height);
    VxIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    VxIMEDispatcher::sharedDispatcher()->dispatchKeyboardDidHide(info);
}

void VxDriver::enterBackground() {
    if (VxApplication* app = VxApplication::sharedApplication()) app->applicationDidEnterBackground();
}

void VxDriver::enterForeground() {
    if (VxApplication* app = VxApplication::sharedApplication()) app->applicationWillEnterForeground();
}

VxNode* VxDriver::root() { return VxDirector::sharedDirector()->getRunningScene(); }

VxNode* VxDriver::findByTag(int tag, VxNode* from) {
    VxNode* found = nullptr;
    // The walk cannot stop early, so the test on found keeps the first match. A parent is tested
    // before its children.
    forEachNode(from, [&found, tag](VxNode* n) {
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

bool VxDriver::isShown(const VxNode* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

namespace {
// Relies on the children being sorted by z order, since the first loop stops at the first child
// that is not negative. Children with z -1, 0 and 2 come out as -1, the node itself, 0, 2. A
// hidden node drops its whole subtree.
void collectShown(VxNode* node, std::vector<VxNode*>& out) {
    if (!node->isVisible()) return;
    const std::vector<VxObject*>& children = node->getChildren()->data();
    size_t i = 0;
    for (; i < children.size() && static_cast<VxNode*>(children[i])->getZOrder() < 0; ++i) {
        collectShown(static_cast<VxNode*>(children[i]), out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) collectShown(static_cast<VxNode*>(children[i]), out);
}
}  // namespace

std::vector<VxNode*> VxDriver::shownNodes(VxNode* from) {
    std::vector<VxNode*> out;
    VxNode* start = from ? from : root();
    // collectShown only looks downwards, so hidden ancestors of the start node have to be ruled
    // out here.
    if (start && isShown(start)) collectShown(start, out);
    return out;
}

std::vector<std::string> VxDriver::labelTexts(VxNode* from) {
    std::vector<std::string> texts;
    for (VxNode* n : shownNodes(from)) {
        // A null string becomes an empty entry, because std::string must not be built from a null
        // pointer.
        if (IVxTextSource* src = dynamic_cast<IVxTextSource*>(n)) texts.emplace_back(src->getString() ? src->getString() : "");
    }
    return texts;
}

std::vector<std::string> VxDriver::displayedFrameNames(VxNode* from) {
    std::vector<std::string> names;
    for (VxNode* n : shownNodes(from)) {
        if (VxSprite* sprite = dynamic_cast<VxSprite*>(n)) {
            if (!sprite->getDisplayFrameName().empty()) names.push_back(sprite->getDisplayFrameName());
        }
    }
    return names;
}
