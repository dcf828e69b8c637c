/*
 * Sends load requests to a worker-backed queue and routes the finished ones to callbacks. load()
 * only queues; updateTick() takes out one result and onLoad() picks its callback, by type and path
 * for default loads and by kind for the rest. The image batch and the test loads are built on
 * these two routes: they keep a set of awaited paths and finish when it is empty. That state has
 * no lock, as it is touched on the main thread only.
 */
#include "core/ResourceLoader.h"

#include "engine/Console.h"

namespace {

// Torn down at exit, which stops and joins its queue's worker.
ResourceLoader& theLoader() {
    static ResourceLoader loader;
    return loader;
}

void printResult(const char* what, const LoadedResource& r) {
    eng::Console::printf("%s: kind %d %s %s -> %s", what, r.kind, r.type.c_str(), r.path.c_str(),
                         r.resource ? "loaded" : "failed");
}

const char* kTestImage = "images/begin.png";
const char* kTestMaps[] = {"map1.jpg", "map2.jpg", "map3.jpg"};

} // namespace

// Building the loader starts no thread; the worker comes with init() or the first load().
ResourceLoader& g_resource_mgr = theLoader();

// The new queue is built before the old one is destroyed, and that destruction joins the old
// worker, so the call can last as long as the image being decoded.
void ResourceLoader::init() { threadHelper = std::make_unique<ResourceThreadHelper>(); }

void ResourceLoader::load(int kind, const std::string& type, const std::string& path) {
    eng::Console::printf("load res: kind %d %s %s", kind, type.c_str(), path.c_str());
    // A request before init still gets a queue rather than being lost.
    if (!threadHelper) init();
    threadHelper->addLoadingQueue(kind, type, path);
}

void ResourceLoader::updateTick() {
    if (!threadHelper) return;
    // The result is already off the queue and held here, so a callback is free to request more
    // loads.
    if (auto r = threadHelper->getLoadedQueue()) onLoad(r->kind, r->type, r->path, r->resource);
}

void ResourceLoader::onLoad(int kind, const std::string& type, const std::string& path,
                            const eng::TexturePtr& resource) {
    if (kind == KIND_DEFAULT) {
        auto& byPath = defaultRes_[type];
        if (byPath.count(path)) eng::Console::print("Warning Same Default load Res");
        // Stored before the callback is looked up, so the callback can already fetch it with
        // getDefaultRes(). A failed load is stored as well, as null.
        byPath[path] = resource;
        auto t = defaultCb_.find(type);
        if (t == defaultCb_.end()) return;
        auto c = t->second.find(path);
        if (c == t->second.end() || !c->second) return;
        // A copy: the callback may register another for the same path.
        Callback cb = c->second;
        cb(kind, type, path, resource);
        return;
    }
    auto c = kindCb_.find(kind);
    if (c == kindCb_.end() || !c->second) return;
    // Copied for the same reason as above: setCbFun() called from inside the callback would
    // otherwise destroy the function while it runs.
    Callback cb = c->second;
    cb(kind, type, path, resource);
}

void ResourceLoader::loadDefault(const std::string& type, const std::string& path, Callback cb) {
    // Requesting before registering loses nothing, since a result is delivered only by a later
    // updateTick().
    load(KIND_DEFAULT, type, path);
    auto& byPath = defaultCb_[type];
    if (byPath.count(path)) eng::Console::print("Warning Had Default load Res Cb");
    if (!cb) eng::Console::print("Warning Default load Res Cb is empty: " + path);
    // One callback is held for each type and path, and it stays after it has run. Two requests for
    // "a.png" made before any result arrives give two results, and both go to the second callback.
    byPath[path] = std::move(cb);
}

std::optional<eng::TexturePtr> ResourceLoader::getDefaultRes(const std::string& type,
                                                             const std::string& path) const {
    // Uses find rather than [], so asking creates no entry. The outer optional tells whether a
    // result has come; a null pointer inside it means that the load failed.
    auto t = defaultRes_.find(type);
    if (t == defaultRes_.end()) return std::nullopt;
    auto r = t->second.find(path);
    if (r == t->second.end()) return std::nullopt;
    return r->second;
}

void ResourceLoader::loadImage(const std::string& path, Callback cb) {
    loadDefault(ResourceThreadHelper::TEXTURE_TYPE, path, std::move(cb));
}

std::optional<eng::TexturePtr> ResourceLoader::getImage(const std::string& path) const {
    return getDefaultRes(ResourceThreadHelper::TEXTURE_TYPE, path);
}

