#ifndef VX_DRIVER_H
#define VX_DRIVER_H

#include <string>
#include <vector>

#include "VxNode.h"

// Drives the engine the way the host does: the host glue (Platform/Host) and the tests call it.
// Touch coordinates are frame pixels with the origin at the top left, as the host reports them.
// What was logged and shown: VxRecord (VxCommon.h); what was played: VxSimpleAudioEngine::records().
class VxDriver {
public:
    static void setFrameSize(float width, float height);
    // One frame: moves the engine clock by dt (when it is manual) and runs the director's main loop.
    static void stepFrame(float dt);
    // n frames of dt each.
    static void stepFrames(int n, float dt);
    static void touchBegin(int id, float x, float y);
    static void touchMove(int id, float x, float y);
    static void touchEnd(int id, float x, float y);
    static void touchCancel(int id, float x, float y);
    // A tap: begin and end at one point.
    static void tap(float x, float y, int id = 0);
    static void keyBack();
    // The on-screen keyboard: text typed into the attached field (false when none is attached), the
    // delete key, and the keyboard opening or closing over the given rectangle (GL points).
    static bool typeText(const char* text);
    static bool deleteBackward();
    static void keyboardShown(const VxRect& rect);
    static void keyboardHidden(const VxRect& rect);
    // The host's pause and resume: the application's background and foreground handlers.
    static void enterBackground();
    static void enterForeground();

    // Node tree queries; root null means the running scene. Depth first, in z order.
    static VxNode* root();
    static VxNode* findByTag(int tag, VxNode* from = nullptr);
    template <class T>
    static std::vector<T*> findAllByType(VxNode* from = nullptr) {
        std::vector<T*> found;
        forEachNode(from, [&found](VxNode* n) {
            if (T* t = dynamic_cast<T*>(n)) found.push_back(t);
        });
        return found;
    }
    template <class T>
    static T* findByType(VxNode* from = nullptr) {
        std::vector<T*> all = findAllByType<T>(from);
        return all.empty() ? nullptr : all.front();
    }
    // Names of the frames (or image files) the visible sprites show, in drawing order.
    static std::vector<std::string> displayedFrameNames(VxNode* from = nullptr);
    // Texts of the visible nodes that show text (IVxTextSource), in drawing order.
    static std::vector<std::string> labelTexts(VxNode* from = nullptr);
    // Whether the node and all its ancestors are visible.
    static bool isShown(const VxNode* node);

private:
    // Visible nodes in drawing order.
    static std::vector<VxNode*> shownNodes(VxNode* from);
    template <class F>
    static void forEachNode(VxNode* from, F f) {
        VxNode* start = from ? from : root();
        if (start) walk(start, f);
    }
    template <class F>
    static void walk(VxNode* node, F& f) {
        f(node);
        for (VxObject* child : node->getChildren()->data()) walk(static_cast<VxNode*>(child), f);
    }
};

#endif
