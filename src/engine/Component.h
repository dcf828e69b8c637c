#pragma once
// A named part hung on a node: it hears the node's enter and exit and gets
// a call every frame while the node runs (its updates pause with the node's).
#include <string>

namespace eng {

class Node;

class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;

    const std::string& getName() const { return name_; }
    Node* getOwner() const { return owner_; }

    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void update(float /*dt*/) {}

private:
    friend class Node;
    std::string name_;
    Node* owner_ = nullptr;
};

} // namespace eng
