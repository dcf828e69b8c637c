#pragma once
// Builds widget trees from layout files (uix/NAME.json, see docs/formats.md).
// Each file is parsed once and kept; every load builds a fresh tree.
//
// - A missing or broken file, or one without a root, prints one line naming
//   the file and gives null.
// - A bad field prints a line naming the file, the widget and the field, and
//   the widget is built without it. An unknown type gives a plain widget.
// - A file's named timeline animations (LayoutAnimation) are played on a
//   tree built from it by playAnimation; one animation runs on a root at a
//   time, so playing one ends the one that ran before.
#include "engine/ui/Widget.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace eng {
class Action;
}

namespace eng::ui {

class LayoutReader {
public:
    static WidgetPtr load(const std::string& file);
    // Builds from a parsed document; `file` names it in messages.
    static WidgetPtr build(const nlohmann::json& doc, const std::string& file);
    // Starts the file's animation `name` on root (a tree built from the file)
    // and returns it; null with a console line when the file has no such
    // animation.
    static Action* playAnimation(Node* root, const std::string& file, const std::string& name);
    // Ends every layout animation running on root; the widgets keep the
    // values last applied.
    static void stopAnimations(Node* root);
    // The names of the file's animations, in file order.
    static std::vector<std::string> animationNames(const std::string& file);

    // Forgets every parsed file (for a changed asset root).
    static void clearCache();

    // Depth first, the root itself first, children in drawing order; the first match.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // seekWidgetByName that prints "layout FILE: no widget named NAME" when it fails.
    static Widget* find(Node* root, const std::string& name, const std::string& fileForMessage);
};

} // namespace eng::ui
