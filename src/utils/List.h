#pragma once
// A double-ended queue of values with the game's names: std::deque with ends
// that can be read and taken without first testing for emptiness. Reading or
// taking from an empty queue gives nullopt and leaves it as it was.
#include <deque>
#include <optional>
#include <utility>

namespace List {

template <class T>
using Queue = std::deque<T>;

template <class T>
bool isEmpty(const Queue<T>& q) {
    return q.empty();
}

template <class T, class V>
void pushFront(Queue<T>& q, V&& value) {
    q.push_front(std::forward<V>(value));
}

template <class T, class V>
void pushBack(Queue<T>& q, V&& value) {
    q.push_back(std::forward<V>(value));
}

template <class T>
std::optional<T> front(const Queue<T>& q) {
    if (q.empty()) return std::nullopt;
    return q.front();
}

template <class T>
std::optional<T> back(const Queue<T>& q) {
    if (q.empty()) return std::nullopt;
    return q.back();
}

template <class T>
std::optional<T> popFront(Queue<T>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<T> v(std::move(q.front()));
    q.pop_front();
    return v;
}

template <class T>
std::optional<T> popBack(Queue<T>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<T> v(std::move(q.back()));
    q.pop_back();
    return v;
}

} // namespace List
