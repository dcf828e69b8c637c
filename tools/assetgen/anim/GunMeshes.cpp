// 3D gun models of the battle ground (uix/3D/*.json). Y is up, the barrel
// points along +z, one unit is 20 design points once the game scales the
// model. The battle camera looks down along (-1, -1, -1); a gun aimed
// straight down the screen is turned 45 degrees about y, so in the model's
// own frame +x is screen right, +y leans up the screen and +z comes towards
// the viewer. The models carry no texture: every vertex is lit here, once,
// for that pose (light from the upper left, a metal sheen towards the eye),
// and the renderer blends the colours across each triangle.
//
// Each gun stands on the origin, which is the point it turns about; its
// foot is lifted a little so that it stands in the middle of the sandbag
// pit the base picture (uix/3D/dizuo.png) lays round that point.
#include "../Canvas.h"
#include "../Generator.h"
#include "../Palette.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::anim {
namespace {

using nlohmann::json;
using namespace pal;

constexpr float kPiF = 3.14159265f;

struct Vec3 {
    float x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 unit(Vec3 a) {
    float l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1.f / l) : a;
}

// The pit's centre lies this far above the turning point on screen (design
// points); a foot lifted by it in y stands in the pit (y runs up the screen
// at 0.816 of its length).
constexpr float kPitLift = 10.f / 20.f / 0.816f;

// Bevels thinner than this (in model units, 20 design points each) are not
// cut.
constexpr float kFinestBevel = 0.025f;

// Light and eye in the model's frame for a gun aimed down the screen.
const Vec3 kLight = unit({-0.45f, 0.87f, 0.19f});
const Vec3 kEye = unit({0.f, 0.577f, 0.816f});

// How a surface answers the light.
struct Finish {
    Color col;
    float sheen = 0.35f;  // strength of the highlight
    float tight = 18.f;   // its sharpness
};

Finish paint(Color c) { return {c, 0.22f, 10.f}; }
Finish metal(Color c) { return {c, 0.55f, 24.f}; }
Finish matte(Color c) { return {c, 0.05f, 4.f}; }

Color lit(const Finish& f, Vec3 n) {
    n = unit(n);
    const float wrap = std::clamp((dot(n, kLight) + 0.25f) / 1.25f, 0.f, 1.f);
    const Vec3 h = unit(kLight + kEye);
    const float highlight = f.sheen * std::pow(std::max(0.f, dot(n, h)), f.tight);
    // Faces turned from the eye are the undersides: keep them dark.
    const float k = 0.34f + 0.78f * wrap;
    auto ch = [&](uint8_t c) { return uint8_t(std::clamp(c * k + 255.f * highlight, 0.f, 255.f)); };
    return {ch(f.col.r), ch(f.col.g), ch(f.col.b), 255};
}

class MeshNode {
public:
    MeshNode(std::string name, std::string parent, Vec3 at, float scale = 1)
        : name_(std::move(name)), parent_(std::move(parent)), at_(at), scale_(scale) {}

    void vertex(Vec3 p, Vec3 n, const Finish& f) {
        const Color c = lit(f, n);
        verts_.push_back({p.x, p.y, p.z, 0.f, 0.f, c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f});
    }
    // Every triangle is wound counter-clockwise seen from outside (the side
    // `outward` points to), so the game may leave out the faces turned from
    // the eye. The winding never changes how a face is lit.

