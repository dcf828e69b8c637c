/*
 * Turns a posed mesh into screen triangles and keeps attach nodes on their bones. The constructing
 * calls go through setMesh, which fills poses_ with one setup pose per mesh node, so poses_ and
 * the mesh's nodes share their indices. setNodePose and applyAnimation change poses and then
 * re-place the attachments. nodeMatrices chains the poses into root-space matrices, which serve
 * attachments, getNodeTransform and draw alike. draw stores its inputs and sorted triangles in
 * drawn_ and sends them again while drawnStillHolds finds the inputs unchanged.
 */
#include "engine/Sprite3D.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// 1 when a transform keeps the turn of a winding, -1 when it mirrors it.
float handedness(const Affine3& t) {
    // The sign of the 3x3 determinant tells the two cases apart: scale(-1, 1, 1) has determinant
    // -1 and gives -1. A flattened transform with determinant 0 counts as unmirrored.
    const auto& m = t.m;
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    return det < 0 ? -1.f : 1.f;
}

// Splits a transform into a node's position, rotation (Node's convention:
// Rz(-z) * Ry(y) * Rx(x)) and x/y scale. Depth scale is dropped: a node has
// none.
void placeNode(Node& n, const Affine3& m) {
    // Each column is the image of one axis: its length is that axis's scale, and what remains
    // after dividing is pure rotation.
    Vec3 col[3];
    float s[3];
    for (int c = 0; c < 3; ++c) {
        col[c] = {m.m[0][c], m.m[1][c], m.m[2][c]};
        s[c] = std::sqrt(col[c].x * col[c].x + col[c].y * col[c].y + col[c].z * col[c].z);
        // A column of length 0 stays zero, since dividing by it would fill the angles with NaN.
        if (s[c] > 0) col[c] = col[c] * (1.0f / s[c]);
    }
    // A mirrored transform keeps its mirror in x.
    const float det = col[0].x * (col[1].y * col[2].z - col[2].y * col[1].z) -
                      col[1].x * (col[0].y * col[2].z - col[2].y * col[0].z) +
                      col[2].x * (col[0].y * col[1].z - col[1].y * col[0].z);
    // Angles alone can't express a mirror, so one axis is negated in both scale and column. Their
    // product is unchanged and the columns become a proper rotation.
    if (det < 0) {
        s[0] = -s[0];
        col[0] = col[0] * -1.0f;
    }
    // R = Rz(a) * Ry(b) * Rx(c); R[row][col] with columns col[].
    const float r20 = std::clamp(col[0].z, -1.0f, 1.0f);
    float a, b = std::asin(-r20), c;
    // Near b = +-90 degrees (about 89.2 and beyond) the x and z turns share one axis and both
    // atan2 arguments of the usual formula shrink towards 0. The whole turn is then given to a,
    // with c = 0.
    if (std::fabs(r20) < 0.9999f) {
        a = std::atan2(col[0].y, col[0].x);
        c = std::atan2(col[1].z, col[2].z);
    } else {
        a = std::atan2(-col[1].x, col[1].y);
        c = 0;
    }
    n.setPosition3D({m.t[0], m.t[1], m.t[2]});
    // Node's z rotation runs the other way, hence the minus: a quarter turn of a = pi/2 is stored
    // as -90.
    n.setRotation3D({c * kRadToDeg, b * kRadToDeg, -a * kRadToDeg});
    n.setScale(s[0], s[1]);
}

} // namespace

std::shared_ptr<Sprite3D> Sprite3D::create(const std::string& file) {
    auto s = std::make_shared<Sprite3D>();
    s->setMesh(Mesh3D::load(file));
    return s;
}

std::shared_ptr<Sprite3D> Sprite3D::createWithMesh(Mesh3DPtr mesh) {
    auto s = std::make_shared<Sprite3D>();
    s->setMesh(std::move(mesh));
    return s;
}

Sprite3D::Sprite3D() = default;

void Sprite3D::setMesh(Mesh3DPtr mesh) {
    mesh_ = std::move(mesh);
    // Poses and texture belong to the previous mesh. A null mesh leaves both empty, and the other
    // methods check mesh_ or the size of poses_ before indexing.
    poses_.clear();
    texture_ = nullptr;
    if (!mesh_) return;
    for (const auto& n : mesh_->getNodes()) poses_.push_back(n.setup);
    if (!mesh_->getTexture().empty()) setTexture(mesh_->getTexture());
}

void Sprite3D::setTexture(const std::string& file) {
    texture_ = Director::getInstance().getTextureCache().addImage(file);
}

const MeshNode* Sprite3D::getNodeByName(const std::string& name) const {
    if (!mesh_) return nullptr;
    int i = mesh_->findNode(name);
    // The pointer goes into the mesh's own node list, so it is good only while the mesh lives.
    return i < 0 ? nullptr : &mesh_->getNodes()[size_t(i)];
}

MeshPose Sprite3D::getNodePose(const std::string& name) const {
    if (!mesh_) return {};
    int i = mesh_->findNode(name);
    return i < 0 ? MeshPose{} : poses_[size_t(i)];
}

