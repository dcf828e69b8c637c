#pragma once
// bind(fn, a, b) fixes the first arguments of fn: the result, called with
// (c, d), calls fn(a, b, c, d) and returns what fn returns. The bound values
// are copied into the result; fn may be any callable, a member function
// pointer with its object bound first included.
//
// - An absent value (std::nullopt) ends its list: in the bound arguments it
//   and every bound argument after it are dropped, and so are it and every
//   later argument of a call. bind(f, 1, std::nullopt, 3) called with 4 calls
//   f(1, 4); called with (4, std::nullopt, 5) it calls f(1, 4) too.
// - The cut is made when the code is compiled, from the arguments' types, as
//   the number of arguments a C++ function takes is fixed then. A
//   std::optional that happens to be empty at run time is a value like any
//   other and is passed on as it is.
//
// bind is an object rather than a function template so that a call with
// arguments from std never also finds std::bind and turns ambiguous. It lives
// in a namespace so that its symbol is not the C library's bind (sockets),
// and it cannot share a file with the sockets header.
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace partial {

// How many of the arguments come before the first absent one.
template <class... Ts>
constexpr std::size_t untilAbsent() {
    constexpr bool absent[] = {std::is_same_v<std::remove_cvref_t<Ts>, std::nullopt_t>..., false};
    std::size_t i = 0;
    while (i < sizeof...(Ts) && !absent[i]) ++i;
    return i;
}

template <class F, class... Bound>
class Bound_ {
public:
    template <class G, class... B>
    explicit Bound_(G&& fn, B&&... bound) : fn_(std::forward<G>(fn)), bound_(std::forward<B>(bound)...) {}

    template <class... Args>
    decltype(auto) operator()(Args&&... args) {
        return call(fn_, bound_, std::forward<Args>(args)...);
    }
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return call(fn_, bound_, std::forward<Args>(args)...);
    }

private:
    template <class Fn, class Tuple, class... Args>
    static decltype(auto) call(Fn& fn, Tuple& bound, Args&&... args) {
        constexpr std::size_t kept = untilAbsent<Args...>();
        auto given = std::forward_as_tuple(std::forward<Args>(args)...);
        return [&]<std::size_t... B, std::size_t... A>(std::index_sequence<B...>,
                                                        std::index_sequence<A...>) -> decltype(auto) {
            return std::invoke(fn, std::get<B>(bound)..., std::get<A>(std::move(given))...);
        }(std::index_sequence_for<Bound...>{}, std::make_index_sequence<kept>{});
    }

    F fn_;
    std::tuple<Bound...> bound_;
};

// The first N of the values, decayed, as the types of a Bound_.
template <class F, class Tuple, std::size_t... I>
auto makeBound(F&& fn, Tuple&& values, std::index_sequence<I...>) {
    return Bound_<std::decay_t<F>, std::decay_t<std::tuple_element_t<I, std::remove_reference_t<Tuple>>>...>(
        std::forward<F>(fn), std::get<I>(std::forward<Tuple>(values))...);
}

inline constexpr auto bind = [](auto&& fn, auto&&... bound) {
    constexpr std::size_t kept = untilAbsent<decltype(bound)...>();
    return makeBound(std::forward<decltype(fn)>(fn),
                     std::forward_as_tuple(std::forward<decltype(bound)>(bound)...),
                     std::make_index_sequence<kept>{});
};

} // namespace partial

using partial::bind;
