#ifndef VX_TYPES_H
#define VX_TYPES_H

// Geometry value types of the engine. Layout files write them as "vxp(x,y)" and "VxSize(w,h)".
struct VxPoint {
    float x = 0.0f;
    float y = 0.0f;
    VxPoint() = default;
    VxPoint(float px, float py) : x(px), y(py) {}
    bool operator==(const VxPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const VxPoint& o) const { return !(*this == o); }
};

struct VxSize {
    float width = 0.0f;
    float height = 0.0f;
    VxSize() = default;
    VxSize(float w, float h) : width(w), height(h) {}
    bool operator==(const VxSize& o) const { return width == o.width && height == o.height; }
    bool operator!=(const VxSize& o) const { return !(*this == o); }
};

struct VxRect {
    VxPoint origin;
    VxSize size;
    VxRect() = default;
    VxRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges inclusive.
    bool containsPoint(const VxPoint& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
};

inline VxPoint vxp(float x, float y) { return VxPoint(x, y); }
inline VxSize VxSizeMake(float w, float h) { return VxSize(w, h); }
inline VxRect VxRectMake(float x, float y, float w, float h) { return VxRect(x, y, w, h); }

#endif
