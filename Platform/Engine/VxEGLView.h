#ifndef VX_EGL_VIEW_H
#define VX_EGL_VIEW_H

#include <map>

#include "VxTypes.h"

class VxTouch;

enum VxResolutionPolicy {
    kResolutionExactFit,   // the design area is stretched to the frame: scale x and y differ
    kResolutionShowAll,    // the whole design area, scaled uniformly, centred with borders
};

// The GL view: the host's drawing surface (frame, in pixels) and the design resolution mapped onto it.
// Before a design resolution is set the design size is the frame size (scale 1).
// It turns the host's touches (frame pixels, origin top left) into touches in design points (origin
// bottom left) and hands them to the touch dispatcher.
class VxEGLView {
public:
    static VxEGLView* sharedOpenGLView();

    void setFrameSize(float width, float height);
    const VxSize& getFrameSize() const { return m_sizeFrame; }
    void setDesignResolutionSize(float width, float height, VxResolutionPolicy policy);
    VxSize getDesignResolutionSize() const;
    bool hasDesignResolution() const { return m_bDesignSet; }
    VxResolutionPolicy getResolutionPolicy() const { return m_ePolicy; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Part of the frame the design area covers, in frame pixels from the bottom left.
    const VxRect& getViewPortRect() const { return m_rectViewPort; }

    // Frame pixels (origin top left) to design points (origin bottom left).
    VxPoint convertToGL(const VxPoint& framePixels) const;

    // Host touches. A begin for an id that is still down cancels the old touch first; moves and ends
    // of unknown ids are ignored.
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    void cancelAllTouches();
    unsigned int activeTouchCount() const { return static_cast<unsigned int>(m_mapTouches.size()); }

private:
    VxEGLView() = default;
    void updateScale();
    VxTouch* finishTouch(int id, float x, float y);

    VxSize m_sizeFrame;
    VxSize m_sizeDesign;
    bool m_bDesignSet = false;
    VxResolutionPolicy m_ePolicy = kResolutionShowAll;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    VxRect m_rectViewPort;
    std::map<int, VxTouch*> m_mapTouches;
};

#endif
