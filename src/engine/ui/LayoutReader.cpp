/*
 * Turns JSON layout documents into widget trees and starts the timeline animations stored beside
 * them. load and the animation calls go through parsedFile, which keeps parsed documents in one
 * process-wide map; build then checks the root and hands it to buildWidget, which calls itself for
 * the children. Fields does the checked reading: an absent field gives an empty optional silently,
 * a malformed one gives an empty optional after a console line, and the caller keeps its default
 * either way. The seek functions walk a finished tree and need no file.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutAnimationAction.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

namespace eng::ui {

using nlohmann::json;

namespace {

// What a layout number may be. Anything beyond is a broken file, not a
// design: the canvas is 640 x 1136, and numbers far outside it only overflow
// the drawing's integer pixels.
constexpr float kMaxCoord = 100000;   // positions, sizes, insets
constexpr float kMaxScale = 1000;
constexpr float kMaxAnchor = 1000;
constexpr float kMaxRotation = 36000;
// Below the largest 32-bit int (about 2.147e9), so a float that passed this range can be cast to
// int without overflow.
constexpr float kMaxInt = 1e9f;       // tags and z-orders
constexpr float kMaxFont = 1000;

// The document and the animations taken from it are cached together. Both are handed out behind
// pointers to const, so trees and running animations can share them without changing what the next
// load sees.
struct ParsedFile {
    json doc;
    std::vector<std::shared_ptr<const LayoutAnimation>> animations;
};

// A function-local static, built on first use; returning a reference lets parsedFile and
// clearCache work on the same map.
std::unordered_map<std::string, std::shared_ptr<const ParsedFile>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParsedFile>> parsed;
    return parsed;
}

// The file parsed (once), or null with a console line.
std::shared_ptr<const ParsedFile> parsedFile(const std::string& file) {
    auto path = FileUtils::fullPath(file);
    if (!path) {
        Console::print("layout " + file + ": not a usable asset name");
        return nullptr;
    }
    // Keyed by the resolved path rather than the name passed in, so two spellings that resolve to
    // the same path share one entry.
    auto& parsed = cache();
    auto it = parsed.find(*path);
    if (it != parsed.end()) return it->second;
    auto text = FileUtils::readText(file, FileKind::Layout);
    if (!text) {
        Console::print("layout " + file + ": file missing");
        return nullptr;
    }
    auto entry = std::make_shared<ParsedFile>();
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, which is
    // tested next. Failures return before the emplace below, so a file that was missing or broken
    // is read again on the next request.
    entry->doc = json::parse(*text, nullptr, false);
    if (entry->doc.is_discarded()) {
        Console::print("layout " + file + ": not valid JSON");
        return nullptr;
    }
    for (auto& a : LayoutAnimation::parseAll(entry->doc, file))
        entry->animations.push_back(std::make_shared<const LayoutAnimation>(std::move(a)));
    // The caller gets its own shared pointer, so the document outlives a clearCache that happens
    // while it is still in use.
    return parsed.emplace(*path, std::move(entry)).first->second;
}

// Reads the fields of one widget, naming the file and widget in every complaint.
class Fields {
public:
    // Keeps references to the JSON and the file name, so both must outlive this object;
    // buildWidget makes one per widget on its stack. The name is taken first because complain puts
    // it in the messages.
    Fields(const json& j, const std::string& file) : j_(j), file_(file) {
        if (j.is_object() && j.contains("name") && j["name"].is_string()) name_ = j["name"].get<std::string>();
    }

    const std::string& name() const { return name_; }
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    void complain(const std::string& what) const {
        Console::print("layout " + file_ + ": widget " + (name_.empty() ? "(unnamed)" : name_) + ": " + what);
    }

    std::optional<float> number(const char* key) const {
        // The key has to be checked before indexing: operator[] on a const json may not be used
        // with a key that is absent.
        if (!has(key)) return std::nullopt;
        const json& v = j_[key];
        if (v.is_number()) return v.get<float>();
        complain(std::string("field ") + key + " is not a number");
        return std::nullopt;
    }
    // A number within [lo, hi]; one outside is left out with a line.
    std::optional<float> number(const char* key, float lo, float hi) const {
        if (!has(key)) return std::nullopt;
        const json& v = j_[key];
        // Not a number at all: the unranged overload prints the complaint and returns empty, so
        // the wording stays in one place.
        if (!v.is_number()) return number(key);
        if (!inRange(v, lo, hi)) {
            complain(std::string("field ") + key + " is out of range: " + v.dump());
            return std::nullopt;
        }
        return v.get<float>();
    }
    std::optional<bool> flag(const char* key) const {
        if (!has(key)) return std::nullopt;
        const json& v = j_[key];
        if (v.is_boolean()) return v.get<bool>();
        complain(std::string("field ") + key + " is not true or false");
        return std::nullopt;
    }
    std::optional<std::string> text(const char* key) const {
        if (!has(key)) return std::nullopt;
        const json& v = j_[key];
        if (v.is_string()) return v.get<std::string>();
        // Numbers are accepted as text and written as JSON would write them, so a title of 12
        // reads as "12".
        if (v.is_number()) return v.dump();
        complain(std::string("field ") + key + " is not a string");
        return std::nullopt;
    }
    // An array of exactly n numbers.
    std::optional<std::vector<float>> numbers(const char* key, size_t n) const {
        if (!has(key)) return std::nullopt;
        const json& v = j_[key];
        bool ok = v.is_array() && v.size() == n;
        // Stops at the first element that is not a number. If the value is not an array or has the
        // wrong length, ok is already false and nothing is indexed.
        for (size_t i = 0; ok && i < n; ++i) ok = v[i].is_number();
        if (!ok) {
            complain(std::string("field ") + key + " needs " + std::to_string(n) + " numbers");
            return std::nullopt;
        }
        std::vector<float> out;
        for (auto& x : v) out.push_back(x.get<float>());
        return out;
    }
    std::optional<std::vector<float>> numbers(const char* key, size_t n, float lo, float hi) const {
        // Shape first, range second: once this succeeds, the loop below can take the elements as
        // numbers. One element out of range rejects the whole array, so callers get all n values
        // or none.
        auto out = numbers(key, n);
        if (!out) return out;
        for (const auto& x : j_[key]) {
            if (inRange(x, lo, hi)) continue;
            complain(std::string("field ") + key + " is out of range: " + j_[key].dump());
            return std::nullopt;
        }
        return out;
    }
    // Compared as the document's own number, before any narrowing to float.
    static bool inRange(const json& v, float lo, float hi) {
        // A limit of 100000 shows why: 100000.001 would round to exactly 100000 as a float and
        // pass, while as a double it is rejected.
        const double d = v.get<double>();
        return std::isfinite(d) && d >= double(lo) && d <= double(hi);
    }
    std::optional<Color3B> color(const char* key) const {
        auto v = numbers(key, 3);
        if (!v) return std::nullopt;
        return Color3B(byte((*v)[0]), byte((*v)[1]), byte((*v)[2]));
    }
    // An image name that exists under the asset root.
    std::optional<std::string> image(const char* key) const {
        auto v = text(key);
        if (!v || v->empty()) return std::nullopt;
        if (!FileUtils::exists(*v)) {
            complain("missing image " + *v);
            return std::nullopt;
        }
        return v;
    }
    // Clamps and then drops the fraction: -5 gives 0, 127.9 gives 127 and 300 gives 255. Without
    // the clamp, converting an out-of-range float to a byte would be undefined.
    static uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f)); }

private:
    const json& j_;
    const std::string& file_;
    std::string name_;
};

// Matches the type name exactly, including case. Null tells buildWidget to complain and fall back
// to a plain widget.
WidgetPtr makeWidget(const std::string& type) {
    if (type == "Panel") return Panel::create();
    if (type == "Button") return Button::create();
    if (type == "ImageView") return ImageView::create();
    if (type == "Text") return Text::create();
    if (type == "TextBMFont") return TextBMFont::create();
    if (type == "LoadingBar") return LoadingBar::create();
    if (type == "CheckBox") return CheckBox::create();
    if (type == "Slider") return Slider::create();
    if (type == "PageView") return PageView::create();
    if (type == "ScrollView") return ScrollView::create();
    return nullptr;
}

// An absent hAlign is left without a message; any other unknown text is reported and also becomes
// left.
TextHAlignment alignment(const Fields& f) {
    auto a = f.text("hAlign");
    if (!a || *a == "left") return TextHAlignment::LEFT;
    if (*a == "center") return TextHAlignment::CENTER;
    if (*a == "right") return TextHAlignment::RIGHT;
    f.complain("hAlign " + *a + " is not left, center or right");
    return TextHAlignment::LEFT;
}

// What only one type reads, before the size so that images give a natural size.
void applyTypeFields(Widget* w, const Fields& f, const std::string& type) {
    // Tested apart from the chain below because the cast accepts classes derived from Panel too: a
    // PageView takes its background and clipping fields here as well.
    if (auto* p = dynamic_cast<Panel*>(w)) {
        if (auto o = f.number("bgOpacity")) p->setBackGroundColorOpacity(Fields::byte(*o));
        if (auto c = f.color("bgColor")) p->setBackGroundColor(*c);
        if (auto i = f.image("image")) p->setBackGroundImage(*i);
        if (auto c = f.flag("clip")) p->setClippingEnabled(*c);
    }
    if (auto* b = dynamic_cast<Button*>(w)) {
        if (auto i = f.image("normal")) b->loadTextureNormal(*i);
        if (auto i = f.image("pressed")) b->loadTexturePressed(*i);
        if (auto i = f.image("disabled")) b->loadTextureDisabled(*i);
        if (auto s = f.text("titleFont")) b->setTitleFontName(*s);
        if (auto s = f.number("titleFontSize", 0, kMaxFont)) b->setTitleFontSize(*s);
        if (auto c = f.color("titleColor")) b->setTitleColor(*c);
        if (auto s = f.text("title")) b->setTitleText(*s);
        if (auto z = f.flag("zoomOnPress")) b->setZoomOnPress(*z);
        if (auto i = f.numbers("scale9", 4, 0, kMaxCoord)) b->setCapInsets((*i)[0], (*i)[1], (*i)[2], (*i)[3]);
    } else if (auto* v = dynamic_cast<ImageView*>(w)) {
        if (auto i = f.image("image")) v->loadTexture(*i);
        if (auto i = f.numbers("scale9", 4, 0, kMaxCoord)) v->setCapInsets((*i)[0], (*i)[1], (*i)[2], (*i)[3]);
    } else if (auto* t = dynamic_cast<Text*>(w)) {
        if (auto s = f.text("font")) t->setFontName(*s);
        if (auto s = f.number("fontSize", 0, kMaxFont)) t->setFontSize(*s);
        t->setTextHorizontalAlignment(alignment(f));
        if (auto a = f.number("areaWidth", 0, kMaxCoord)) t->setAreaWidth(*a);
        // Three colour channels and then the outline size. The colour is always opaque, since
        // alpha is fixed at 255.
        if (auto o = f.numbers("outline", 4))
            t->enableOutline({Fields::byte((*o)[0]), Fields::byte((*o)[1]), Fields::byte((*o)[2]), 255},
                             int((*o)[3]));
        if (auto s = f.text("text")) t->setString(*s);
    } else if (auto* t = dynamic_cast<TextBMFont*>(w)) {
        if (auto s = f.text("fnt")) {
            if (FileUtils::exists(*s)) t->setFntFile(*s);
            else f.complain("missing font " + *s);
        }
        if (auto s = f.text("text")) t->setString(*s);
    } else if (auto* l = dynamic_cast<LoadingBar*>(w)) {
        if (auto i = f.image("image")) l->loadTexture(*i);
        // The wide range only keeps out absurd numbers; setPercent does the real limiting, so 150
        // ends up as 100.
        if (auto p = f.number("percent", -kMaxInt, kMaxInt)) l->setPercent(*p);
        if (auto d = f.text("direction")) {
            // Left needs no call because a new bar already starts with that direction.
            if (*d == "right") l->setDirection(LoadingBar::Direction::RIGHT);
            else if (*d != "left") f.complain("direction " + *d + " is not left or right");
        }
    } else if (auto* c = dynamic_cast<CheckBox*>(w)) {
        // Both names are passed in one call, so an absent or missing image arrives as an empty
        // name instead of leaving the call out.
        c->loadTextures(f.image("normal").value_or(""), f.image("selected").value_or(""));
        if (auto on = f.flag("checked")) c->setSelected(*on);
    } else if (auto* s = dynamic_cast<Slider*>(w)) {
        if (auto i = f.image("bar")) s->loadBarTexture(*i);
        if (auto i = f.image("progress")) s->loadProgressBarTexture(*i);
        if (auto i = f.image("ball")) s->loadSlidBallTexture(*i);
        // The cast drops the fraction, so 49.9 sets 49.
        if (auto p = f.number("percent", -kMaxInt, kMaxInt)) s->setPercent(int(*p));
    }
    (void)type;
}

// Applies the fields in a fixed order: type-specific ones, size, scrolling, placement and
// appearance, then children. Returns null only when j is not an object; other trouble costs a
// field, not the widget. designSize is passed down unchanged but used only for the root.
WidgetPtr buildWidget(const json& j, const std::string& file, bool isRoot, Size designSize) {
    if (!j.is_object()) {
        Console::print("layout " + file + ": a widget is not an object");
        return nullptr;
    }
    Fields f(j, file);
    std::string type = f.text("type").value_or("");
    WidgetPtr w = makeWidget(type);
    if (!w) {
        f.complain(type.empty() ? std::string("no type") : "unknown type " + type);
        w = Widget::create();
    }
    w->setName(f.name());
    if (auto t = f.number("tag", -kMaxInt, kMaxInt)) w->setTag(int(*t));
    applyTypeFields(w.get(), f, type);

    // Comes after the type fields so that an explicit size wins over the size an image gave. A
    // root panel without a usable size fills the design size instead.
    if (auto s = f.numbers("size", 2, 0, kMaxCoord)) w->setContentSize({(*s)[0], (*s)[1]});
    else if (isRoot && dynamic_cast<Panel*>(w.get())) w->setContentSize(designSize);
    if (auto* sv = dynamic_cast<ScrollView*>(w.get())) {
        if (auto d = f.text("direction")) {
            if (*d == "horizontal") sv->setDirection(ScrollView::Direction::HORIZONTAL);
            else if (*d == "vertical") sv->setDirection(ScrollView::Direction::VERTICAL);
            else f.complain("direction " + *d + " is not horizontal or vertical");
        }
        if (auto s = f.numbers("innerSize", 2, 0, kMaxCoord)) {
            // A PageView works out its inner size from its page size and page count, so a value
            // from the file would be overwritten at the next layout.
            if (!dynamic_cast<PageView*>(sv)) sv->setInnerContainerSize({(*s)[0], (*s)[1]});
        }
    }
    if (auto a = f.numbers("anchor", 2, -kMaxAnchor, kMaxAnchor)) w->setAnchorPoint({(*a)[0], (*a)[1]});
    // Both coordinates are set even when absent or rejected; each then counts as 0 by itself.
    w->setPosition(f.number("x", -kMaxCoord, kMaxCoord).value_or(0), f.number("y", -kMaxCoord, kMaxCoord).value_or(0));
    if (auto s = f.numbers("scale", 2, -kMaxScale, kMaxScale)) w->setScale((*s)[0], (*s)[1]);
    if (auto r = f.number("rotation", -kMaxRotation, kMaxRotation)) w->setRotation(*r);
    if (auto v = f.flag("visible")) w->setVisible(*v);
    // Read without a range because byte clamps it: 300 means fully opaque rather than a complaint.
    if (auto o = f.number("opacity")) w->setOpacity(Fields::byte(*o));
    if (auto c = f.color("color")) w->setColor(*c);
    if (auto z = f.number("z", -kMaxInt, kMaxInt)) w->setLocalZOrder(int(*z));
    if (auto t = f.flag("touchEnabled")) w->setTouchEnabled(*t);
    if (auto e = f.flag("enabled")) w->setEnabled(*e);

    // Children come last, when the size and direction their container may lay them out by are
    // already set.
    if (f.has("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) {
            f.complain("children is not a list");
        } else {
            for (const auto& k : kids) {
                // The child has read its own z by the time it returns, and that value is passed on
                // as its order. An entry that is not an object gives null and is skipped, while
                // its siblings are still built.
                auto child = buildWidget(k, file, false, designSize);
                if (child) w->addContentChild(child, child->getLocalZOrder());
            }
        }
    }
    return w;
}

} // namespace

WidgetPtr LayoutReader::load(const std::string& file) {
    auto parsed = parsedFile(file);
    return parsed ? build(parsed->doc, file) : nullptr;
}

Action* LayoutReader::playAnimation(Node* root, const std::string& file, const std::string& name) {
    if (!root) return nullptr;
    auto parsed = parsedFile(file);
    if (!parsed) return nullptr;
    for (const auto& a : parsed->animations) {
        if (a->name() != name) continue;
        // Runs only once the name has been found, so asking for an unknown animation leaves the
        // current one playing. With duplicate names the first in the file is played.
        stopAnimations(root);
        return root->runAction(LayoutAnimationAction::create(a, file));
    }
    Console::print("layout " + file + ": no animation named " + name);
    return nullptr;
}

// Works by the tag that LayoutAnimationAction::create puts on its actions, so actions under other
// tags go on running. A null root is ignored.
void LayoutReader::stopAnimations(Node* root) {
    if (root) root->stopAllActionsByTag(LayoutAnimationAction::kTag);
}

// A file that cannot be read or parsed gives an empty list, after parsedFile has printed why.
std::vector<std::string> LayoutReader::animationNames(const std::string& file) {
    std::vector<std::string> names;
    if (auto parsed = parsedFile(file))
        for (const auto& a : parsed->animations) names.push_back(a->name());
    return names;
}

// Needs an object under "root". designSize is optional, and a bad one is reported without stopping
// the build.
WidgetPtr LayoutReader::build(const json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        Console::print("layout " + file + ": no root widget");
        return nullptr;
    }
    // Stays in force unless both numbers are valid: [750, 1334] replaces it, while [0, 1334]
    // prints a line and keeps 640 x 1136, since each side must be at least 1.
    Size design{640, 1136};
    if (doc.contains("designSize")) {
        const json& d = doc["designSize"];
        if (!(d.is_array() && d.size() == 2 && d[0].is_number() && d[1].is_number()))
            Console::print("layout " + file + ": designSize needs 2 numbers");
        else if (!Fields::inRange(d[0], 1, kMaxCoord) || !Fields::inRange(d[1], 1, kMaxCoord))
            Console::print("layout " + file + ": designSize is out of range: " + d.dump());
        else
            design = {d[0].get<float>(), d[1].get<float>()};
    }
    return buildWidget(doc["root"], file, true, design);
}

// Trees already built and animations already running are unaffected, as they hold no reference
// into the map. The next request for a file reads it again.
void LayoutReader::clearCache() { cache().clear(); }

Widget* LayoutReader::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // A node that is not a widget cannot match, but the search still goes on into its children.
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getName() == name) return w;
    for (const auto& c : root->getChildren())
        if (auto* found = seekWidgetByName(c.get(), name)) return found;
    return nullptr;
}

Widget* LayoutReader::seekWidgetByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getTag() == tag) return w;
    for (const auto& c : root->getChildren())
        if (auto* found = seekWidgetByTag(c.get(), tag)) return found;
    return nullptr;
}

// The tree is searched by seekWidgetByName, so a null root also ends in the printed line and a
// null result.
Widget* LayoutReader::find(Node* root, const std::string& name, const std::string& fileForMessage) {
    Widget* w = seekWidgetByName(root, name);
    if (!w) Console::print("layout " + fileForMessage + ": no widget named " + name);
    return w;
}

} // namespace eng::ui
