#pragma once
// Owner of the current streamed background space. init() schedules a
// per-frame step that, while a space exists, updates the current follow
// camera, the space and the "Monster" entities, in that order.
// - set_space(1) makes the first space setting ("59700", 3500 x 3500), any
//   other id the second ("zhucheng", 6241 x 6000); the current camera's
//   bounds keep the view inside the space.
#include "core/Space.h"

#include <array>
#include <map>
#include <memory>
#include <string>

class SpaceManager {
public:
    static SpaceManager& getInstance();

    static const std::array<SpaceSetting, 2>& space_settings();
    // Space names by id.
    static const std::map<int, std::string>& space_names();

    void init(const eng::NodePtr& root);
    void _update();
    void set_space(int id);
    // set_space with the map id ("map_id") of the world's player entity.
    void on_player_change_map();

    const std::shared_ptr<Space>& get_current_space() const { return current_space; }
    bool isStepping() const;

    // Destroys the space and unschedules the step (tests).
    void resetForTest();

private:
    SpaceManager() = default;
    void frame();

    std::shared_ptr<Space> current_space;
    std::weak_ptr<eng::Node> root;
    uint64_t stepId_ = 0;
};
