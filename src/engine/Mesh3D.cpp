/*
 * Parses mesh documents into nodes and key tracks, and samples those tracks by time. load() maps a
 * name to its file, looks in the cache and otherwise hands the text to fromText(). That reads all
 * nodes first, then resolves parent names to indices, cuts parent loops and last reads the
 * animation, whose keys fall back to the setup poses already read. nodes_ and tracks_ share one
 * index, which sample() relies on. Faulty numbers become defaults through num(), which counts
 * those out of range.
 */
#include "engine/Mesh3D.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {

using nlohmann::json;

// Keyed by the result of fileFor(), so a name with and without its extension share one mesh.
// Failed loads are not stored and are tried again at the next call.
std::map<std::string, std::shared_ptr<const Mesh3D>>& cache() {
    static std::map<std::string, std::shared_ptr<const Mesh3D>> c;
    return c;
}

// Numbers of the file being read that no float holds; they read as their
// default and the file gets one line for them all.
int outOfRange = 0;

// The limit lies just under the largest float, so the cast at the end cannot overflow: 1e39 is
// counted and gives the fallback. A value that is no number at all gives the fallback without
// being counted.
float num(const json& j, float fallback) {
    if (!j.is_number()) return fallback;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
        ++outOfRange;
        return fallback;
    }
    return float(d);
}

// A three-number array, or the fallback when the field is absent or not one.
Vec3 vec3(const json& obj, const char* key, Vec3 fallback) {
    if (!obj.is_object() || !obj.contains(key)) return fallback;
    const json& a = obj[key];
    if (!a.is_array() || a.size() < 3) return fallback;
    // Each element falls back on its own: a scale of [2, "x", 3] over a fallback of 1, 1, 1 gives
    // 2, 1, 3.
    return {num(a[0], fallback.x), num(a[1], fallback.y), num(a[2], fallback.z)};
}

// A missing channel reads as 1, so a vertex with only position and uv is opaque white. Values are
// clamped, then rounded: 0.5 becomes 127.5 and so 128.
uint8_t colorByte(const json& a, size_t i) {
    float f = i < a.size() ? num(a[i], 1.0f) : 1.0f;
    return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

MeshPose pose(const json& obj, const MeshPose& fallback) {
    return {vec3(obj, "translate", fallback.translate), vec3(obj, "rotate", fallback.rotate),
            vec3(obj, "scale", fallback.scale)};
}

} // namespace

Affine3 MeshPose::matrix() const {
    return Affine3::translation(translate.x, translate.y, translate.z) *
           Affine3::rotationZ(rotate.z) * Affine3::rotationY(rotate.y) *
           Affine3::rotationX(rotate.x) * Affine3::scale(scale.x, scale.y, scale.z);
}

std::string Mesh3D::fileFor(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    // A dot counts only after the last slash, so "a.b/mesh" becomes "a.b/mesh.json" and the
    // folder's name stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return name.substr(0, dot) + ".json";
    return name + ".json";
}

std::shared_ptr<const Mesh3D> Mesh3D::load(const std::string& name) {
    const std::string file = fileFor(name);
    auto& c = cache();
    if (auto it = c.find(file); it != c.end()) return it->second;
    auto text = FileUtils::readText(file, FileKind::Table);
    if (!text) {
        Console::print("3D mesh not found: " + file);
        return nullptr;
    }
    auto mesh = fromText(*text, file);
    if (!mesh) return nullptr;
    mesh->file_ = file;
    c[file] = mesh;
    return mesh;
}

void Mesh3D::clearCache() { cache().clear(); }