    // A flat quad a-b-c-d; lit as facing whichever side the hint lies on,
    // else by its corners' order.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Finish& f, Vec3 hint, Vec3 outward) {
        Vec3 n = cross(b - a, d - a);
        if (dot(n, hint) < 0) n = n * -1.f;
        quadN(a, b, c, d, n, n, n, n, f, outward);
    }
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Finish& f, Vec3 outward) { quad(a, b, c, d, f, outward, outward); }
    void quadN(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd, const Finish& f, Vec3 outward) {
        const int base = int(verts_.size());
        vertex(a, na, f);
        vertex(b, nb, f);
        vertex(c, nc, f);
        vertex(d, nd, f);
        face(base, base + 1, base + 2, outward);
        face(base, base + 2, base + 3, outward);
    }
    // Lit by its corners' order, as the caps always were.
    void tri(Vec3 a, Vec3 b, Vec3 c, const Finish& f, Vec3 outward) {
        const Vec3 n = cross(b - a, c - a);
        const int base = int(verts_.size());
        vertex(a, n, f);
        vertex(b, n, f);
        vertex(c, n, f);
        face(base, base + 1, base + 2, outward);
    }

    // Box centred at c with sizes s and edges cut at 45 degrees by `bevel`:
    // the cut edges catch the light and give the part its outline.
    void box(Vec3 c, Vec3 s, const Finish& f, float bevel = 0.06f) {
        // A cut thinner than half a design point would be slivers under a
        // pixel: such a box keeps square edges.
        const float b = bevel < kFinestBevel ? 0.f : std::min({bevel, s.x / 3, s.y / 3, s.z / 3});
        const Vec3 h{s.x / 2, s.y / 2, s.z / 2};
        // Corner (sx, sy, sz) of the face whose normal is axis `ax`.
        auto at = [&c](float x, float y, float z) { return c + Vec3{x, y, z}; };
        const float X = h.x, Y = h.y, Z = h.z;
        // Faces, inset by the bevel; each lit by its corners' order.
        const Vec3 lit{0, 0, 0};
        quad(at(-X + b, Y, Z - b), at(X - b, Y, Z - b), at(X - b, Y, -Z + b), at(-X + b, Y, -Z + b), f, lit, {0, 1, 0});       // top
        quad(at(-X + b, -Y, -Z + b), at(X - b, -Y, -Z + b), at(X - b, -Y, Z - b), at(-X + b, -Y, Z - b), f, lit, {0, -1, 0});  // bottom
        quad(at(-X + b, -Y + b, Z), at(X - b, -Y + b, Z), at(X - b, Y - b, Z), at(-X + b, Y - b, Z), f, lit, {0, 0, 1});       // front
        quad(at(X - b, -Y + b, -Z), at(-X + b, -Y + b, -Z), at(-X + b, Y - b, -Z), at(X - b, Y - b, -Z), f, lit, {0, 0, -1});  // back
        quad(at(X, -Y + b, Z - b), at(X, -Y + b, -Z + b), at(X, Y - b, -Z + b), at(X, Y - b, Z - b), f, lit, {1, 0, 0});       // right
        quad(at(-X, -Y + b, -Z + b), at(-X, -Y + b, Z - b), at(-X, Y - b, Z - b), at(-X, Y - b, -Z + b), f, lit, {-1, 0, 0});  // left
        if (b == 0) return;
        // The twelve cut edges.
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {  // along x
                Vec3 p0 = at(-X + b, sy * Y, sz * (Z - b)), p1 = at(X - b, sy * Y, sz * (Z - b));
                Vec3 q0 = at(-X + b, sy * (Y - b), sz * Z), q1 = at(X - b, sy * (Y - b), sz * Z);
                edge(p0, p1, q1, q0, {0, sy, sz}, f);
            }
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {  // along y
                Vec3 p0 = at(sx * X, -Y + b, sz * (Z - b)), p1 = at(sx * X, Y - b, sz * (Z - b));
                Vec3 q0 = at(sx * (X - b), -Y + b, sz * Z), q1 = at(sx * (X - b), Y - b, sz * Z);
                edge(p0, p1, q1, q0, {sx, 0, sz}, f);
            }
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {  // along z
                Vec3 p0 = at(sx * X, sy * (Y - b), -Z + b), p1 = at(sx * X, sy * (Y - b), Z - b);
                Vec3 q0 = at(sx * (X - b), sy * Y, -Z + b), q1 = at(sx * (X - b), sy * Y, Z - b);
                edge(p0, p1, q1, q0, {sx, sy, 0}, f);
            }
        // The eight corners.
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f}) {
                    Vec3 a = at(sx * X, sy * (Y - b), sz * (Z - b)), bb = at(sx * (X - b), sy * Y, sz * (Z - b)),
                         cc = at(sx * (X - b), sy * (Y - b), sz * Z);
                    const Vec3 n{sx, sy, sz};
                    if (dot(cross(bb - a, cc - a), n) < 0) std::swap(bb, cc);
                    const int base = int(verts_.size());
                    vertex(a, n, f);
                    vertex(bb, n, f);
                    vertex(cc, n, f);
                    face(base, base + 1, base + 2, n);
                }
    }

    // Tube along +z from z0 to z1 around (x, y), radius r0 at z0 and r1 at
    // z1, with caps: `front` at z1 and `back` at z0 (none when their colour
    // is clear). `smooth` shades it round, else faceted.
    void tubeZ(float x, float y, float z0, float z1, float r0, float r1, int seg, const Finish& f, const Finish* front,
               const Finish* back, bool smooth = true) {
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2 * kPiF * i / seg, a1 = 2 * kPiF * (i + 1) / seg;
            const Vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
            const Vec3 p00{x + d0.x * r0, y + d0.y * r0, z0}, p01{x + d1.x * r0, y + d1.y * r0, z0};
            const Vec3 p10{x + d0.x * r1, y + d0.y * r1, z1}, p11{x + d1.x * r1, y + d1.y * r1, z1};
            const float slope = (r0 - r1) / std::max(0.001f, z1 - z0);
            const Vec3 n0{d0.x, d0.y, slope}, n1{d1.x, d1.y, slope};
            const Vec3 out = n0 + n1;
            if (smooth) {
                quadN(p10, p11, p01, p00, n0, n1, n1, n0, f, out);
            } else {
                quadN(p10, p11, p01, p00, out, out, out, out, f, out);
            }
            if (front) tri({x, y, z1}, p10, p11, *front, {0, 0, 1});
            if (back) tri({x, y, z0}, p01, p00, *back, {0, 0, -1});
        }
    }

    // Upright tube around (x, z) from y0 to y1, radius r0 at y0 and r1 at
    // y1, with a top cap.
    void tubeY(float x, float z, float y0, float y1, float r0, float r1, int seg, const Finish& f, const Finish* top,
               bool smooth = true, float phase = 0) {
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2 * kPiF * i / seg + phase, a1 = 2 * kPiF * (i + 1) / seg + phase;
            const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            const Vec3 p00{x + d0.x * r0, y0, z + d0.z * r0}, p01{x + d1.x * r0, y0, z + d1.z * r0};
            const Vec3 p10{x + d0.x * r1, y1, z + d0.z * r1}, p11{x + d1.x * r1, y1, z + d1.z * r1};
            const float slope = (r0 - r1) / std::max(0.001f, y1 - y0);
            const Vec3 n0{d0.x, slope, d0.z}, n1{d1.x, slope, d1.z};
            const Vec3 out = n0 + n1;
            if (smooth) {
                quadN(p00, p01, p11, p10, n0, n1, n1, n0, f, out);
            } else {
                quadN(p00, p01, p11, p10, out, out, out, out, f, out);
            }
            if (top) tri({x, y1, z}, p11, p10, *top, {0, 1, 0});
        }
    }

    // A flat ring facing +z at z around (x, y), from radius r0 out to r1.
    void ringZ(float x, float y, float z, float r0, float r1, int seg, const Finish& f) {
        const Vec3 n{0, 0, 1};
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2 * kPiF * i / seg, a1 = 2 * kPiF * (i + 1) / seg;
            const Vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
            const Vec3 c{x, y, z};
            quadN(c + d0 * r0, c + d0 * r1, c + d1 * r1, c + d1 * r0, n, n, n, n, f, n);
        }
    }

    json toJson() const {
        json v = json::array(), t = json::array();
        for (auto& x : verts_) v.push_back(x);
        for (auto& x : tris_) t.push_back(x);
        return {{"name", name_}, {"parent", parent_}, {"translate", {at_.x, at_.y, at_.z}}, {"rotate", {0, 0, 0}},
                {"scale", {scale_, scale_, scale_}}, {"vertices", v}, {"triangles", t}};
    }
    Vec3 at() const { return at_; }

