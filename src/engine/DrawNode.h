#pragma once
// A node that draws shapes given in its own space: filled and outlined
// rectangles, polygons, circles, dots and thick lines. Every shape is kept as
// coloured triangles, drawn in one batch, so the same triangles also answer
// whether a point lies on what was drawn (tutorial holes, hit areas).
#include "engine/Node.h"

#include <vector>

namespace eng {

class DrawNode : public Node {
public:
    static std::shared_ptr<DrawNode> create();

    // Colours are 0..1 floats in the usual engine style, or bytes.
    struct Color4F {
        float r = 1, g = 1, b = 1, a = 1;
    };

    // --- shapes (points in node space) ----------------------------------------
    // Corners `origin` and `dest` are opposite corners of an axis-aligned rect.
    void drawSolidRect(Vec2 origin, Vec2 dest, Color4F color);
    // Outline 1 point wide.
    void drawRect(Vec2 origin, Vec2 dest, Color4F color);
    // Filled with `fill` (convex or not, no self-crossing) and bordered by a
    // band `borderWidth` wide centred on the outline (0: no border).
    void drawPolygon(const std::vector<Vec2>& points, Color4F fill, float borderWidth,
                     Color4F border);
    void drawSolidPoly(const std::vector<Vec2>& points, Color4F color);
    void drawDot(Vec2 center, float radius, Color4F color);
    void drawSolidCircle(Vec2 center, float radius, float angleDeg, unsigned segments,
                         Color4F color);
    // Outline 1 point wide; with `toCenter` a spoke from the start angle to the centre.
    void drawCircle(Vec2 center, float radius, float angleDeg, unsigned segments, bool toCenter,
                    Color4F color);
    // A line 1 point wide.
    void drawLine(Vec2 from, Vec2 to, Color4F color);
    // A line 2 x radius wide with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void clear();

    // --- what was drawn -------------------------------------------------------
    // True when the node-space point lies on a drawn triangle whose alpha is
    // above `alphaThreshold` (0..1); a threshold of 1 or more counts every
    // triangle whatever its alpha.
    bool containsPoint(Vec2 nodePoint, float alphaThreshold = 1.0f) const;
    bool isEmpty() const { return vertices_.empty(); }
    size_t getTriangleCount() const { return indices_.size() / 3; }

    void draw(Renderer& r, const Affine3& transform) override;
    // Draws the triangles; `opaque` draws them at full alpha (stencils).
    void drawShapes(Renderer& r, const Affine3& transform, bool opaque) const;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4F color);
    void addFan(const std::vector<Vec2>& ring, Vec2 center, Color4F color);
    void addBand(const std::vector<Vec2>& points, bool closed, float width, Color4F color);

    std::vector<Vec2> vertices_;
    std::vector<Color4F> colors_;
    std::vector<int> indices_;
};

using DrawNodePtr = std::shared_ptr<DrawNode>;
using Color4F = DrawNode::Color4F;

} // namespace eng
