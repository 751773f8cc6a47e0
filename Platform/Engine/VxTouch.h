#ifndef VX_TOUCH_H
#define VX_TOUCH_H

#include "VxObject.h"
#include "VxTypes.h"

// One finger on the surface. Locations are in GL points (origin at the bottom left of the design
// area); the view location is in frame pixels with the origin at the top left, as the host reports it.
class VxTouch : public VxObject {
public:
    explicit VxTouch(int id) : m_iID(id) {}

    int getID() const { return m_iID; }
    const VxPoint& getLocation() const { return m_ptPoint; }
    const VxPoint& getPreviousLocation() const { return m_ptPrevPoint; }
    const VxPoint& getStartLocation() const { return m_ptStartPoint; }
    VxPoint getDelta() const { return m_ptPoint - m_ptPrevPoint; }
    const VxPoint& getLocationInView() const { return m_ptViewPoint; }

    // Sets the location; the first call also sets the start.
    void setTouchInfo(const VxPoint& glPoint, const VxPoint& viewPoint);

private:
    int m_iID;
    bool m_bStarted = false;
    VxPoint m_ptPoint;
    VxPoint m_ptPrevPoint;
    VxPoint m_ptStartPoint;
    VxPoint m_ptViewPoint;
};

#endif