private:
    // A cut edge p0-p1 (on one face) to q0-q1 (on the other).
    void edge(Vec3 p0, Vec3 p1, Vec3 q1, Vec3 q0, Vec3 n, const Finish& f) {
        if (dot(cross(p1 - p0, q0 - p0), n) < 0) {
            quadN(p0, q0, q1, p1, n, n, n, n, f, n);
        } else {
            quadN(p0, p1, q1, q0, n, n, n, n, f, n);
        }
    }
    // One triangle, turned to be counter-clockwise seen from `outward`.
    void face(int a, int b, int c, Vec3 outward) {
        auto at = [this](int i) { return Vec3{verts_[size_t(i)][0], verts_[size_t(i)][1], verts_[size_t(i)][2]}; };
        if (dot(cross(at(b) - at(a), at(c) - at(a)), outward) < 0) std::swap(b, c);
        tris_.push_back({a, b, c});
    }

    std::string name_, parent_;
    Vec3 at_;
    float scale_ = 1;
    std::vector<std::array<float, 9>> verts_;
    std::vector<std::array<int, 3>> tris_;
};

// A track key: time, translate, rotate.
json key(float t, Vec3 tr, Vec3 rot = {0, 0, 0}) {
    return {{"t", t}, {"translate", {tr.x, tr.y, tr.z}}, {"rotate", {rot.x, rot.y, rot.z}}, {"scale", {1, 1, 1}}};
}

