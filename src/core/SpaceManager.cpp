/*
 * Holds at most one Space and drives it from a single global scheduler entry. init() has to come
 * first: it stores the root weakly and schedules frame(), while set_space() later hands that root
 * to a new Space. Until a space exists the step runs but returns at once. A map change reaches
 * set_space() through the player's property.
 */
#include "core/SpaceManager.h"

#include "core/CameraManager.h"
#include "core/EntityManager.h"
#include "engine/Console.h"
#include "engine/Director.h"

SpaceManager& SpaceManager::getInstance() {
    static SpaceManager m;
    return m;
}

const std::array<SpaceSetting, 2>& SpaceManager::space_settings() {
    static const std::array<SpaceSetting, 2> settings{{
        {256, 256, 13, 13, 3500, 3500, "59700", "jpg", {}},
        {256, 256, 25, 24, 6241, 6000, "zhucheng", "jpg", {}},
    }};
    return settings;
}

const std::map<int, std::string>& SpaceManager::space_names() {
    static const std::map<int, std::string> names{{1, "space1"}, {2, "zhucheng1"}};
    return names;
}

void SpaceManager::init(const eng::NodePtr& rootNode) {
    if (current_space) current_space->destroy();
    current_space.reset();
    root = rootNode;
    auto& scheduler = eng::Director::getInstance().getScheduler();
    // A repeated init() still drops the space and takes the new root, but keeps a live entry, so
    // frame() is not run twice per frame.
    if (stepId_ != 0 && scheduler.isGlobalScheduled(stepId_)) return;
    stepId_ = scheduler.scheduleGlobal([this](float) { frame(); }, 0);
}

bool SpaceManager::isStepping() const {
    return stepId_ != 0 && eng::Director::getInstance().getScheduler().isGlobalScheduled(stepId_);
}

void SpaceManager::frame() {
    if (!current_space) return;
    if (const auto& camera = CameraManager::getInstance().get_current_camera()) camera->update();
    current_space->update();
    EntityManager::getInstance().update();
}

void SpaceManager::_update() {
    if (current_space) current_space->update();
}

void SpaceManager::set_space(int id) {
    if (current_space) current_space->destroy();
    // Any id but 1, say 7, picks index 1, so the index cannot leave the array.
    const SpaceSetting& setting = space_settings()[id == 1 ? 0 : 1];
    current_space = std::make_shared<Space>(root.lock(), setting);
    const eng::Size canvas = eng::Director::getInstance().getWinSize();
    // Half a window comes off each side: a 1000 x 600 window in a 3500 x 3500 space gives x 500 to
    // 3000 and y 300 to 3200.
    if (const auto& camera = CameraManager::getInstance().get_current_camera())
        camera->set_min_max_xy(canvas.width / 2, canvas.height / 2, float(setting.width) - canvas.width / 2,
                               float(setting.height) - canvas.height / 2);
}

void SpaceManager::on_player_change_map() {
    auto player = EntityManager::getInstance().get_player();
    const EntityProp* mapId = player ? player->get_prop("map_id") : nullptr;
    // Null for a missing player, a missing property or a value that is not an int.
    const int* id = mapId ? std::get_if<int>(mapId) : nullptr;
    if (!id) {
        cclog("SpaceManager: the player has no map_id; the space stays");
        return;
    }
    set_space(*id);
}

void SpaceManager::resetForTest() {
    if (current_space) current_space->destroy();
    current_space.reset();
    root.reset();
    if (stepId_ != 0 && eng::Scheduler::current()) eng::Scheduler::current()->unscheduleGlobal(stepId_);
    stepId_ = 0;
}
