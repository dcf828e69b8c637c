#pragma once
// bind(fn, a, b) fixes the first arguments of fn: the result, called with
// (c, d), calls fn(a, b, c, d) and returns what fn returns. The bound values
// are copied into the result; fn may be any callable, a member function
// pointer with its object bound first included.
//
// - An absent value ends its list: in the bound arguments it and every bound
//   argument after it are dropped, and so are it and every later argument of
//   a call. bind(f, 1, std::nullopt, 3) called with 4 calls f(1, 4); called
//   with (4, std::nullopt, 5) it calls f(1, 4) too.
// - Absent is std::nullopt, or a std::optional that is empty when the call
//   is made; a std::optional that holds a value passes that value on. So the
//   number of arguments fn gets may be known only at run time: every count
//   the optionals could leave is compiled, a call whose counts fn does not
//   take throws std::invalid_argument, and only arguments that no count could
//   make fn take are refused by the compiler. With several counts possible
//   the result is the common type of what fn returns for each.
//
// bind is an object rather than a function template so that a call with
// arguments from std never also finds std::bind and turns ambiguous. It lives
// in a namespace so that its symbol is not the C library's bind (sockets),
// and it cannot share a file with the sockets header.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace partial {

template <class T>
struct isOptional : std::false_type {};
template <class T>
struct isOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr bool kAbsent = std::is_same_v<std::remove_cvref_t<T>, std::nullopt_t>;
template <class T>
constexpr bool kMaybeAbsent = isOptional<std::remove_cvref_t<T>>::value;

// possible[k]: the list may come out k long. An optional may cut it where
// it stands; std::nullopt always does.
template <class... Ts>
constexpr std::array<bool, sizeof...(Ts) + 1> possibleLengths() {
    constexpr bool absent[] = {kAbsent<Ts>..., false};
    constexpr bool maybe[] = {kMaybeAbsent<Ts>..., false};
    std::array<bool, sizeof...(Ts) + 1> possible{};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
        if (absent[i]) {
            possible[i] = true;
            return possible;
        }
        if (maybe[i]) possible[i] = true;
    }
    possible[sizeof...(Ts)] = true;
    return possible;
}

// How long the list is at run time: up to its first absent value.
template <class Tuple>
std::size_t lengthOf(const Tuple& values) {
    return std::apply(
        [](const auto&... v) {
            std::size_t n = 0;
            bool cut = false;
            [[maybe_unused]] auto look = [&](const auto& x) {
                using T = std::remove_cvref_t<decltype(x)>;
                if constexpr (kAbsent<T>)
                    cut = true;
                else if constexpr (kMaybeAbsent<T>)
                    cut = cut || !x.has_value();
                if (!cut) ++n;
            };
            (look(v), ...);
            return n;
        },
        values);
}

// A value as the target gets it: an optional gives what it holds (only
// optionals that hold a value come this far).
template <class T>
decltype(auto) unwrap(T&& v) {
    if constexpr (kMaybeAbsent<T>)
        return *std::forward<T>(v);
    else
        return std::forward<T>(v);
}

template <class F, class... Bound>
class Bound_ {
public:
    template <class G, class... B>
    explicit Bound_(G&& fn, B&&... bound) : fn_(std::forward<G>(fn)), bound_(std::forward<B>(bound)...) {}

    template <class... Args>
    decltype(auto) operator()(Args&&... args) {
        return call<F&, std::tuple<Bound...>&>(fn_, bound_, std::forward_as_tuple(std::forward<Args>(args)...));
    }
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return call<const F&, const std::tuple<Bound...>&>(fn_, bound_,
                                                           std::forward_as_tuple(std::forward<Args>(args)...));
    }

