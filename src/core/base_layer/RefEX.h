#pragma once
// Root of the node wrappers: an object that keeps one engine node in `view`
// and forwards to it, so wrapped and plain nodes can be mixed.
//
// - Without a view, an operation with an effect does nothing, and a query
//   prints a console line and returns nothing (std::nullopt or null); a few
//   predicates return false instead.
// - `type` names the most derived wrapper class ("LayerColorEX", ...).
// - retain/release hold and drop extra references to the view.
#include "engine/Node.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RefEX {
public:
    static std::shared_ptr<RefEX> create();
    RefEX();
    virtual ~RefEX();

    void retain();
    void release();
    // References to the view, or nothing without one.
    std::optional<long> getReferenceCount() const;

    eng::NodePtr view;
    std::string type;

protected:
    // False, with the query's console line, when there is no view.
    bool hasView(const char* query) const;

private:
    std::vector<eng::NodePtr> retained_;
};
