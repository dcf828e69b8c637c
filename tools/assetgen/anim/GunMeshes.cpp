// 3D gun models of the battle ground (uix/3D/*.json): chunky guns on a
// turret seen from above at an angle. Y is up, the barrel points along +z,
// one unit is 20 design points once the game scales the model.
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

// Texture regions (u0, v0, u1, v1) of the shared gun texture.
struct Region {
    float u0, v0, u1, v1;
};
constexpr Region kMetal{0.f, 0.f, 0.5f, 0.5f}, kPaint{0.5f, 0.f, 1.f, 0.5f}, kDark{0.f, 0.5f, 0.5f, 1.f},
    kStripes{0.5f, 0.5f, 1.f, 1.f};

Canvas gunTexture(Color paint) {
    Canvas t(128, 128);
    t.fillRect(0, 0, 64, 64, kSteelLight);
    t.fillRect(64, 0, 64, 64, paint);
    t.fillRect(0, 64, 64, 64, kSteelDark);
    t.fillRect(64, 64, 64, 64, kGold);
    for (int i = 0; i < 6; ++i) t.fillPolygon({{64.f + i * 22, 64}, {76.f + i * 22, 64}, {64.f + i * 22 - 52, 128}, {52.f + i * 22 - 52, 128}}, kInk);
    t.fillRect(64, 64, 2, 64, kGold);
    t.noise(7, 14);
    // Panel seams and rivets.
    t.fillRect(0, 31, 64, 2, kSteel);
    t.fillRect(64, 31, 64, 2, shade(paint, -0.3f));
    for (int i = 0; i < 4; ++i) t.fillCircle(72 + i * 16, 8, 2, shade(paint, 0.3f));
    return t;
}

struct Vec3 {
    float x, y, z;
};

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

class MeshNode {
public:
    MeshNode(std::string name, std::string parent, Vec3 at) : name_(std::move(name)), parent_(std::move(parent)), at_(at) {}

    // A flat quad a-b-c-d (counter-clockwise seen from outside), lit once.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, Region r) {
        Vec3 n = cross({b.x - a.x, b.y - a.y, b.z - a.z}, {d.x - a.x, d.y - a.y, d.z - a.z});
        float l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (l > 0) n = {n.x / l, n.y / l, n.z / l};
        // Light from above, towards the camera.
        float k = std::clamp(0.55f + 0.5f * (n.x * 0.35f + n.y * 0.8f + n.z * 0.45f), 0.3f, 1.1f);
        Color lit{uint8_t(std::min(255.f, col.r * k)), uint8_t(std::min(255.f, col.g * k)), uint8_t(std::min(255.f, col.b * k)), col.a};
        int base = int(verts_.size());
        const Vec3 p[4] = {a, b, c, d};
        const float uv[4][2] = {{r.u0, r.v1}, {r.u1, r.v1}, {r.u1, r.v0}, {r.u0, r.v0}};
        for (int i = 0; i < 4; ++i)
            verts_.push_back({p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], lit.r / 255.f, lit.g / 255.f, lit.b / 255.f, 1.f});
        tris_.push_back({base, base + 1, base + 2});
        tris_.push_back({base, base + 2, base + 3});
    }

    // Box centred at c with sizes s.
    void box(Vec3 c, Vec3 s, Color col, Region r) {
        float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2, y0 = c.y - s.y / 2, y1 = c.y + s.y / 2, z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
        quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, col, r);  // top
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, col, r);  // bottom
        quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, col, r);  // front (+z)
        quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, col, r);  // back
        quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, col, r);  // right
        quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, col, r);  // left
    }

    // Tube along +z from z0 to z1 around (x, y), with end caps.
    void tube(float x, float y, float z0, float z1, float rad, int seg, Color col, Region r, Color cap) {
        for (int i = 0; i < seg; ++i) {
            float a0 = 2 * kPiF * i / seg, a1 = 2 * kPiF * (i + 1) / seg;
            Vec3 p0{x + std::cos(a0) * rad, y + std::sin(a0) * rad, 0}, p1{x + std::cos(a1) * rad, y + std::sin(a1) * rad, 0};
            quad({p0.x, p0.y, z1}, {p1.x, p1.y, z1}, {p1.x, p1.y, z0}, {p0.x, p0.y, z0}, col, r);
            quad({x, y, z1}, {x, y, z1}, {p0.x, p0.y, z1}, {p1.x, p1.y, z1}, cap, kDark);
            quad({x, y, z0}, {x, y, z0}, {p1.x, p1.y, z0}, {p0.x, p0.y, z0}, col, r);
        }
    }

    json toJson() const {
        json v = json::array(), t = json::array();
        for (auto& x : verts_) v.push_back(x);
        for (auto& x : tris_) t.push_back(x);
        return {{"name", name_}, {"parent", parent_}, {"translate", {at_.x, at_.y, at_.z}}, {"rotate", {0, 0, 0}},
                {"scale", {1, 1, 1}}, {"vertices", v}, {"triangles", t}};
    }
    const std::string& name() const { return name_; }

