#pragma once
// Turns a node grey and back. Grey is the BT.601 luma of each texel with the
// texture's alpha kept; while grey the node's colour tint and opacity are not
// applied. Works on the sprites and labels of the node and of everything
// below it (a layout button's images and title, an image view, a text).
#include <map>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Texture.h"

class Gray_node {
public:
    static Gray_node& getInstance();

    // Once; a second call does nothing.
    void init();
    bool isInit() const { return init_; }

    // A null node prints a line and changes nothing.
    void Normal_to_Gray(eng::Node* node);
    void Gray_to_Normal(eng::Node* node);
    bool isGray(const eng::Node* node) const;

    void resetForTest();

private:
    struct Saved {
        std::weak_ptr<eng::Node> node;
        eng::TexturePtr texture;
        eng::Color3B color;
        uint8_t opacity = 255;
        eng::Color4B textColor;
        bool isLabel = false;
    };
    void greyOne(eng::Node* n);
    void restoreOne(eng::Node* n);
    void forget_expired();

    bool init_ = false;
    // The grey root nodes, and the drawing state of each greyed part before it turned.
    std::map<const eng::Node*, std::weak_ptr<eng::Node>> roots_;
    std::map<const eng::Node*, Saved> saved_;
};
