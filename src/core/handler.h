#pragma once
// handler(o, m) binds a method to its object: the callback calls m with o
// first, then its own arguments, and returns what m returns. m may be a
// member function pointer (o a pointer or reference-like object) or any
// callable taking o first.
#include <functional>
#include <utility>

template <class Object, class Method>
auto handler(Object object, Method method) {
    return [object, method](auto&&... args) -> decltype(auto) {
        return std::invoke(method, object, std::forward<decltype(args)>(args)...);
    };
}
