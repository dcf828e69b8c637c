#pragma once
// Builds widget trees from layout files (uix/NAME.json, see docs/formats.md).
// Each file is parsed once and kept; every load builds a fresh tree.
//
// - A missing or broken file, or one without a root, prints one line naming
//   the file and gives null.
// - A bad field prints a line naming the file, the widget and the field, and
//   the widget is built without it. An unknown type gives a plain widget.
#include "engine/ui/Widget.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace eng::ui {

class LayoutReader {
public:
    static WidgetPtr load(const std::string& file);
    // Builds from a parsed document; `file` names it in messages.
    static WidgetPtr build(const nlohmann::json& doc, const std::string& file);
    // Forgets every parsed file (for a changed asset root).
    static void clearCache();

    // Depth first, the root itself first, children in drawing order; the first match.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // seekWidgetByName that prints "layout FILE: no widget named NAME" when it fails.
    static Widget* find(Node* root, const std::string& name, const std::string& fileForMessage);
};

} // namespace eng::ui