void writeMesh(GenContext& ctx, const std::string& name, const std::vector<MeshNode>& nodes, float duration,
               json tracks, const Canvas* texture = nullptr) {
    json ns = json::array();
    for (auto& n : nodes) ns.push_back(n.toJson());
    // Every surface is closed and wound outward: faces turned from the eye
    // are never seen.
    json doc = {{"nodes", ns}, {"cullBackFaces", true}, {"animation", {{"duration", duration}, {"tracks", tracks}}}};
    if (texture) {
        const std::string rel = "uix/3D/" + name + ".png";
        writePNG(ctx, *texture, rel);
        doc["texture"] = rel;
    }
    writeText(ctx, "uix/3D/" + name + ".json", doc.dump() + "\n");
}

const Finish kHole = matte(kInk);
const Finish kGunmetal = metal(kSteelDark);
const Finish kBright = metal(kSteelLight);
const Finish kPlainSteel = metal(kSteel);

// The slewing ring every gun turns on: a dark pedestal and a bright ring.
void pedestal(MeshNode& n, float r, float h, const Finish& ring) {
    n.tubeY(0, 0, 0, h * 0.7f, r * 0.8f, r * 0.72f, 12, kGunmetal, &kGunmetal);
    n.tubeY(0, 0, h * 0.7f, h, r, r * 0.96f, 16, ring, &ring);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPiF * i / 8 + 0.2f;
        n.box({std::cos(a) * r * 0.82f, h + 0.03f, std::sin(a) * r * 0.82f}, {0.1f, 0.06f, 0.1f}, kBright, 0.02f);
    }
}

// A perforated cooling jacket: a tube with raised bands.
void jacket(MeshNode& n, float x, float y, float z0, float z1, float r, const Finish& f) {
    n.tubeZ(x, y, z0, z1, r, r, 10, f, &f, &f);
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        const float z = z0 + (z1 - z0) * (i + 0.5f) / bands;
        n.tubeZ(x, y, z - 0.05f, z + 0.05f, r * 1.18f, r * 1.18f, 10, kGunmetal, &kGunmetal, &kGunmetal);
    }
}

