/*
 * Turns each shape into coloured triangles when it is added and keeps them in three parallel
 * stores: positions, one colour per position, and index triples. The shape methods build on a few
 * helpers: fans for discs, bands for lines and outlines, ear clipping for filled polygons. Drawing
 * and hit testing then read the same triangles, in the order they were added. Shapes pile up until
 * clear() is called.
 */
#include "engine/DrawNode.h"

#include "engine/Renderer.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265359f;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to a
// with y up, zero when the three are in line. For (0,0), (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The point is outside only if it lies left of one side and right of another. This works for
// either winding, and a point on an edge counts as inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    // j trails i and starts at the last point, so the closing edge is included. The result is
    // positive for counterclockwise outlines.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

// Ear clipping: triangles (as index triples into `p`) of a simple polygon.
// A polygon it cannot cut (self-crossing) falls back to a fan.
std::vector<int> triangulate(const std::vector<Vec2>& p) {
    const int n = int(p.size());
    std::vector<int> out;
    if (n < 3) return out;
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = i;
    // Multiplying by the winding's sign lets the corner test below treat clockwise and
    // counterclockwise outlines alike.
    const float turn = signedArea(p) >= 0 ? 1.0f : -1.0f;
    int guard = 0;
    // Each pass cuts off one corner or returns, so n points give n - 2 triangles: with 5 points,
    // two cuts and the remaining three corners make 3.
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool cut = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            // A reflex or straight corner cannot be an ear.
            if (cross(p[a], p[b], p[c]) * turn <= 0) continue;
            bool empty = true;
            for (int k : ring) {
                // Corners are excluded by index, so another vertex at the same position still
                // blocks the cut.
                if (k == a || k == b || k == c) continue;
                if (inTriangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + long(i));
            cut = true;
            break;
        }
        if (!cut) {
            // Degenerate or crossing outline: fan what is left.
            for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
            return out;
        }
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

// Out-of-range values are clamped before rounding. Only alpha is scaled: 0.5 at an opacity of
// 128/255 gives 64.
Color4B toBytes(const Color4F& c, float alphaScale) {
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alphaScale)};
}

// The ring does not repeat its first point, so callers close it themselves. At least 3 points come
// back, which drawCircle() relies on when it takes ring[0].
std::vector<Vec2> circlePoints(Vec2 c, float radius, float angleDeg, unsigned segments) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> ring;
    ring.reserve(segments);
    const float a0 = angleDeg * kPi / 180;
    for (unsigned i = 0; i < segments; ++i) {
        float a = a0 + 2 * kPi * float(i) / float(segments);
        ring.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
    return ring;
}

// Larger circles get more sides: radius 50 gives 40, while 15 or less gives 12 and 120 or more
// gives 96.
unsigned segmentsFor(float radius) { return unsigned(std::clamp(radius * 0.8f, 12.0f, 96.0f)); }
} // namespace