private:
    // Calls of kb bound and ka given arguments, numbered kb * (given + 1) + ka.
    template <class Fn, class BT, class AT, std::size_t I>
    struct Combo {
        static constexpr std::size_t kGiven = std::tuple_size_v<std::remove_reference_t<AT>>;
        static constexpr std::size_t kb = I / (kGiven + 1);
        static constexpr std::size_t ka = I % (kGiven + 1);

        template <std::size_t... B, std::size_t... A>
        static auto probe(std::index_sequence<B...>, std::index_sequence<A...>)
            -> std::is_invocable<Fn, decltype(unwrap(std::get<B>(std::declval<BT>())))...,
                                 decltype(unwrap(std::get<A>(std::declval<AT>())))...>;
        template <std::size_t... B, std::size_t... A>
        static auto result(std::index_sequence<B...>, std::index_sequence<A...>)
            -> std::invoke_result_t<Fn, decltype(unwrap(std::get<B>(std::declval<BT>())))...,
                                    decltype(unwrap(std::get<A>(std::declval<AT>())))...>;
    };

    template <class AT>
    static constexpr auto givenLengths() {
        return []<class... A>(std::type_identity<std::tuple<A...>>) { return possibleLengths<A...>(); }(
            std::type_identity<std::remove_cvref_t<AT>>{});
    }

    template <class Fn, class BT, class AT, std::size_t I>
    static constexpr bool viable() {
        using C = Combo<Fn, BT, AT, I>;
        if constexpr (!possibleLengths<Bound...>()[C::kb] || !givenLengths<AT>()[C::ka])
            return false;
        else
            return decltype(C::probe(std::make_index_sequence<C::kb>{}, std::make_index_sequence<C::ka>{}))::value;
    }

    template <class Fn, class BT, class AT, std::size_t I, bool = viable<Fn, BT, AT, I>()>
    struct ResultOf {
        using type = std::tuple<>;
    };
    template <class Fn, class BT, class AT, std::size_t I>
    struct ResultOf<Fn, BT, AT, I, true> {
        using C = Combo<Fn, BT, AT, I>;
        using type = std::tuple<decltype(C::result(std::make_index_sequence<C::kb>{},
                                                   std::make_index_sequence<C::ka>{}))>;
    };

    template <class Tuple>
    struct CommonOf;
    template <class... R>
    struct CommonOf<std::tuple<R...>> {
        static_assert(sizeof...(R) > 0, "bind: no count of these arguments can call the function");
        using type = std::common_type_t<R...>;
    };

    template <class Fn, class BT, class AT, std::size_t... I>
    static auto resultType(std::index_sequence<I...>)
        -> CommonOf<decltype(std::tuple_cat(std::declval<typename ResultOf<Fn, BT, AT, I>::type>()...))>;

    template <class Fn, class BT, class AT>
    static decltype(auto) call(Fn fn, BT bound, AT&& given) {
        constexpr std::size_t kCombos = (sizeof...(Bound) + 1) * (std::tuple_size_v<AT> + 1);
        using R = typename decltype(resultType<Fn, BT, AT&&>(std::make_index_sequence<kCombos>{}))::type;
        const std::size_t kb = lengthOf(bound);
        const std::size_t ka = lengthOf(given);
        const std::size_t chosen = kb * (std::tuple_size_v<AT> + 1) + ka;
        return [&]<std::size_t... I>(std::index_sequence<I...>) -> R {
            if constexpr (std::is_void_v<R>) {
                const bool called = (tryCallVoid<Fn, BT, AT&&, I>(chosen, fn, bound, std::move(given)) || ...);
                if (!called) refuse(kb, ka);
            } else {
                std::optional<R> out;
                (void)((chosen == I && (tryCallInto<Fn, BT, AT&&, I>(out, fn, bound, std::move(given)), true)) || ...);
                if (!out) refuse(kb, ka);
                return std::move(*out);
            }
        }(std::make_index_sequence<kCombos>{});
    }

    [[noreturn]] static void refuse(std::size_t kb, std::size_t ka) {
        throw std::invalid_argument("bind: the function takes no call of " + std::to_string(kb) + " bound and " +
                                    std::to_string(ka) + " given arguments");
    }

    // Void results: true when combo I was the one chosen and fn took it.
    template <class Fn, class BT, class AT, std::size_t I>
    static bool tryCallVoid(std::size_t chosen, Fn fn, BT bound, AT given) {
        if (chosen != I) return false;
        if constexpr (viable<Fn, BT, AT, I>()) {
            using C = Combo<Fn, BT, AT, I>;
            invoke(fn, bound, std::forward<AT>(given), std::make_index_sequence<C::kb>{},
                   std::make_index_sequence<C::ka>{});
            return true;
        } else {
            return false;
        }
    }
    // Other results: into out, when fn takes combo I.
    template <class Fn, class BT, class AT, std::size_t I, class R>
    static void tryCallInto(std::optional<R>& out, Fn fn, BT bound, AT given) {
        if constexpr (viable<Fn, BT, AT, I>()) {
            using C = Combo<Fn, BT, AT, I>;
            out.emplace(invoke(fn, bound, std::forward<AT>(given), std::make_index_sequence<C::kb>{},
                               std::make_index_sequence<C::ka>{}));
        }
    }

    template <class Fn, class BT, class AT, std::size_t... B, std::size_t... A>
    static decltype(auto) invoke(Fn fn, [[maybe_unused]] BT bound, AT&& given, std::index_sequence<B...>, std::index_sequence<A...>) {
        return std::invoke(fn, unwrap(std::get<B>(bound))..., unwrap(std::get<A>(std::forward<AT>(given)))...);
    }

    F fn_;
    std::tuple<Bound...> bound_;
};

inline constexpr auto bind = [](auto&& fn, auto&&... bound) {
    return Bound_<std::decay_t<decltype(fn)>, std::decay_t<decltype(bound)>...>(
        std::forward<decltype(fn)>(fn), std::forward<decltype(bound)>(bound)...);
};

} // namespace partial

using partial::bind;
