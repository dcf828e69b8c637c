#include "core/ResourceThreadHelper.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

#include <SDL.h>

ResourceThreadHelper::ResourceThreadHelper() : worker_([this] { run(); }) {}

ResourceThreadHelper::~ResourceThreadHelper() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // The worker has been joined, so no lock is needed; surfaces nobody collected are freed here.
    for (auto* q : {&todo_, &done_})
        for (Job& j : *q)
            if (j.surface) SDL_FreeSurface(j.surface);
}

void ResourceThreadHelper::addLoadingQueue(int kind, const std::string& type, const std::string& path) {
    Job job{{kind, type, path, nullptr}, {}, {}, nullptr};
    // Resolved here: the asset root belongs to the main thread. An unsafe name
    // prints its own line.
    if (type == TEXTURE_TYPE) {
        // Without a full path the job is still queued, so its answer keeps its place in the order.
        if (auto full = eng::FileUtils::fullPath(path)) job.fullPath = *full;
    }
    {
        std::lock_guard lock(mutex_);
        todo_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ResourceThreadHelper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
        // Tested before taking a job, so waiting requests are abandoned on stop.
        if (stop_) break;
        Job job = std::move(todo_.front());
        todo_.pop_front();
        decoding_ = true;
        auto hook = hook_;
        // Decoding runs unlocked, so the main thread can add and collect meanwhile; the hook was
        // copied so that it can be replaced during the call.
        lock.unlock();
        if (!job.fullPath.empty()) {
            if (hook) hook(job.result.path);
            job.surface = eng::TextureCache::decodeImage(job.fullPath, job.error);
        }
        lock.lock();
        // Changes under the same lock as the push, so pending() never counts the job twice or
        // misses it.
        decoding_ = false;
        done_.push_back(std::move(job));
        finished_.notify_all();
    }
    lock.unlock();
    // SDL keeps an error buffer for each thread that set an error; it frees
    // only those of threads it started itself.
    SDL_TLSCleanup();
}

std::optional<LoadedResource> ResourceThreadHelper::getLoadedQueue() {
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (done_.empty()) return std::nullopt;
        job = std::move(done_.front());
        done_.pop_front();
    }
    LoadedResource r = std::move(job.result);
    if (r.type != TEXTURE_TYPE) {
        eng::Console::print("ResourceThreadHelper: no loader for type " + r.type + " (" + r.path + ")");
    } else if (!job.fullPath.empty()) {
        // The cache prints its own line for a missing or broken image.
        r.resource = eng::Director::getInstance().getTextureCache().addDecodedImage(r.path, job.surface,
                                                                                   job.fullPath, job.error);
    }
    return r;
}

size_t ResourceThreadHelper::pending() const {
    std::lock_guard lock(mutex_);
    return todo_.size() + (decoding_ ? 1 : 0) + done_.size();
}

bool ResourceThreadHelper::waitAllFinished(std::chrono::milliseconds cap) {
    std::unique_lock lock(mutex_);
    // Finished loads may still sit in done_: true means ready to collect, not collected.
    return finished_.wait_for(lock, cap, [this] { return todo_.empty() && !decoding_; });
}

void ResourceThreadHelper::setDecodeHook(std::function<void(const std::string& path)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}
