#include "config/action_config.h"

#include "utils/gameutils.h"

#include <cmath>
#include <numbers>

// The diagonals point the way the angle ranges of get_direction_by_xy do, so
// DIRETIONS and DIRETIONS_MAP are each other's inverse.
const std::array<action_config::Step, 9> action_config::DIRETIONS = {
    Step{0, 0}, Step{0, -1}, Step{1, 1}, Step{1, 0}, Step{1, -1},
    Step{0, 1}, Step{-1, -1}, Step{-1, 0}, Step{-1, 1}};

const std::map<action_config::Step, int> action_config::DIRETIONS_MAP = {
    {{0, -1}, 1}, {{1, 1}, 2}, {{1, 0}, 3}, {{1, -1}, 4},
    {{0, 1}, 5}, {{-1, -1}, 6}, {{-1, 0}, 7}, {{-1, 1}, 8}};

const std::array<const char*, 9> action_config::DIRETIONS_NAME = {
    "", "down", "rightup", "right", "rightdown", "up", "rightdown", "right", "rightup"};

const std::array<int, 9> action_config::REVERSES = {0, 1, -1, -1, -1, 1, 1, 1, 1};

int action_config::cal_direction(double x1, double y1, double x2, double y2) {
    return get_direction_by_xy(gameutils::x_pos_2_tile(x2) - gameutils::x_pos_2_tile(x1),
                               gameutils::y_pos_2_tile(y2) - gameutils::y_pos_2_tile(y1));
}

int action_config::get_direction_by_xy(double dx, double dy) {
    // A zero vector has angle 0, whatever the signs of its zeros.
    if (dx == 0 && dy == 0) return 3;
    const double a = std::atan2(dy, dx);
    const double e = std::numbers::pi / 8;  // one eighth of a half turn
    if (a > -e && a < e) return 3;
    if (a > e && a < 3 * e) return 2;
    if (a > 3 * e && a < 5 * e) return 5;
    if (a > 5 * e && a < 7 * e) return 8;
    if (a > 7 * e || a < -7 * e) return 7;
    if (a > -7 * e && a < -5 * e) return 6;
    if (a > -5 * e && a < -3 * e) return 1;
    if (a > -3 * e && a < -e) return 4;
    return 1;
}

int action_config::get_action_by_state(const std::string&, int direction, int) { return direction; }