void makeMachineGun(GenContext& ctx) {
    const Finish olive = paint(kOlive), oliveDark = paint(kOliveDark), oliveLight = paint(kOliveLight);
    std::vector<MeshNode> n;
    // The main gun is drawn a size larger than the others.
    MeshNode base("base", "", {0, kPitLift, 0}, 1.25f);
    pedestal(base, 1.0f, 0.5f, kPlainSteel);
    // The post and the yoke the gun swings in.
    base.tubeY(0, 0, 0.5f, 1.0f, 0.28f, 0.24f, 10, kGunmetal, &kGunmetal);
    n.push_back(base);

    const Vec3 bodyAt{0, 1.45f, 0};
    MeshNode body("body", "base", bodyAt);
    body.box({0, -0.35f, 0}, {1.5f, 0.22f, 0.9f}, oliveDark);                // cradle
    body.box({-0.68f, -0.05f, 0}, {0.14f, 0.55f, 0.8f}, oliveDark);           // yoke arms
    body.box({0.68f, -0.05f, 0}, {0.14f, 0.55f, 0.8f}, oliveDark);
    body.box({0, 0.05f, -0.15f}, {1.0f, 0.62f, 1.8f}, olive, 0.1f);            // receiver
    body.box({0, 0.42f, -0.25f}, {0.84f, 0.14f, 1.4f}, oliveLight, 0.05f);     // top cover
    body.box({0, 0.6f, 0.35f}, {0.12f, 0.26f, 0.12f}, kGunmetal, 0.03f);       // sight post
    body.box({0, 0.6f, -0.6f}, {0.26f, 0.2f, 0.1f}, kGunmetal, 0.03f);         // rear sight
    body.box({-0.95f, -0.05f, 0.0f}, {0.55f, 0.6f, 0.85f}, oliveDark, 0.06f);  // ammunition box
    body.box({-0.95f, 0.28f, 0.0f}, {0.45f, 0.06f, 0.6f}, olive, 0.02f);
    for (int i = 0; i < 4; ++i)  // the belt running into the receiver
        body.box({-0.62f + i * 0.03f, 0.2f - i * 0.02f, -0.18f + i * 0.14f}, {0.2f, 0.09f, 0.1f}, metal(kGold), 0.02f);
    // Spade grips at the back.
    body.tubeZ(-0.28f, 0.0f, -1.4f, -1.05f, 0.07f, 0.07f, 6, kGunmetal, &kGunmetal, &kGunmetal);
    body.tubeZ(0.28f, 0.0f, -1.4f, -1.05f, 0.07f, 0.07f, 6, kGunmetal, &kGunmetal, &kGunmetal);
    // The shield: six plates bent round the front, sloped back a little,
    // with the barrels running out through its window.
    const int plates = 6;
    for (int i = 0; i < plates; ++i) {
        const float a0 = (i - plates / 2.f) * 0.3f, a1 = a0 + 0.3f, R = 1.3f, t = 0.07f;
        const float zc = 0.9f - R;
        auto pt = [&](float a, float y, float rr) {
            return Vec3{std::sin(a) * rr, y, zc + std::cos(a) * rr - 0.12f * (y + 0.45f)};
        };
        const float y0 = -0.45f, y1 = 0.62f;
        const float am = (a0 + a1) / 2;
        const Vec3 out{std::sin(am), 0.1f, std::cos(am)};
        body.quad(pt(a0, y0, R), pt(a1, y0, R), pt(a1, y1, R), pt(a0, y1, R), oliveLight, out);
        body.quad(pt(a1, y0, R - t), pt(a0, y0, R - t), pt(a0, y1, R - t), pt(a1, y1, R - t), oliveDark, out * -1.f);
        body.quad(pt(a0, y1, R), pt(a1, y1, R), pt(a1, y1, R - t), pt(a0, y1, R - t), paint(kKhakiLight), Vec3{0, 1, 0});
        // The shield's two ends, closing the plate's thickness.
        if (i == 0 || i == plates - 1) {
            const float a = i == 0 ? a0 : a1, side = i == 0 ? -1.f : 1.f;
            const Vec3 along{std::cos(a) * side, 0, -std::sin(a) * side};
            body.quad(pt(a, y0, R), pt(a, y1, R), pt(a, y1, R - t), pt(a, y0, R - t), oliveDark, along);
        }
    }
    n.push_back(body);

    // Twin barrels in cooling jackets, with muzzle brakes.
    const Vec3 barrelAt{0, 0.05f, 0.65f};
    MeshNode barrel("barrel", "body", barrelAt);
    for (float x : {-0.2f, 0.2f}) {
        jacket(barrel, x, 0, 0, 1.3f, 0.13f, kGunmetal);
        barrel.tubeZ(x, 0, 1.3f, 2.35f, 0.075f, 0.07f, 8, kBright, nullptr, nullptr);
        barrel.tubeZ(x, 0, 2.35f, 2.62f, 0.12f, 0.12f, 8, kPlainSteel, &kHole, &kPlainSteel);
    }
    barrel.box({0, 0, 1.0f}, {0.36f, 0.08f, 0.12f}, kGunmetal, 0.02f);  // the clamp holding both
    n.push_back(barrel);

    // 0 .. 4/15 s: recoil of one burst; the barrels kick back, the body jolts.
    const float r = 4.f / 15.f;
    json tracks = {{"barrel", {key(0, barrelAt), key(0.035f, barrelAt - Vec3{0, 0, 0.38f}), key(0.12f, barrelAt - Vec3{0, 0, 0.1f}),
                               key(r, barrelAt), key(0.3f, barrelAt)}},
                   {"body", {key(0, bodyAt), key(0.035f, bodyAt - Vec3{0, 0, 0.1f}, {-3, 0, 0}), key(r, bodyAt)}}};
    writeMesh(ctx, "py2", n, 0.3f, tracks);
}