void Sprite3D::setNodePose(int meshNode, const MeshPose& pose) {
    // poses_ is empty without a mesh, so this range check covers that case too.
    if (meshNode < 0 || size_t(meshNode) >= poses_.size()) return;
    poses_[size_t(meshNode)] = pose;
    placeAttachments();
}

Affine3 Sprite3D::getNodeTransform(const std::string& name) const {
    if (!mesh_) return {};
    int i = mesh_->findNode(name);
    if (i < 0) return {};
    // Computes the matrices of the whole mesh for one lookup; a caller wanting many nodes pays
    // that price for each name.
    return nodeMatrices()[size_t(i)];
}

void Sprite3D::applyAnimation(const Mesh3D& source, float time) {
    if (!mesh_) return;
    const auto& src = source.getNodes();
    for (size_t i = 0; i < src.size(); ++i) {
        // A node without a track keeps its present pose rather than going back to setup, so
        // animations moving different nodes can be applied one after another.
        if (source.getTrack(int(i)).empty()) continue;
        // The same file animates its own nodes by index; another file by name.
        int mine = &source == mesh_.get() ? int(i) : mesh_->findNode(src[i].name);
        if (mine >= 0) poses_[size_t(mine)] = source.sample(int(i), time);
    }
    // Done once after the loop, because a parent's new pose also moves the bones below it.
    placeAttachments();
}

std::vector<Affine3> Sprite3D::nodeMatrices() const {
    std::vector<Affine3> out;
    if (!mesh_) return out;
    const auto& nodes = mesh_->getNodes();
    out.resize(nodes.size());
    std::vector<char> done(nodes.size(), 0);
    // Parents may come after their children in the file; walk up as needed.
    // Mesh3D has already cut any loop of parents.
    std::vector<int> chain;
    for (size_t i = 0; i < nodes.size(); ++i) {
        chain.clear();
        // Climbs until a finished ancestor or the root. If node 0 has parent 2 and node 2 is a
        // root, i = 0 collects 0, 2.
        for (int k = int(i); k >= 0 && !done[size_t(k)]; k = nodes[size_t(k)].parent) chain.push_back(k);
        // Walked backwards, so a parent's matrix is ready before its child multiplies by it: 2
        // first, then 0 in that example. The done flags keep each matrix from being computed
        // twice.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const size_t k = size_t(*it);
            const Affine3 local = poses_[k].matrix();
            out[k] = nodes[k].parent >= 0 ? out[size_t(nodes[k].parent)] * local : local;
            done[k] = 1;
        }
    }
    return out;
}

NodePtr Sprite3D::getAttachNode(const std::string& name) {
    const int i = mesh_ ? mesh_->findNode(name) : -1;
    if (i < 0) {
        Console::print("3D sprite " + (mesh_ ? mesh_->getFile() : std::string("(no mesh)")) +
                       ": no node '" + name + "' to attach to");
        return nullptr;
    }
    // Keyed by mesh node index; asking again returns the existing node instead of adding a second
    // child.
    if (auto it = attachments_.find(i); it != attachments_.end()) return it->second;
    auto n = Node::create();
    n->setName(name);
    // The mask is copied at creation only; a later change of this sprite's mask is not passed on
    // here.
    n->setCameraMask(cameraMask_);
    // Must be in the map before placeAttachments, which places only what it finds there.
    attachments_[i] = n;
    addChild(n);
    placeAttachments();
    return n;
}

void Sprite3D::placeAttachments() {
    if (attachments_.empty()) return;
    const auto m = nodeMatrices();
    // Overwrites position, rotation and x/y scale at each pose change, so an offset of one's own
    // belongs on a child of the attach node.
    for (auto& [index, node] : attachments_) placeNode(*node, m[size_t(index)]);
}

