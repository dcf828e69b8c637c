#pragma once
// bind(fn, a, b) fixes the first arguments of fn: the result, called with
// (c, d), calls fn(a, b, c, d) and returns what fn returns. The bound values
// are copied into the result; fn may be any callable, a member function
// pointer with its object bound first included.
//
// bind is an object rather than a function template so that a call with
// arguments from std never also finds std::bind and turns ambiguous. It lives
// in a namespace so that its symbol is not the C library's bind (sockets),
// and it cannot share a file with the sockets header.
#include <functional>
#include <utility>

namespace partial {

inline constexpr auto bind = [](auto&& fn, auto&&... bound) {
    return std::bind_front(std::forward<decltype(fn)>(fn), std::forward<decltype(bound)>(bound)...);
};

} // namespace partial

using partial::bind;