std::shared_ptr<Mesh3D> Mesh3D::fromText(const std::string& text, const std::string& what) {
    auto doc = Json::parse(text, what);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("nodes") || !(*doc)["nodes"].is_array()) {
        Console::print("3D mesh " + what + ": no node list");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh3D>();
    mesh->file_ = what;
    // The counter is shared by all parses, so each document starts it anew.
    outOfRange = 0;
    if (auto t = doc->find("texture"); t != doc->end() && t->is_string()) mesh->texture_ = *t;
    if (auto c = doc->find("cullBackFaces"); c != doc->end()) {
        if (c->is_boolean())
            mesh->cullBackFaces_ = c->get<bool>();
        else
            Console::print("3D mesh " + what + ": cullBackFaces is not true or false; every face is drawn");
    }

    const json& nodes = (*doc)["nodes"];
    // Parent names wait here because a node may name one that comes later in the list. A skipped
    // node adds to neither this list nor nodes_, which keeps their indices equal.
    std::vector<std::string> parents;
    for (const json& jn : nodes) {
        if (!jn.is_object()) {
            Console::print("3D mesh " + what + ": a node that is not an object is skipped");
            continue;
        }
        MeshNode n;
        if (auto name = jn.find("name"); name != jn.end() && name->is_string()) n.name = name->get<std::string>();
        n.setup = pose(jn, MeshPose{});
        parents.push_back(jn.contains("parent") && jn["parent"].is_string() ? jn["parent"].get<std::string>()
                                                                             : std::string());
        if (auto v = jn.find("vertices"); v != jn.end() && v->is_array()) {
            for (const json& jv : *v) {
                MeshVertex mv;
                // A vertex that is not an array is still added with default values, so the numbers
                // the triangles use for later vertices do not shift. In an array the order is x,
                // y, z, u, v, then red, green, blue, alpha.
                if (jv.is_array()) {
                    auto at = [&](size_t i, float d) { return i < jv.size() ? num(jv[i], d) : d; };
                    mv.pos = {at(0, 0), at(1, 0), at(2, 0)};
                    mv.uv = {at(3, 0), at(4, 0)};
                    mv.color = {colorByte(jv, 5), colorByte(jv, 6), colorByte(jv, 7), colorByte(jv, 8)};
                }
                n.vertices.push_back(mv);
            }
        }
        if (auto tr = jn.find("triangles"); tr != jn.end() && tr->is_array()) {
            bool reported = false;
            for (const json& jt : *tr) {
                bool ok = jt.is_array() && jt.size() == 3;
                int idx[3] = {0, 0, 0};
                // Stops at the first bad corner. Indices count within this node's own vertices,
                // which is why those are read first; a number written as 1.0 is not an integer
                // here and drops the triangle.
                for (int k = 0; ok && k < 3; ++k) {
                    ok = jt[k].is_number_integer();
                    if (ok) idx[k] = jt[k].get<int>();
                    ok = ok && idx[k] >= 0 && idx[k] < int(n.vertices.size());
                }
                if (!ok) {
                    if (!reported)
                        Console::print("3D mesh " + what + ": node '" + n.name +
                                       "' has triangles with bad vertex numbers; left out");
                    reported = true;
                    continue;
                }
                n.indices.insert(n.indices.end(), idx, idx + 3);
            }
        }
        mesh->nodes_.push_back(std::move(n));
    }
    for (size_t i = 0; i < mesh->nodes_.size(); ++i) {
        if (parents[i].empty()) continue;
        int p = mesh->findNode(parents[i]);
        if (p < 0 || p == int(i)) {
            Console::print("3D mesh " + what + ": node '" + mesh->nodes_[i].name +
                           "' names an unknown parent '" + parents[i] + "'; kept as a root");
            continue;
        }
        mesh->nodes_[i].parent = p;
    }
    // A loop of parents would never reach a root; cut it where it closes.
    for (size_t i = 0; i < mesh->nodes_.size(); ++i) {
        // Without a loop a chain has fewer parents than there are nodes, so more steps than nodes
        // prove one. With two nodes that name each other, the first reaches step 3 and becomes a
        // root; the second then ends at it.
        size_t steps = 0;
        for (int p = mesh->nodes_[i].parent; p >= 0; p = mesh->nodes_[size_t(p)].parent) {
            if (++steps > mesh->nodes_.size()) {
                Console::print("3D mesh " + what + ": node '" + mesh->nodes_[i].name +
                               "' is in a loop of parents; kept as a root");
                mesh->nodes_[i].parent = -1;
                break;
            }
        }
    }

    // Done even without an animation, since sample() indexes tracks_ after checking only the node
    // count.
    mesh->tracks_.resize(mesh->nodes_.size());
    if (auto a = doc->find("animation"); a != doc->end() && a->is_object()) {
        // A missing duration arrives as null and reads as 0; a negative one is raised to 0.
        mesh->animDuration_ = std::max(0.0f, num(a->value("duration", json()), 0.0f));
        if (auto tr = a->find("tracks"); tr != a->end() && tr->is_object()) {
            for (auto it = tr->begin(); it != tr->end(); ++it) {
                int node = mesh->findNode(it.key());
                if (node < 0) {
                    Console::print("3D mesh " + what + ": animation track for unknown node '" +
                                   it.key() + "'");
                    continue;
                }
                if (!it->is_array()) continue;
                auto& keys = mesh->tracks_[size_t(node)];
                for (const json& jk : *it) {
                    if (!jk.is_object()) continue;
                    // A key without a field keeps the node's setup value.
                    keys.push_back({num(jk.value("t", json()), 0.0f),
                                    pose(jk, mesh->nodes_[size_t(node)].setup)});
                }
                // sample() needs keys in time order. Stability keeps keys of equal time in file
                // order, so two of them make a jump: before that time the pose heads for the
                // first, after it the pose starts from the second.
                std::stable_sort(keys.begin(), keys.end(),
                                 [](const MeshKey& x, const MeshKey& y) { return x.t < y.t; });
            }
        }
        // A track whose entries were all skipped is empty and does not count as animation.
        for (auto& k : mesh->tracks_) mesh->hasAnimation_ = mesh->hasAnimation_ || !k.empty();
    }
    if (outOfRange > 0)
        Console::print("3D mesh " + what + ": " + std::to_string(outOfRange) +
                       " number(s) out of range read as their defaults");
    return mesh;
}

// With duplicate names the first node wins, for parent links and animation tracks alike.
int Mesh3D::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return int(i);
    return -1;
}

const std::vector<MeshKey>& Mesh3D::getTrack(int node) const {
    static const std::vector<MeshKey> none;
    if (node < 0 || size_t(node) >= tracks_.size()) return none;
    return tracks_[size_t(node)];
}

MeshPose Mesh3D::sample(int node, float t) const {
    if (node < 0 || size_t(node) >= nodes_.size()) return {};
    const auto& keys = tracks_[size_t(node)];
    if (keys.empty()) return nodes_[size_t(node)].setup;
    // A time that is not a number reads as the start.
    if (!(t > keys.front().t)) return keys.front().pose;
    if (t >= keys.back().t) return keys.back().pose;
    // The returns above leave t between the first and last key, so hi is a real key and has one
    // before it. For keys at 0, 1 and 3 and t = 1.5, hi is the key at 3, lo the one at 1, and f is
    // 0.25.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const MeshKey& k) { return v < k.t; });
    auto lo = hi - 1;
    const float span = hi->t - lo->t;
    const float f = span > 0 ? (t - lo->t) / span : 1.0f;
    // Angles are mixed as plain numbers, not along the shorter way: halfway from 350 to 10 degrees
    // is 180.
    auto mix = [f](Vec3 a, Vec3 b) { return a + (b - a) * f; };
    return {mix(lo->pose.translate, hi->pose.translate), mix(lo->pose.rotate, hi->pose.rotate),
            mix(lo->pose.scale, hi->pose.scale)};
}

} // namespace eng
