/*
 * Greys a node tree by saving each part's draw state before switching its program, and turns it
 * back from those records. Both maps are keyed by raw address with a weak pointer beside it. The
 * two switching methods purge dead entries first, because a new node at a reused address would
 * otherwise be taken for the old one; isGray() checks expiry itself.
 */
#include "ui/component/Gray_node.h"

#include "engine/Console.h"

namespace {

template <class F>
void eachNode(eng::Node* n, F&& fn) {
    fn(n);
    for (const auto& c : n->getChildren()) eachNode(c.get(), fn);
}

} // namespace

Gray_node& Gray_node::getInstance() {
    static Gray_node instance;
    return instance;
}

void Gray_node::init() {
    if (init_) return;
    init_ = true;
    Gray_glprogram = eng::GLProgram::getProgram(eng::GLProgram::GREY);
    Normal_glprogram = eng::GLProgram::getProgram(eng::GLProgram::PLAIN);
}

void Gray_node::forget_expired() {
    for (auto it = saved_.begin(); it != saved_.end();)
        it = it->second.node.expired() ? saved_.erase(it) : std::next(it);
    for (auto it = roots_.begin(); it != roots_.end();)
        it = it->second.expired() ? roots_.erase(it) : std::next(it);
}

void Gray_node::Normal_to_Gray(eng::Node* node) {
    if (!node) {
        eng::Console::print("Gray_node: Normal_to_Gray has no node to turn grey");
        return;
    }
    init();
    forget_expired();
    roots_[node] = node->getShared();
    eachNode(node, [this](eng::Node* n) {
        // A saved part is already grey, and saving it again would record grey as the state to
        // restore. Greying a parent after its child therefore keeps the child's first state.
        if (saved_.count(n)) return;
        saved_[n] = {n->getShared(), n->getGLProgramState()};
        n->setGLProgram(Gray_glprogram);
    });
}

void Gray_node::Gray_to_Normal(eng::Node* node) {
    if (!node) {
        eng::Console::print("Gray_node: Gray_to_Normal has no node to turn back");
        return;
    }
    init();
    forget_expired();
    roots_.erase(node);
    eachNode(node, [this](eng::Node* n) {
        auto it = saved_.find(n);
        if (it == saved_.end()) {
            // Greyed by other means, or a part added while grey.
            if (n->drawsGrey()) n->setGLProgram(Normal_glprogram);
            return;
        }
        n->setGLProgramState(it->second.state);
        saved_.erase(it);
    });
}

bool Gray_node::isGray(const eng::Node* node) const {
    auto it = roots_.find(node);
    return it != roots_.end() && !it->second.expired();
}

void Gray_node::resetForTest() {
    roots_.clear();
    saved_.clear();
}
