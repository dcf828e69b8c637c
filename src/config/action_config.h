#pragma once
// Animation states and walking directions of a character on the tile grid.
//
// Directions 1 to 8, x to the right and y up: 1 down, 2 right-up, 3 right,
// 4 right-down, 5 up, 6 left-down, 7 left, 8 left-up. The left-hand ones play
// the right-hand animations mirrored (REVERSES -1 on the right, 1 elsewhere,
// as the artwork faces).
#include <array>
#include <map>
#include <string>
#include <utility>

class action_config {
public:
    static constexpr const char* STATE_STAND = "Walk_action";
    static constexpr const char* STATE_GARB = "Walk_action";
    static constexpr const char* STATE_WALK = "Walk_action";
    static constexpr const char* STATE_BEATTACKED = "beattacked";
    static constexpr const char* STATE_DIE = "Death_action";
    static constexpr const char* STATE_SIT = "sit";
    static constexpr const char* STATE_ATTACK = "Attack_action";
    static constexpr const char* STATE_ATTACK1 = "Attack_action1";
    static constexpr const char* STATE_ATTACK2 = "Attack_action2";
    static constexpr const char* STATE_ATTACK3 = "Attack_action3";
    static constexpr const char* STATE_ATTACK4 = "Attack_action4";
    static constexpr const char* STATE_ROLL = "roll";
    static constexpr const char* STATE_JUMP = "Jump_action";

    using Step = std::pair<int, int>;
    // Direction -> unit step, index 1 to 8 (index 0 unused).
    static const std::array<Step, 9> DIRETIONS;
    // Unit step -> direction.
    static const std::map<Step, int> DIRETIONS_MAP;
    // Direction -> animation name, index 1 to 8.
    static const std::array<const char*, 9> DIRETIONS_NAME;
    // Direction -> mirroring factor, index 1 to 8.
    static const std::array<int, 9> REVERSES;

    // The direction of a move from point 1 to point 2, counted in whole tiles.
    static int cal_direction(double x1, double y1, double x2, double y2);
    // The direction whose open angle range holds atan2(dy, dx); an angle on a
    // border gives 1, a zero vector 3.
    static int get_direction_by_xy(double dx, double dy);
    static int get_action_by_state(const std::string& state, int direction, int extra = 0);
};