void makeRocketLauncher(GenContext& ctx) {
    const Finish khaki = paint(kKhaki), khakiDark = paint(kKhakiDark), khakiLight = paint(kKhakiLight);
    std::vector<MeshNode> n;
    MeshNode base("base", "", {0, kPitLift, 0}, 1.15f);
    pedestal(base, 1.1f, 0.5f, kPlainSteel);
    // The yoke: two arms the pod hangs between.
    base.box({0, 0.62f, 0}, {2.6f, 0.22f, 1.0f}, khakiDark, 0.06f);
    base.box({-1.24f, 1.15f, 0}, {0.18f, 1.0f, 0.8f}, khakiDark, 0.06f);
    base.box({1.24f, 1.15f, 0}, {0.18f, 1.0f, 0.8f}, khakiDark, 0.06f);
    n.push_back(base);

    // The pod: an open frame holding six long tubes, so the rack reads from
    // above even with the front cover shut.
    const Vec3 podAt{0, 1.55f, 0};
    MeshNode pod("pod", "base", podAt);
    pod.box({0, -0.64f, -0.15f}, {2.1f, 0.14f, 2.3f}, khakiDark, 0.04f);  // floor
    pod.box({0, 0, -1.28f}, {2.1f, 1.3f, 0.12f}, khakiDark, 0.04f);       // back plate
    pod.box({-1.05f, 0, -0.15f}, {0.12f, 1.3f, 2.3f}, khaki, 0.04f);      // side plates
    pod.box({1.05f, 0, -0.15f}, {0.12f, 1.3f, 2.3f}, khaki, 0.04f);
    const Finish tube = paint(kOliveLight), band = paint(kOliveDark), warhead = paint(kBloodLight);
    for (int row = 1; row >= 0; --row)
        for (int col = 0; col < 3; ++col) {
            const float x = -0.64f + col * 0.64f, y = -0.29f + row * 0.6f;
            // In three lengths, so each sorts with its neighbours.
            for (int k = 0; k < 3; ++k) {
                const float z0 = -1.22f + k * 0.72f, z1 = z0 + 0.72f;
                pod.tubeZ(x, y, z0, z1, 0.29f, 0.29f, 10, tube, nullptr, k == 0 ? &tube : nullptr);
            }
            pod.tubeZ(x, y, -0.6f, -0.5f, 0.31f, 0.31f, 10, band, &band, &band);
            pod.tubeZ(x, y, 0.82f, 0.96f, 0.31f, 0.31f, 10, kPlainSteel, nullptr, &kPlainSteel);  // lip
            pod.ringZ(x, y, 0.96f, 0.22f, 0.31f, 10, kPlainSteel);
            pod.tubeZ(x, y, 0.93f, 0.95f, 0.22f, 0.22f, 10, kHole, &kHole, nullptr);
            pod.tubeZ(x, y, 0.95f, 1.0f, 0.16f, 0.16f, 8, warhead, nullptr, nullptr);
            pod.tubeZ(x, y, 1.0f, 1.12f, 0.16f, 0.03f, 8, warhead, &warhead, nullptr);
        }
    pod.box({0, 0.66f, -0.8f}, {2.2f, 0.08f, 0.18f}, khakiDark, 0.02f);  // straps over the tubes
    pod.box({0, 0.66f, 0.2f}, {2.2f, 0.08f, 0.18f}, khakiDark, 0.02f);
    pod.box({0.75f, 0.8f, -0.3f}, {0.3f, 0.2f, 0.45f}, kGunmetal, 0.04f);  // sight box
    n.push_back(pod);

    // The armoured cover over the tube mouths, hinged along the top front edge.
    const Vec3 lidAt{0, 0.66f, 1.16f};
    MeshNode lid("lid", "pod", lidAt);
    lid.box({0, -0.66f, 0.05f}, {2.14f, 1.32f, 0.1f}, khakiLight, 0.04f);
    for (float y : {-0.25f, -0.66f, -1.07f}) lid.box({0, y, 0.12f}, {1.6f, 0.1f, 0.05f}, khakiDark, 0.02f);
    lid.box({-0.8f, -0.04f, 0.08f}, {0.2f, 0.1f, 0.12f}, kGunmetal, 0.02f);  // hinges
    lid.box({0.8f, -0.04f, 0.08f}, {0.2f, 0.1f, 0.12f}, kGunmetal, 0.02f);
    n.push_back(lid);

    // 0 .. 5/48 s: the cover swings up over the roof; 5/48 .. 5/48 +
    // 0.10625 s: one shot kicks the pod back; 0.2 .. 0.2 + 4/15 s: the cover
    // closes again.
    const float open = 5.f / 48.f, shot = open + 0.10625f, close0 = 0.2f, close1 = 0.2f + 4.f / 15.f;
    const Vec3 up{105, 0, 0};
    json tracks = {{"lid", {key(0, lidAt), key(open, lidAt, up), key(close0, lidAt, up), key(close1, lidAt)}},
                   {"pod", {key(0, podAt), key(open, podAt), key(open + 0.03f, podAt - Vec3{0, 0, 0.22f}, {-5, 0, 0}),
                            key(shot, podAt), key(close1, podAt)}}};
    writeMesh(ctx, "fsq", n, 0.5f, tracks);
}