std::shared_ptr<DrawNode> DrawNode::create() { return std::make_shared<DrawNode>(); }

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color) {
    // Vertices and colours must grow together, since one index addresses both.
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    colors_.insert(colors_.end(), {color, color, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4F color) {
    // Corners in order round the quad.
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::addFan(const std::vector<Vec2>& ring, Vec2 center, Color4F color) {
    for (size_t i = 0; i < ring.size(); ++i) addTriangle(center, ring[i], ring[(i + 1) % ring.size()], color);
}

void DrawNode::addBand(const std::vector<Vec2>& pts, bool closed, float width, Color4F color) {
    if (pts.size() < 2 || width <= 0) return;
    const float h = width / 2;
    const size_t edges = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < edges; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        Vec2 d = b - a;
        float len = d.length();
        // Repeated points have no direction and would divide by zero.
        if (len <= 0) continue;
        // Each edge is stretched by half the width so that corners close.
        Vec2 t = d / len * h;
        Vec2 nrm{-t.y, t.x};
        // An edge from (0,0) to (10,0) of width 2 becomes the rectangle from (-1,-1) to (11,1).
        // The free ends of an open line are lengthened in the same way.
        Vec2 a2 = a - t, b2 = b + t;
        addQuad(a2 + nrm, a2 - nrm, b2 - nrm, b2 + nrm, color);
    }
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4F color) {
    addQuad(o, {d.x, o.y}, d, {o.x, d.y}, color);
}

void DrawNode::drawRect(Vec2 o, Vec2 d, Color4F color) {
    addBand({o, {d.x, o.y}, d, {o.x, d.y}}, true, 1, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& pts, Color4F fill, float borderWidth,
                           Color4F border) {
    if (pts.size() >= 3 && fill.a > 0) {
        // The fill shares its vertices between triangles. triangulate() counts from 0, so base
        // moves its indices past the vertices already stored.
        const int base = int(vertices_.size());
        vertices_.insert(vertices_.end(), pts.begin(), pts.end());
        colors_.insert(colors_.end(), pts.size(), fill);
        for (int i : triangulate(pts)) indices_.push_back(base + i);
    }
    // Added after the fill, so the border is painted over it.
    if (borderWidth > 0 && border.a > 0) addBand(pts, true, borderWidth, border);
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& pts, Color4F color) {
    drawPolygon(pts, color, 0, color);
}

void DrawNode::drawDot(Vec2 c, float radius, Color4F color) {
    addFan(circlePoints(c, radius, 0, segmentsFor(radius)), c, color);
}

// The angle places the first corner, which shows at low counts: 4 segments at 45 degrees give an
// upright square.
void DrawNode::drawSolidCircle(Vec2 c, float radius, float angleDeg, unsigned segments,
                               Color4F color) {
    addFan(circlePoints(c, radius, angleDeg, segments), c, color);
}

void DrawNode::drawCircle(Vec2 c, float radius, float angleDeg, unsigned segments, bool toCenter,
                          Color4F color) {
    auto ring = circlePoints(c, radius, angleDeg, segments);
    addBand(ring, true, 1, color);
    if (toCenter) addBand({ring[0], c}, false, 1, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) { addBand({from, to}, false, 1, color); }

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    Vec2 d = to - from;
    float len = d.length();
    // With equal ends there is no direction for the middle part, and the two discs alone draw a
    // dot.
    if (len > 0) {
        Vec2 nrm = Vec2(-d.y, d.x) / len * radius;
        addQuad(from + nrm, from - nrm, to - nrm, to + nrm, color);
    }
    const unsigned seg = segmentsFor(radius);
    addFan(circlePoints(from, radius, 0, seg), from, color);
    addFan(circlePoints(to, radius, 0, seg), to, color);
}

void DrawNode::clear() {
    vertices_.clear();
    colors_.clear();
    indices_.clear();
}

bool DrawNode::containsPoint(Vec2 p, float alphaThreshold) const {
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // The first corner's colour speaks for the triangle, because its three corners share one
        // colour. This is the shape's own alpha; the node's opacity plays no part. A threshold of
        // 0 skips only shapes with no alpha.
        if (alphaThreshold < 1 && colors_[a].a <= alphaThreshold) continue;
        if (inTriangle(p, vertices_[a], vertices_[b], vertices_[c])) return true;
    }
    return false;
}

void DrawNode::draw(Renderer& r, const Affine3& transform) { drawShapes(r, transform, false); }

void DrawNode::drawShapes(Renderer& r, const Affine3& transform, bool opaque) const {
    if (indices_.empty()) return;
    const float alpha = opaque ? 1.0f : displayedOpacity_ / 255.0f;
    std::vector<Vec3> pos;
    std::vector<Color4B> cols;
    pos.reserve(vertices_.size());
    cols.reserve(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        pos.push_back(transform.apply(Vec3(vertices_[i].x, vertices_[i].y, 0)));
        Color4F c = colors_[i];
        // For a stencil only coverage matters, so even a fully transparent shape is drawn solid
        // white.
        if (opaque) c = {1, 1, 1, 1};
        cols.push_back(toBytes(c, alpha));
    }
    r.drawTriangles(nullptr, pos, {}, cols, indices_);
}

} // namespace eng
