#pragma once
// A node that draws a 3D mesh (Mesh3D) under its transform. Every frame the
// vertices are taken through the mesh node chain and the node's transform on
// the CPU, the triangles are sorted back to front along the current camera's
// line of sight and drawn in one call. There is no depth buffer: the sort
// stands in for it, which is right for the small convex parts of our models.
//
// - create("uix/3D/py2") reads uix/3D/py2.json (any extension is replaced).
//   A missing or broken file gives an empty sprite that draws nothing and
//   one console line, never a crash.
// - The texture named by the mesh file is drawn as it is, tinted by the
//   node's colour and opacity; without a texture (or when it cannot be
//   loaded) the vertex colours are drawn, tinted the same way.
// - A model scales in depth as it does in x (setScale(20) makes it 20 times
//   larger in all three directions).
// - Attach nodes follow a mesh node ("bone"): the sprite moves, turns and
//   scales them to the mesh node's current transform whenever its pose
//   changes. Add children to the attach node to hang them on the bone.
#include "engine/Mesh3D.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <map>

namespace eng {

class Sprite3D : public Node {
public:
    static std::shared_ptr<Sprite3D> create(const std::string& file);
    static std::shared_ptr<Sprite3D> createWithMesh(Mesh3DPtr mesh);
    Sprite3D();

    const Mesh3DPtr& getMesh() const { return mesh_; }
    const TexturePtr& getTexture() const { return texture_; }
    void setTexture(const std::string& file);
    void setTexture(TexturePtr tex) { texture_ = std::move(tex); }

    // The mesh node of that name, or nullptr.
    const MeshNode* getNodeByName(const std::string& name) const;
    // Current pose of a mesh node (the setup pose until an animation moves it).
    MeshPose getNodePose(const std::string& name) const;
    void setNodePose(int meshNode, const MeshPose& pose);
    // Mesh node space to this node's space (with the depth scale), for the
    // current pose; identity for an unknown name.
    Affine3 getNodeTransform(const std::string& name) const;
    // Poses every mesh node that has a track in `source` (matched by name) at
    // `time` seconds of its animation.
    void applyAnimation(const Mesh3D& source, float time);

    // A child node that follows the named mesh node; the same node for the
    // same name. nullptr (and a console line) when the mesh has no such node.
    NodePtr getAttachNode(const std::string& name);

    void visit(Renderer& r, const Affine3& parentTransform) override;
    void draw(Renderer& r, const Affine3& transform) override;

private:
    void setMesh(Mesh3DPtr mesh);
    // Mesh node space to mesh root space, for every node, for the current pose.
    std::vector<Affine3> nodeMatrices() const;
    void placeAttachments();

    Mesh3DPtr mesh_;
    TexturePtr texture_;
    std::vector<MeshPose> poses_;
    std::map<int, NodePtr> attachments_;
    // The last draw: what it was made from and the triangles it sent, far
    // ones first. A mesh that has not moved since is sent again as it was.
    struct Drawn {
        const Mesh3D* mesh = nullptr;
        Texture* texture = nullptr;
        Affine3 transform, view;
        // Which faces are left out depends on the projection too.
        Perspective perspective;
        std::vector<MeshPose> poses;
        Color3B tint;
        uint8_t opacity = 0;
        std::vector<Vec3> pos;
        std::vector<Vec2> uv;
        std::vector<Color4B> colors;
        std::vector<int> sorted;
    };
    Drawn drawn_;
    bool drawnStillHolds(const Affine3& transform, const Affine3& view, const Perspective& perspective) const;
};

using Sprite3DPtr = std::shared_ptr<Sprite3D>;

} // namespace eng