private:
    std::string name_, parent_;
    Vec3 at_;
    std::vector<std::array<float, 9>> verts_;
    std::vector<std::array<int, 3>> tris_;
};

// A track key: time, translate, rotate.
json key(float t, Vec3 tr, Vec3 rot = {0, 0, 0}) {
    return {{"t", t}, {"translate", {tr.x, tr.y, tr.z}}, {"rotate", {rot.x, rot.y, rot.z}}, {"scale", {1, 1, 1}}};
}

void writeMesh(GenContext& ctx, const std::string& name, const Canvas& tex, const std::vector<MeshNode>& nodes,
               float duration, json tracks) {
    std::string texRel = "uix/3D/" + name + ".png";
    writePNG(ctx, tex, texRel);
    json ns = json::array();
    for (auto& n : nodes) ns.push_back(n.toJson());
    json doc = {{"texture", texRel}, {"nodes", ns}, {"animation", {{"duration", duration}, {"tracks", tracks}}}};
    writeText(ctx, "uix/3D/" + name + ".json", doc.dump() + "\n");
}

// The round turret every gun stands on.
MeshNode turret(Color paint) {
    MeshNode base("base", "", {0, 0, 0});
    base.box({0, 0.35f, 0}, {3.4f, 0.7f, 3.4f}, kSteel, kMetal);
    base.box({0, 0.8f, 0}, {2.6f, 0.3f, 2.6f}, paint, kPaint);
    base.box({0, 0.4f, 1.75f}, {3.4f, 0.3f, 0.12f}, kWhite, kStripes);
    return base;
}

void makeMachineGun(GenContext& ctx) {
    std::vector<MeshNode> n;
    n.push_back(turret(kOlive));
    MeshNode body("body", "base", {0, 1.5f, 0});
    body.box({0, 0, 0}, {1.8f, 1.1f, 2.6f}, kOlive, kPaint);
    body.box({1.2f, -0.1f, -0.2f}, {0.7f, 0.8f, 1.2f}, kOliveDark, kPaint);  // ammo box
    body.box({0, 0.6f, -1.0f}, {0.4f, 0.3f, 0.6f}, kSteelDark, kDark);       // sight
    body.box({0, 0.1f, 1.5f}, {2.8f, 1.4f, 0.18f}, kOliveLight, kPaint);     // gun shield
    MeshNode barrel("barrel", "body", {0, 0.05f, 1.4f});
    for (int i = 0; i < 3; ++i) {
        float a = 2 * kPiF * i / 3;
        barrel.tube(std::cos(a) * 0.22f, std::sin(a) * 0.22f, 0, 3.4f, 0.13f, 8, kSteelLight, kMetal, kInk);
    }
    barrel.tube(0, 0, 2.9f, 3.2f, 0.42f, 10, kSteelDark, kDark, kSteel);
    n.push_back(body);
    n.push_back(barrel);
    // 0 .. 4/15 s: recoil of one burst; the barrels kick back and spin.
    float r = 4.f / 15.f;
    json tracks = {{"barrel", {key(0, {0, 0.05f, 1.4f}), key(0.04f, {0, 0.05f, 1.0f}, {0, 0, 60}), key(r, {0, 0.05f, 1.4f}, {0, 0, 120}),
                               key(0.3f, {0, 0.05f, 1.4f}, {0, 0, 120})}},
                   {"body", {key(0, {0, 1.5f, 0}), key(0.04f, {0, 1.5f, -0.12f}), key(r, {0, 1.5f, 0})}}};
    writeMesh(ctx, "py2", gunTexture(kOlive), n, 0.3f, tracks);
}

