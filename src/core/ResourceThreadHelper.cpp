#include "core/ResourceThreadHelper.h"

#include "engine/Console.h"
#include "engine/Director.h"

ResourceThreadHelper::ResourceThreadHelper() : queues_(std::make_shared<Queues>()) {
    hook_ = eng::Director::getInstance().addFrameHook([weak = std::weak_ptr<Queues>(queues_)] {
        if (auto q = weak.lock()) loadNext(*q);
    });
}

ResourceThreadHelper::~ResourceThreadHelper() { eng::Director::getInstance().removeFrameHook(hook_); }

void ResourceThreadHelper::addLoadingQueue(int kind, const std::string& type, const std::string& path) {
    queues_->pending.push_back({kind, type, path, nullptr});
}

void ResourceThreadHelper::loadNext(Queues& q) {
    if (q.pending.empty()) return;
    LoadedResource r = std::move(q.pending.front());
    q.pending.pop_front();
    if (r.type == TEXTURE_TYPE) {
        // The cache prints its own line for a missing or broken image.
        r.resource = eng::Director::getInstance().getTextureCache().addImage(r.path);
    } else {
        eng::Console::print("ResourceThreadHelper: no loader for type " + r.type + " (" + r.path + ")");
    }
    q.finished.push_back(std::move(r));
}

std::optional<LoadedResource> ResourceThreadHelper::getLoadedQueue() {
    auto& finished = queues_->finished;
    if (finished.empty()) return std::nullopt;
    LoadedResource r = std::move(finished.front());
    finished.pop_front();
    return r;
}
