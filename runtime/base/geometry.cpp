// Geometry helpers that need the maths library.
#include "runtime/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace rt {

// Does the geometry that needs square roots, minima and maxima: vector length, rectangle overlap,
// and inverting or applying affine transforms.
float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

// Rectangles that merely touch count as intersecting, though intersection() gives them a zero
// size.
bool Rect::intersectsRect(const Rect& other) const {
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& other) const {
    float left = std::max(getMinX(), other.getMinX());
    float right = std::min(getMaxX(), other.getMaxX());
    float bottom = std::max(getMinY(), other.getMinY());
    float top = std::min(getMaxY(), other.getMaxY());
    if (right <= left || top <= bottom) return Rect(left, bottom, 0, 0);
    return Rect(left, bottom, right - left, top - bottom);
}

AffineTransform AffineTransform::inverse() const {
    float determinant = a * d - b * c;
    // A transform that flattens the plane has no inverse; identity stands in and avoids a division
    // by zero.
    if (determinant == 0) return identity();
    float k = 1.0f / determinant;
    // For x' = 2x + 6, y' = 2y, k is 1/4 and the result is x = 0.5x' - 3.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

// Rotation or mirroring can make any corner the extreme one, so all four are transformed.
Rect AffineTransform::applyToRect(const Rect& rect) const {
    Vec2 p0 = apply(rect.origin);
    Vec2 p1 = apply(Vec2(rect.getMaxX(), rect.getMinY()));
    Vec2 p2 = apply(Vec2(rect.getMinX(), rect.getMaxY()));
    Vec2 p3 = apply(Vec2(rect.getMaxX(), rect.getMaxY()));
    float minX = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    float maxX = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    float minY = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    float maxY = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace rt
