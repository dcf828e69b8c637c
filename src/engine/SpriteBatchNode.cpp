/*
 * Merges runs of matching child sprites into one triangle list in world space, so that a whole run
 * costs a single draw call. visit walks the children in z order, appends a quad for each sprite
 * that qualifies, and flushes the list before a child that must draw itself, which keeps the
 * overlap order intact. The four buffers are members that flush empties, so they start each visit
 * empty.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

std::shared_ptr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t capacity) {
    return createWithTexture(Director::getInstance().getTextureCache().addImage(file), capacity);
}

std::shared_ptr<SpriteBatchNode> SpriteBatchNode::createWithTexture(TexturePtr texture, size_t capacity) {
    auto b = std::make_shared<SpriteBatchNode>();
    // Replaces the default atlas. The texture may be null; visit then handles the children like
    // those of a plain node.
    b->atlas_ = TextureAtlas::create(std::move(texture), capacity);
    return b;
}

void SpriteBatchNode::visit(Renderer& r, const Affine3& parentTransform) {
    if (!visible_) return;
    // While the renderer sorts by global z, every node goes its own way.
    if (r.globalZPass() != Renderer::GlobalZPass::Off || !atlas_->getTexture()) {
        Node::visit(r, parentTransform);
        return;
    }
    const Affine3 world = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    auto& pos = pos_;
    auto& uv = uv_;
    auto& colors = colors_;
    auto& indices = indices_;
    // Clearing keeps the vectors' memory, and also makes base start from 0 for the next run.
    auto flush = [&] {
        if (indices.empty()) return;
        r.drawTriangles(atlas_->getTexture().get(), pos, uv, colors, indices);
        pos.clear();
        uv.clear();
        colors.clear();
        indices.clear();
    };
    const bool drawsHere = (cameraMask_ & r.currentCameraFlag()) != 0;
    size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i) children_[i]->visit(r, world);
    if (drawsHere) draw(r, world);
    // index numbers every child sprite, quads counts only merged ones: a grey sprite between two
    // plain ones gives indices 0, 1, 2 and 2 quads.
    long index = 0;
    size_t quads = 0;
    // Starts from 0 again so that sprites of negative z also get their batch node and index,
    // although they have been drawn already.
    for (i = 0; i < children_.size(); ++i) {
        Node* child = children_[i].get();
        auto* s = dynamic_cast<Sprite*>(child);
        const bool batched = s && s->getTexture() == atlas_->getTexture() && !s->drawsGrey() &&
                             s->getBlendFunc() == BlendFunc::alphaBlend() && s->getChildrenCount() == 0 &&
                             (s->getCameraMask() & r.currentCameraFlag());
        if (s) {
            s->setBatchNode(this);
            s->setAtlasIndex(index++);
        }
        if (!batched) {
            // Children of negative z were drawn above, before the batch node.
            if (child->getLocalZOrder() >= 0) {
                // What was gathered so far lies beneath this child and has to reach the renderer
                // first.
                flush();
                child->visit(r, world);
            }
            continue;
        }
        if (child->getLocalZOrder() < 0) continue;
        // Comes before the visibility test, so a hidden sprite's transform is updated too.
        s->updateTransform();
        if (!s->isVisible()) continue;
        Rect l;
        float q[4];
        if (!s->quad(l, q)) continue;
        const Affine3 m = world * s->getNodeToParentTransform();
        const int base = int(pos.size());
        // Corner order is bottom left, bottom right, top left, top right. They are transformed
        // here because one draw call covers sprites with different transforms.
        pos.push_back(m.apply(Vec3(l.getMinX(), l.getMinY(), 0)));
        pos.push_back(m.apply(Vec3(l.getMaxX(), l.getMinY(), 0)));
        pos.push_back(m.apply(Vec3(l.getMinX(), l.getMaxY(), 0)));
        pos.push_back(m.apply(Vec3(l.getMaxX(), l.getMaxY(), 0)));
        // v runs from the top, so the two bottom corners take q[3] and the top ones q[1].
        uv.insert(uv.end(), {Vec2(q[0], q[3]), Vec2(q[2], q[3]), Vec2(q[0], q[1]), Vec2(q[2], q[1])});
        const Color4B c = s->drawColor();
        colors.insert(colors.end(), {c, c, c, c});
        // Two triangles sharing the diagonal; for base 4 they are 4, 5, 6 and 6, 5, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        ++quads;
    }
    // Sends the last run, which no unbatched child has pushed out.
    flush();
    atlas_->setTotalQuads(quads);
}

} // namespace eng
