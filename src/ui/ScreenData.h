#pragma once
// The value handed to a screen by setshow_window: none, a whole number, a
// real number, a text, a callback, or a list of such values. Most screens take
// a positional list, e.g. the gift data {5, {grant, 1, price}}.
//
// - Reads never throw: a wrong kind or an absent position yields the default.
// - at(i) counts from 1, like the game's own lists; at(0) and positions past
//   the end are absent (a ScreenData of kind None).
// - Braces make a list: ScreenData{5} is the list {5}; ScreenData(5) is 5.
//   A list whose only element is itself a ScreenData is made with listOf:
//   compilers disagree whether ScreenData{ScreenData{50, 60}} is that list
//   or a copy of {50, 60}.
// - Numbers read across kinds: asInt() of a double truncates, asDouble() of
//   an int widens.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class ScreenData {
public:
    using Callback = std::function<void()>;
    using List = std::vector<ScreenData>;

    enum class Kind { None, Int, Double, Text, Callback, List };

    ScreenData() = default;
    ScreenData(int v) : value_(v) {}
    ScreenData(long v) : value_(static_cast<int>(v)) {}
    ScreenData(double v) : value_(v) {}
    ScreenData(bool v) : value_(v ? 1 : 0) {}
    ScreenData(const char* v) : value_(std::string(v)) {}
    ScreenData(std::string v) : value_(std::move(v)) {}
    ScreenData(Callback v) : value_(std::move(v)) {}
    ScreenData(List v) : value_(std::make_shared<List>(std::move(v))) {}
    ScreenData(std::initializer_list<ScreenData> items) : value_(std::make_shared<List>(items)) {}

    // Any other callable with no arguments is a callback.
    template <class F,
              class = std::enable_if_t<std::is_invocable_r_v<void, F&> &&
                                       !std::is_convertible_v<F, std::string> &&
                                       !std::is_same_v<std::decay_t<F>, ScreenData> &&
                                       !std::is_same_v<std::decay_t<F>, Callback>>>
    ScreenData(F f) : value_(Callback(std::move(f))) {}

    static ScreenData list(List items) { return ScreenData(std::move(items)); }
    // The list of the given values, in order, each taken as it is.
    template <class... T>
    static ScreenData listOf(T&&... items) {
        return ScreenData(List{ScreenData(std::forward<T>(items))...});
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isText() const { return kind() == Kind::Text; }
    bool isCallback() const { return kind() == Kind::Callback; }
    bool isList() const { return kind() == Kind::List; }
    explicit operator bool() const { return !isNone(); }

    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    std::string asText(const std::string& fallback = {}) const;
    // An empty function when this is no callback.
    Callback asCallback() const;
    // Runs the callback, if this is one; returns whether it ran.
    bool call() const;

    // Number of list elements; 0 for anything but a list.
    std::size_t size() const;
    // The 1-based element, or an absent value.
    const ScreenData& at(std::size_t i) const;
    // Shorthands for at(i).asInt() and so on.
    int intAt(std::size_t i, int fallback = 0) const { return at(i).asInt(fallback); }
    double doubleAt(std::size_t i, double fallback = 0.0) const { return at(i).asDouble(fallback); }
    std::string textAt(std::size_t i, const std::string& fallback = {}) const { return at(i).asText(fallback); }
    // The elements of a list (an empty list for anything else).
    const List& items() const;

    // Appends to a list; turns an absent value into a one-element list.
    void push(ScreenData v);

private:
    // Lists are shared: copies of screen data are cheap and read-only in use.
    std::variant<std::monostate, int, double, std::string, Callback, std::shared_ptr<List>> value_;
};
