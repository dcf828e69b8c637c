#pragma once
// Resources requested now and delivered later, through callbacks, one per
// updateTick() (which nothing schedules: the owner calls it, once a frame or
// as it likes). The game itself loads its images directly.
//
// - Kind 1 is the default load: its result is kept by type and path
//   (getDefaultRes) and handed to the callback registered for that type and
//   path. Any other kind goes to the callback registered for the kind.
//   Results with no callback are dropped quietly.
// - A callback receives (kind, type, path, resource); the resource is null
//   when the load failed.
// - loadImageList requests a batch of images and hands every result, by path,
//   to one callback when the last has come. Only one batch runs at a time.
// - Every callback runs on the main thread, inside updateTick.
#include "core/ResourceThreadHelper.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ResourceLoader {
public:
    using Callback = std::function<void(int kind, const std::string& type, const std::string& path,
                                        const eng::TexturePtr& resource)>;
    using ListCallback = std::function<void(const std::map<std::string, LoadedResource>& results)>;

    static constexpr int KIND_DEFAULT = 1;
    static constexpr int KIND_TEST = 2;
    static constexpr int KIND_TEST_LIST_1 = 3;
    static constexpr int KIND_TEST_LIST_2 = 4;
    static constexpr int KIND_TEST_LIST_3 = 5;

    // Makes a fresh loading queue; requests still waiting in an old one are
    // dropped. The first request makes one when init has not run.
    void init();

    void load(int kind, const std::string& type, const std::string& path);
    void updateTick();
    void onLoad(int kind, const std::string& type, const std::string& path, const eng::TexturePtr& resource);

    void loadDefault(const std::string& type, const std::string& path, Callback cb);
    // nullopt until a default load of that type and path has come in.
    std::optional<eng::TexturePtr> getDefaultRes(const std::string& type, const std::string& path) const;
    void loadImage(const std::string& path, Callback cb);
    std::optional<eng::TexturePtr> getImage(const std::string& path) const;

    void setCbFun(int kind, Callback cb);
    void loadCb(int kind, const std::string& type, const std::string& path, Callback cb);

    // False, and nothing requested, while a batch runs. A path named twice is
    // requested once.
    bool loadImageList(const std::vector<std::string>& paths, ListCallback cb);
    bool isLoadingImageList() const { return inLoadingImageList; }
    // An empty list ends at once: its callback gets no results.

    // Developer loads that print what they got.
    void loadTest();
    void loadTest1();
    void loadTest2();

    ResourceThreadHelper* queue() const { return threadHelper.get(); }

private:
    std::unique_ptr<ResourceThreadHelper> threadHelper;
    std::map<std::string, std::map<std::string, eng::TexturePtr>> defaultRes_;
    std::map<std::string, std::map<std::string, Callback>> defaultCb_;
    std::map<int, Callback> kindCb_;

    bool inLoadingTest1 = false, inLoadingTest2 = false, inLoadingImageList = false;
    std::set<std::string> _cb_load_test1_list, _cb_load_test2_list, _imageList;
    std::map<std::string, LoadedResource> _cb_load_test1_res_list, _cb_load_test2_res_list, _imageList_res;
    ListCallback _imageList_cb;
};

// The game's one loader.
extern ResourceLoader& g_resource_mgr;
