#pragma once
// The tutorial's trigger table, data_guideConfigs, filed by `stepid`: 1 to 12
// are the linear steps taken one after another, negative ids the always steps
// (first-visit explanations that fire whenever their condition holds).
//
// - A record fires on its `keyevent` when every `condition` holds; then its
//   `action` list runs in order.
// - `savestep`: after this linear step the new step number is stored under
//   "guidestep" (absent: false).
// - A condition compares the value read for `key` (on the left) with `value`
//   by `sign`, one of "==", "<", "<=", ">", ">=", "~="; booleans read as 1/0.
// - An action: `type` "dlg", "fun" or "eff", the window `dlg`, `name` ("show"
//   or "hide", or the operation for "fun") and `para`, a list whose first
//   element is, for "guide", the id of a guide sequence.
// - A later record with the same `stepid` replaces the earlier.
#include <map>
#include <string>
#include <vector>

#include "ui/ScreenData.h"

struct GuideCondition {
    std::string key;
    std::string sign;
    double value = 0;
};

struct GuideAction {
    std::string type;
    std::string dlg;
    std::string name;
    ScreenData para;
};

struct GuideConfig {
    int stepid = 0;
    std::string keyevent;
    bool savestep = false;
    std::vector<GuideCondition> condition;
    std::vector<GuideAction> action;
};

extern const std::map<int, GuideConfig>& data_guideConfigs;
void guideConfig(GuideConfig record);
void clearGuideConfigs();