void ResourceLoader::setCbFun(int kind, Callback cb) {
    if (kindCb_.count(kind)) eng::Console::print("Warning Had CbFun");
    if (!cb) eng::Console::printf("Warning CbFun is empty: kind %d", kind);
    // Replaces the kind's earlier callback, even for requests already queued, because the callback
    // is looked up on delivery.
    kindCb_[kind] = std::move(cb);
}

void ResourceLoader::loadCb(int kind, const std::string& type, const std::string& path, Callback cb) {
    load(kind, type, path);
    setCbFun(kind, std::move(cb));
}

bool ResourceLoader::loadImageList(const std::vector<std::string>& paths, ListCallback cb) {
    if (inLoadingImageList) return false;
    inLoadingImageList = true;
    // The set removes duplicates: "a", "b", "a" makes two requests. Waiting for three would never
    // end, as each path is erased once.
    _imageList = std::set<std::string>(paths.begin(), paths.end());
    _imageList_res.clear();
    _imageList_cb = std::move(cb);
    if (_imageList.empty()) {
        // Cleared before the callback runs, so that it can start the next batch itself.
        inLoadingImageList = false;
        if (_imageList_cb) _imageList_cb(_imageList_res);
        return true;
    }
    // The loop walks a copy, because the callbacks erase from _imageList.
    const std::set<std::string> wanted = _imageList;
    for (const auto& path : wanted) {
        loadImage(path, [this](int kind, const std::string& type, const std::string& p,
                               const eng::TexturePtr& res) {
            // A default load of the same path after the batch is no part of it.
            if (!inLoadingImageList || !_imageList.erase(p)) return;
            // With "a" and "b" awaited, the first result leaves one path and returns; the second
            // empties the set and ends the batch. Failed loads count too, with a null resource.
            _imageList_res[p] = {kind, type, p, res};
            if (!_imageList.empty()) return;
            inLoadingImageList = false;
            // The callback and results move to locals and the members are reset first, so a batch
            // started inside done() does not overwrite what it is reading.
            auto done = std::move(_imageList_cb);
            auto results = std::move(_imageList_res);
            _imageList_cb = nullptr;
            _imageList_res.clear();
            if (done) done(results);
        });
    }
    return true;
}

void ResourceLoader::loadTest() {
    loadCb(KIND_TEST, ResourceThreadHelper::TEXTURE_TYPE, kTestImage,
           [](int kind, const std::string& type, const std::string& path, const eng::TexturePtr& res) {
               printResult("loadTest", {kind, type, path, res});
           });
}

void ResourceLoader::loadTest1() {
    if (inLoadingTest1) return;
    inLoadingTest1 = true;
    _cb_load_test1_list.clear();
    _cb_load_test1_res_list.clear();
    int kind = KIND_TEST_LIST_1;
    // Each map gets a kind of its own, map1 3 up to map3 5, because a kind holds just one
    // callback.
    for (const char* path : kTestMaps) {
        _cb_load_test1_list.insert(path);
        loadCb(kind++, ResourceThreadHelper::TEXTURE_TYPE, path,
               [this](int k, const std::string& type, const std::string& p, const eng::TexturePtr& res) {
                   // The callback stays registered for its kind, so a result that comes outside a
                   // round, or for a path already counted, is ignored here.
                   if (!inLoadingTest1 || !_cb_load_test1_list.erase(p)) return;
                   _cb_load_test1_res_list[p] = {k, type, p, res};
                   if (!_cb_load_test1_list.empty()) return;
                   inLoadingTest1 = false;
                   for (const auto& [name, r] : _cb_load_test1_res_list) printResult("loadTest1", r);
               });
    }
}

void ResourceLoader::loadTest2() {
    if (inLoadingTest2) return;
    inLoadingTest2 = true;
    _cb_load_test2_list.clear();
    _cb_load_test2_res_list.clear();
    for (const char* path : kTestMaps) {
        _cb_load_test2_list.insert(path);
        // Here all maps share the default kind and are told apart by path, so getImage() can also
        // return them afterwards.
        loadImage(path, [this](int k, const std::string& type, const std::string& p, const eng::TexturePtr& res) {
            if (!inLoadingTest2 || !_cb_load_test2_list.erase(p)) return;
            _cb_load_test2_res_list[p] = {k, type, p, res};
            if (!_cb_load_test2_list.empty()) return;
            inLoadingTest2 = false;
            for (const auto& [name, r] : _cb_load_test2_res_list) printResult("loadTest2", r);
        });
    }
}
