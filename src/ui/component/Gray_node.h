#pragma once
// Turns a node grey and back, through the engine's grey draw mode: grey is
// the BT.601 luma of each texel with the texture's alpha kept, and while grey
// the node's colour tint and opacity are not applied. Works on the node and
// everything below it (a layout button's images and title, an image view, a
// text); turning back restores each part's draw mode from before.
#include <map>
#include <memory>

#include "engine/GLProgramState.h"
#include "engine/Node.h"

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

    // The grey mode and the plain one a new sprite draws with.
    eng::GLProgramPtr Gray_glprogram;
    eng::GLProgramPtr Normal_glprogram;

    void resetForTest();

private:
    struct Saved {
        std::weak_ptr<eng::Node> node;
        eng::GLProgramStatePtr state;
    };
    void forget_expired();

    bool init_ = false;
    // The grey root nodes, and the draw state of each greyed part before it turned.
    std::map<const eng::Node*, std::weak_ptr<eng::Node>> roots_;
    std::map<const eng::Node*, Saved> saved_;
};
