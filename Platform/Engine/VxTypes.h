/*
 * Plain value types for points, sizes, rectangles and colours, with short builder functions for
 * them. They own no resources, so they copy freely, and a rectangle is made of a point and a size.
 * Nothing is normalised or checked on construction.
 */
#ifndef VX_TYPES_H
#define VX_TYPES_H

// Geometry value types of the engine. Layout files write them as "vxp(x,y)" and "VxSize(w,h)".
struct VxPoint {
    float x = 0.0f;
    float y = 0.0f;
    VxPoint() = default;
    VxPoint(float px, float py) : x(px), y(py) {}
    // Exact float comparison without a tolerance: values that went through different arithmetic
    // may differ in the last bit and compare unequal.
    bool operator==(const VxPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const VxPoint& o) const { return !(*this == o); }
    VxPoint operator+(const VxPoint& o) const { return VxPoint(x + o.x, y + o.y); }
    VxPoint operator-(const VxPoint& o) const { return VxPoint(x - o.x, y - o.y); }
    VxPoint operator*(float f) const { return VxPoint(x * f, y * f); }
};

// Negative extents are accepted and kept as given.
struct VxSize {
    float width = 0.0f;
    float height = 0.0f;
    VxSize() = default;
    VxSize(float w, float h) : width(w), height(h) {}
    bool operator==(const VxSize& o) const { return width == o.width && height == o.height; }
    bool operator!=(const VxSize& o) const { return !(*this == o); }
};

// Stores an origin and an extent; the far edges are computed on each call, so changing the origin
// moves the whole rectangle.
struct VxRect {
    VxPoint origin;
    VxSize size;
    VxRect() = default;
    VxRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    VxRect(const VxPoint& o, const VxSize& s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    // An origin x of 10 and a width of 20 give 30.
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges inclusive.
    bool containsPoint(const VxPoint& p) const {
        // A point on an edge shared by two rectangles lies in both. A zero-size rectangle contains
        // just its origin, and one with a negative width or height contains nothing.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
};

// Colours: channels 0..255.
struct VxColor3B {
    // The default is white.
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    VxColor3B() = default;
    VxColor3B(unsigned char cr, unsigned char cg, unsigned char cb) : r(cr), g(cg), b(cb) {}
    bool operator==(const VxColor3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct VxColor4B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    // The default is opaque white; code that wants a transparent colour must pass the alpha
    // itself.
    unsigned char a = 255;
    VxColor4B() = default;
    VxColor4B(unsigned char cr, unsigned char cg, unsigned char cb, unsigned char ca) : r(cr), g(cg), b(cb), a(ca) {}
    bool operator==(const VxColor4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// These helpers only forward to the constructors, keeping the argument order.
inline VxPoint vxp(float x, float y) { return VxPoint(x, y); }
inline VxColor3B vxc3(unsigned char r, unsigned char g, unsigned char b) { return VxColor3B(r, g, b); }
inline VxColor4B vxc4(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { return VxColor4B(r, g, b, a); }
inline VxSize VxSizeMake(float w, float h) { return VxSize(w, h); }
inline VxRect VxRectMake(float x, float y, float w, float h) { return VxRect(x, y, w, h); }

#endif