void makeRocketLauncher(GenContext& ctx) {
    std::vector<MeshNode> n;
    n.push_back(turret(kKhakiDark));
    MeshNode pod("pod", "base", {0, 1.9f, 0});
    pod.box({0, 0, 0}, {2.6f, 1.8f, 3.0f}, kKhaki, kPaint);
    pod.box({0, 1.0f, -0.4f}, {2.2f, 0.2f, 1.6f}, kKhakiDark, kPaint);
    for (int i = 0; i < 4; ++i) pod.tube(-0.6f + (i % 2) * 1.2f, -0.45f + (i / 2) * 0.9f, 1.2f, 1.55f, 0.38f, 10, kSteelDark, kDark, kInk);
    pod.box({-1.4f, 0, 0}, {0.15f, 1.9f, 3.1f}, kWhite, kStripes);
    MeshNode lid("lid", "pod", {0, 0.95f, 1.55f});
    lid.box({0, -0.95f, 0.08f}, {2.6f, 1.9f, 0.16f}, kKhakiLight, kPaint);
    n.push_back(pod);
    n.push_back(lid);
    // 0 .. 5/48 s: the lid opens; 5/48 .. 5/48 + 0.10625 s: one shot kicks
    // the pod back; 0.2 .. 0.2 + 4/15 s: the lid closes.
    float open = 5.f / 48.f, shot = open + 0.10625f, close0 = 0.2f, close1 = 0.2f + 4.f / 15.f;
    json tracks = {{"lid", {key(0, {0, 0.95f, 1.55f}), key(open, {0, 0.95f, 1.55f}, {-110, 0, 0}),
                            key(close0, {0, 0.95f, 1.55f}, {-110, 0, 0}), key(close1, {0, 0.95f, 1.55f})}},
                   {"pod", {key(0, {0, 1.9f, 0}), key(open, {0, 1.9f, 0}), key(open + 0.03f, {0, 1.9f, -0.35f}, {-6, 0, 0}),
                            key(shot, {0, 1.9f, 0}), key(close1, {0, 1.9f, 0})}}};
    writeMesh(ctx, "fsq", gunTexture(kKhaki), n, 0.5f, tracks);
}

void cannonParts(std::vector<MeshNode>& n, const std::string& barrelName) {
    n.push_back(turret(kSteelDark));
    MeshNode body("body", "base", {0, 1.6f, 0});
    body.box({0, 0, -0.2f}, {2.4f, 1.3f, 2.6f}, kSteel, kPaint);
    body.box({0, 0.75f, -0.6f}, {1.2f, 0.3f, 1.0f}, kSteelDark, kDark);
    MeshNode barrel(barrelName, "body", {0, 0.1f, 1.0f});
    barrel.tube(0, 0, 0, 4.2f, 0.42f, 12, kSteelLight, kMetal, kInk);
    barrel.tube(0, 0, 0, 1.0f, 0.6f, 12, kSteel, kMetal, kSteelDark);
    barrel.tube(0, 0, 3.7f, 4.4f, 0.58f, 12, kSteelDark, kDark, kInk);
    n.push_back(body);
    n.push_back(barrel);
}

void makeCannon(GenContext& ctx) {
    std::vector<MeshNode> n;
    cannonParts(n, "barrel");
    // 0 .. 4/15 s: recoil; the barrel slams back and slides home.
    float r = 4.f / 15.f;
    json tracks = {{"barrel", {key(0, {0, 0.1f, 1.0f}), key(0.03f, {0, 0.1f, 0.1f}), key(r, {0, 0.1f, 1.0f}), key(0.3f, {0, 0.1f, 1.0f})}},
                   {"body", {key(0, {0, 1.6f, 0}), key(0.03f, {0, 1.6f, -0.15f}, {-4, 0, 0}), key(r, {0, 1.6f, 0})}}};
    writeMesh(ctx, "pt1", gunTexture(kSteel), n, 0.3f, tracks);

    // Test scene model: the cannon with its barrel named as a bone to hang
    // another model on, slowly turning for 14 s.
    std::vector<MeshNode> t;
    cannonParts(t, "Bone001");
    json turn = {{"base", {key(0, {0, 0, 0}), key(7, {0, 0, 0}, {0, 180, 0}), key(14, {0, 0, 0}, {0, 360, 0})}}};
    writeMesh(ctx, "pt01", gunTexture(kRust), t, 14.f, turn);

    std::vector<MeshNode> b;
    MeshNode boss("boss", "", {0, 0, 0});
    boss.box({0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, kToxic, kPaint);
    boss.box({0, 1.5f, 0}, {0.7f, 0.6f, 0.7f}, kToxicLight, kPaint);
    b.push_back(boss);
    writeMesh(ctx, "boss", gunTexture(kToxic), b, 1.f, json::object());
}

void makeMeshes(GenContext& ctx) {
    makeMachineGun(ctx);
    makeRocketLauncher(ctx);
    makeCannon(ctx);
}

}  // namespace

VORNHOLD_GENERATOR("anim_meshes", makeMeshes);

}  // namespace assetgen::anim
