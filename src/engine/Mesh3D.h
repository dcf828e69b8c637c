#pragma once
// A 3D mesh file (uix/3D/NAME.json) parsed once and shared. A mesh is a list
// of named nodes, each with a parent, a setup transform and its own vertices
// and triangles, and an optional animation of per-node key frames.
//
// - Names are given with or without an extension; the file read is always
//   NAME.json. Meshes load once per file and are kept for the whole run.
// - A missing or broken file gives a console line and no mesh. Faults inside
//   a good file (unknown parent, a triangle naming a vertex that is not
//   there) give one console line each and are left out.
// - Rotations are degrees about x, y, z, counter-clockwise, applied x first,
//   then y, then z.
#include "engine/Affine3.h"
#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct MeshPose {
    Vec3 translate;
    Vec3 rotate;
    Vec3 scale{1, 1, 1};
    // T * Rz * Ry * Rx * S.
    Affine3 matrix() const;
};

struct MeshVertex {
    Vec3 pos;
    Vec2 uv;
    Color4B color;
};

struct MeshNode {
    std::string name;
    int parent = -1;
    MeshPose setup;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle
};

struct MeshKey {
    float t = 0;
    MeshPose pose;
};

class Mesh3D {
public:
    // Loads (or returns the loaded) mesh; nullptr on failure.
    static std::shared_ptr<const Mesh3D> load(const std::string& name);
    // The file a name is read from: "uix/3D/py2.c3b" -> "uix/3D/py2.json".
    static std::string fileFor(const std::string& name);
    // Parses a mesh document; `what` names it in console lines.
    static std::shared_ptr<Mesh3D> fromText(const std::string& text, const std::string& what);
    static void clearCache();

    const std::string& getFile() const { return file_; }
    const std::string& getTexture() const { return texture_; }
    const std::vector<MeshNode>& getNodes() const { return nodes_; }
    // True when every surface is closed and wound counter-clockwise seen
    // from outside: a face turned from the eye is never seen and is left out.
    bool cullsBackFaces() const { return cullBackFaces_; }
    // Index of the node with that name, or -1.
    int findNode(const std::string& name) const;

    bool hasAnimation() const { return hasAnimation_; }
    float getAnimationDuration() const { return animDuration_; }
    // Key frames of a node, sorted by time; empty when it is not animated.
    const std::vector<MeshKey>& getTrack(int node) const;
    // The node's pose at time t: keys linearly interpolated, held before the
    // first and after the last; the setup pose when the node has no track.
    MeshPose sample(int node, float t) const;

private:
    std::string file_;
    std::string texture_;
    std::vector<MeshNode> nodes_;
    bool cullBackFaces_ = false;
    bool hasAnimation_ = false;
    float animDuration_ = 0;
    std::vector<std::vector<MeshKey>> tracks_;  // per node
};

using Mesh3DPtr = std::shared_ptr<const Mesh3D>;

} // namespace eng