// The cannon is the hall's electromagnetic gun: a steel breech with blue
// capacitor banks on a low deck, and two long rails held by blue coils, a
// charge glowing between them at the muzzle. The barrel's node is named by
// the caller (the test scene hangs another model on it).
void cannonParts(std::vector<MeshNode>& n, const std::string& barrelName, Color hull) {
    const Finish armour = paint(hull), armourDark = paint(shade(hull, -0.3f)), armourLight = paint(shade(hull, 0.35f));
    const Finish coil = metal(kBlue), coilLight = metal(kBlueLight), charge = metal(Color(200, 240, 255));
    MeshNode base("base", "", {0, 0, 0});
    pedestal(base, 1.25f, 0.36f, kPlainSteel);
    n.push_back(base);

    MeshNode body("body", "base", {0, 0.36f, 0});
    body.box({0, 0.12f, -0.15f}, {1.7f, 0.24f, 1.9f}, armourDark, 0.06f);       // deck
    body.box({0, 0.5f, -0.4f}, {1.05f, 0.56f, 1.2f}, armourLight, 0.1f);        // breech
    body.box({0, 0.5f, 0.32f}, {0.86f, 0.44f, 0.3f}, armour, 0.06f);            // mantlet
    body.box({0, 0.82f, -0.4f}, {0.5f, 0.1f, 0.7f}, kGunmetal, 0.03f);          // breech cover
    // The charge drum at the back and a capacitor bank down each side.
    body.tubeZ(0, 0.5f, -1.2f, -0.98f, 0.3f, 0.3f, 12, coil, &coil, &coilLight);
    for (float x : {-0.72f, 0.72f}) body.tubeZ(x, 0.4f, -0.95f, 0.3f, 0.15f, 0.15f, 10, coil, &coilLight, &coilLight);
    n.push_back(body);

    MeshNode barrel(barrelName, "body", {0, 0.5f, 0.45f});
    for (float x : {-0.19f, 0.19f}) barrel.box({x, 0, 1.1f}, {0.13f, 0.22f, 2.2f}, kBright, 0.03f);  // rails
    barrel.box({0, -0.14f, 0.85f}, {0.28f, 0.08f, 1.7f}, kGunmetal, 0.03f);                         // spine
    // Five coils round both rails, as the hall pictures it.
    for (int i = 0; i < 5; ++i) {
        const float z = 0.25f + i * 0.35f;
        barrel.tubeZ(0, 0, z, z + 0.13f, 0.33f, 0.33f, 10, coil, &coilLight, &coil);
    }
    barrel.tubeZ(0, 0, 2.02f, 2.16f, 0.09f, 0.09f, 8, charge, &charge, &charge);  // the charge at the muzzle
    n.push_back(barrel);
}

