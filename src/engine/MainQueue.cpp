/*
 * Keeps posted functions in one shared vector, which drain() takes whole before running.
 */
#include "engine/MainQueue.h"

#include "engine/Console.h"

#include <vector>

namespace eng {

namespace {
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

void MainQueue::post(std::function<void()> fn) {
    if (fn) queue().push_back(std::move(fn));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    // A function that posts would otherwise grow the vector being walked and invalidate the loop's
    // iterators.
    batch.swap(queue());
    for (auto& fn : batch) Console::guarded("main queue", fn);
}

size_t MainQueue::size() { return queue().size(); }

void MainQueue::clear() { queue().clear(); }

} // namespace eng