void Sprite3D::visit(Renderer& r, const Affine3& parentTransform) {
    if (!visible_) return;
    // The node transform scales x and y only; the depth scale goes on the
    // right, where it commutes with the anchor shift (which has no z).
    const Affine3 world =
        parentTransform * getNodeToParentTransform() * Affine3::scale(1, 1, scaleX_);
    // Both loops below rely on this order: children of negative z come first, then the mesh, then
    // the rest.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i)
        children_[i]->visit(r, world);
    // The mask decides only about this mesh; children are visited either way and apply their own.
    if (cameraMask_ & r.currentCameraFlag()) draw(r, world);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

bool Sprite3D::drawnStillHolds(const Affine3& transform, const Affine3& view, const Perspective& perspective) const {
    // A bytewise comparison is strict: 0 and -0 differ, which costs a rebuild but never shows a
    // stale picture.
    auto same = [](const Affine3& a, const Affine3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // A fresh Drawn has a null mesh and so can't match, as draw has turned away a null mesh_
    // before asking. The pose counts are compared before the memcmp, whose length comes from
    // poses_ and would otherwise overrun the stored list.
    return drawn_.mesh == mesh_.get() && drawn_.texture == texture_.get() && drawn_.opacity == displayedOpacity_ &&
           drawn_.tint == displayedColor_ && same(drawn_.transform, transform) && same(drawn_.view, view) &&
           drawn_.perspective == perspective &&
           drawn_.poses.size() == poses_.size() &&
           std::memcmp(drawn_.poses.data(), poses_.data(), poses_.size() * sizeof(MeshPose)) == 0;
}

void Sprite3D::draw(Renderer& r, const Affine3& transform) {
    if (!mesh_ || displayedOpacity_ == 0) return;
    const Affine3& view = r.currentView();
    Texture* tex = texture_.get();
    if (drawnStillHolds(transform, view, r.currentPerspective())) {
        // An empty list is a remembered result too: every triangle was left out, and there is
        // nothing to send.
        if (!drawn_.sorted.empty()) r.drawTriangles(tex, drawn_.pos, drawn_.uv, drawn_.colors, drawn_.sorted);
        return;
    }
    const auto& nodes = mesh_->getNodes();
    const auto matrices = nodeMatrices();
    const Color3B tint = displayedColor_;

    std::vector<Vec3> pos;
    std::vector<Vec2> uv;
    std::vector<Color4B> colors;
    std::vector<float> depth;
    struct Tri {
        float depth;
        // Offset of the triangle's three entries in indices, so sorting moves these small records
        // and not the triples.
        int first;
    };
    std::vector<Tri> tris;
    std::vector<int> indices;
    // A closed model's faces turned from the eye are hidden behind its
    // others: they are left out, as seen on the output.
    const bool cull = mesh_->cullsBackFaces();
    // Filled only when culling, one entry per vertex, in step with pos.
    std::vector<Vec3> seen;
    std::vector<char> onOutput;
    for (size_t n = 0; n < nodes.size(); ++n) {
        const Affine3 m = transform * matrices[n];
        // Mesh indices count from 0 within each node, while pos holds all nodes. With 8 vertices
        // already stored, a node's 0, 1, 2 become 8, 9, 10.
        const int base = int(pos.size());
        for (const auto& v : nodes[n].vertices) {
            const Vec3 p = m.apply(v.pos);
            pos.push_back(p);
            depth.push_back(view.apply(p).z);
            uv.push_back(v.uv);
            // White leaves the texture's own colours alone; the tint below then applies to both
            // cases. Products are ints, so 200 * 128 / 255 gives 100 without overflow.
            const Color4B c = tex ? Color4B{255, 255, 255, 255} : v.color;
            colors.push_back({uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255),
                              uint8_t(c.b * tint.b / 255), uint8_t(c.a * displayedOpacity_ / 255)});
            if (cull) {
                Vec3 q;
                onOutput.push_back(r.project(p, q) ? 1 : 0);
                seen.push_back(q);
            }
        }
        // A mirroring transform turns the winding over.
        const float turn = cull ? handedness(view * m) : 1.f;
        const auto& idx = nodes[n].indices;
        // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
        for (size_t k = 0; k + 2 < idx.size(); k += 3) {
            const int a = base + idx[k], b = base + idx[k + 1], c = base + idx[k + 2];
            // A triangle with a corner that doesn't project is kept, since its turn on the output
            // can't be told.
            if (cull && onOutput[size_t(a)] && onOutput[size_t(b)] && onOutput[size_t(c)]) {
                const Vec3 &pa = seen[size_t(a)], &pb = seen[size_t(b)], &pc = seen[size_t(c)];
                // Twice the signed area. Corners (0,0), (1,0), (0,1) give 1 and stay when turn is
                // 1; swapping the last two gives -1 and drops the face.
                const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
                // Written as a negation so that edge-on triangles of area 0 and NaN areas are
                // dropped as well.
                if (!(area * turn > 0)) continue;
            }
            // The sum orders triangles just as the average would, without a division. Equal sums
            // keep their mesh order through the stable sort, so such faces don't swap between
            // frames.
            tris.push_back({depth[size_t(a)] + depth[size_t(b)] + depth[size_t(c)], int(indices.size())});
            indices.insert(indices.end(), {a, b, c});
        }
    }
    // Farthest first: depth grows towards the eye.
    std::stable_sort(tris.begin(), tris.end(),
                     [](const Tri& x, const Tri& y) { return x.depth < y.depth; });
    std::vector<int> sorted;
    sorted.reserve(indices.size());
    for (const Tri& t : tris)
        sorted.insert(sorted.end(), indices.begin() + t.first, indices.begin() + t.first + 3);
    drawn_.mesh = mesh_.get();
    drawn_.texture = tex;
    drawn_.transform = transform;
    drawn_.view = view;
    drawn_.perspective = r.currentPerspective();
    drawn_.poses = poses_;
    drawn_.tint = tint;
    drawn_.opacity = displayedOpacity_;
    // The local lists are empty after these moves, so the draw call below has to read from drawn_.
    drawn_.pos = std::move(pos);
    drawn_.uv = std::move(uv);
    drawn_.colors = std::move(colors);
    drawn_.sorted = std::move(sorted);
    if (!drawn_.sorted.empty()) r.drawTriangles(tex, drawn_.pos, drawn_.uv, drawn_.colors, drawn_.sorted);
}

} // namespace eng