void makeCannon(GenContext& ctx) {
    std::vector<MeshNode> n;
    cannonParts(n, "barrel", kSteel);
    // 0 .. 4/15 s: recoil; the barrel slams back and slides home, the turret rocks.
    const float r = 4.f / 15.f;
    const Vec3 barrelAt = n[2].at(), bodyAt = n[1].at();
    json tracks = {{"barrel", {key(0, barrelAt), key(0.03f, barrelAt - Vec3{0, 0, 0.6f}), key(r, barrelAt), key(0.3f, barrelAt)}},
                   {"body", {key(0, bodyAt), key(0.03f, bodyAt - Vec3{0, 0, 0.1f}, {-4, 0, 0}), key(r, bodyAt)}}};
    writeMesh(ctx, "pt1", n, 0.3f, tracks);

    // Test scene model: the cannon with its barrel named as a bone to hang
    // another model on, slowly turning for 14 s.
    std::vector<MeshNode> t;
    cannonParts(t, "Bone001", kRust);
    json turn = {{"base", {key(0, {0, 0, 0}), key(7, {0, 0, 0}, {0, 180, 0}), key(14, {0, 0, 0}, {0, 360, 0})}}};
    writeMesh(ctx, "pt01", t, 14.f, turn);

    // The boss model no battle shows keeps a texture (mottled skin).
    Canvas skin(64, 64);
    skin.fillRect(0, 0, 64, 64, kToxic);
    skin.noise(11, 24);
    std::vector<MeshNode> b;
    MeshNode boss("boss", "", {0, 0, 0});
    boss.box({0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, paint(kToxic), 0.1f);
    boss.box({0, 1.5f, 0}, {0.7f, 0.6f, 0.7f}, paint(kToxicLight), 0.08f);
    b.push_back(boss);
    writeMesh(ctx, "boss", b, 1.f, json::object(), &skin);
}

void makeMeshes(GenContext& ctx) {
    makeMachineGun(ctx);
    makeRocketLauncher(ctx);
    makeCannon(ctx);
}

}  // namespace

VORNHOLD_GENERATOR("anim_meshes", makeMeshes);

}  // namespace assetgen::anim
