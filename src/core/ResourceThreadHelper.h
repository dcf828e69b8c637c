#pragma once
// The loading queue behind the resource loader. A worker thread of its own
// decodes the images in the order they were asked for; the owner takes the
// finished loads out one at a time on the main thread, which is where the
// texture is made (the renderer and the texture cache are not shared with
// other threads).
//
// - Only the texture type loads; a request of another type, or of an image
//   that is missing or broken, finishes with no resource and a console line,
//   so every request is answered exactly once.
// - Results come out in the order the requests went in.
// - Going away stops the worker after the image it is decoding, if any, and
//   drops every load not yet taken out.
#include "engine/Texture.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct LoadedResource {
    int kind = 0;
    std::string type;
    std::string path;
    eng::TexturePtr resource;  // null when the load failed
};

class ResourceThreadHelper {
public:
    static constexpr const char* TEXTURE_TYPE = "Texture2D";

    ResourceThreadHelper();
    ~ResourceThreadHelper();
    ResourceThreadHelper(const ResourceThreadHelper&) = delete;
    ResourceThreadHelper& operator=(const ResourceThreadHelper&) = delete;

    void addLoadingQueue(int kind, const std::string& type, const std::string& path);
    // The oldest request, taken off the queue, once its load has finished;
    // nullopt while it is still loading or when none waits. Never waits.
    std::optional<LoadedResource> getLoadedQueue();

    // Requests not yet taken out, loaded or not.
    size_t pending() const;
    // Waits, at most `cap`, until every request has finished loading; true
    // when they have.
    bool waitAllFinished(std::chrono::milliseconds cap);
    // Runs on the worker just before each image is decoded, with its path.
    void setDecodeHook(std::function<void(const std::string& path)> hook);

private:
    struct Job {
        LoadedResource result;
        std::string fullPath;  // empty: nothing to decode
        std::string error;
        SDL_Surface* surface = nullptr;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // work or stop, for the worker
    std::condition_variable finished_;  // a load finished, for waiters
    std::deque<Job> todo_;
    std::deque<Job> done_;
    bool decoding_ = false;
    bool stop_ = false;
    std::function<void(const std::string&)> hook_;
    // Last: starts once everything it uses is built.
    std::thread worker_;
};
