#pragma once
// The loading queue behind the resource loader. Requests are loaded one per
// frame, on the main thread, by a frame hook of the director, and wait in a
// finished list until the owner takes them out one at a time.
//
// - Only the texture type loads (through the director's texture cache); a
//   request of another type, or of an image that is missing or broken,
//   finishes with no resource and a console line, so every request is
//   answered exactly once.
// - Results come out in the order the requests went in.
#include "engine/Texture.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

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
    // The oldest finished load, taken off the queue; nullopt when none waits.
    std::optional<LoadedResource> getLoadedQueue();

    size_t pending() const { return queues_->pending.size(); }
    size_t finished() const { return queues_->finished.size(); }

private:
    struct Queues {
        std::deque<LoadedResource> pending;
        std::deque<LoadedResource> finished;
    };
    static void loadNext(Queues& q);

    int hook_ = 0;
    // Held weakly by the frame hook: a frame may still run the hook after the
    // helper is gone.
    std::shared_ptr<Queues> queues_;
};
