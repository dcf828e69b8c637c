#pragma once
// The tutorial manager (also reached as GMgr). It listens to every guide
// event (screen shows and hides, battle moments), matches it against the
// trigger table data_guideConfigs and runs the matched record's actions,
// mostly showing the overlay "guide" with a guide sequence.
//
// - gstep: the current linear step, 13 and above when the linear tutorial is
//   done. Only the current step can fire; it advances by one before its
//   actions run, and a record with `savestep` stores the new number under
//   "guidestep". A match whose condition fails stays current.
// - Always steps (negative ids) fire on their event whenever their condition
//   holds; they never touch gstep or "guidestep".
// - Actions run synchronously: the shows and hides they make raise nested
//   events, which meet the step the outer event has just made current,
//   before the outer event reaches the always steps.
// - The manager lives for the whole run and owns no screen and no timer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/GuideConfig.h"
#include "manager/GuideEvents.h"

class GuideManager : public GuideEventSink {
public:
    static GuideManager& getInstance();
    // The same object, for the guide-event slot.
    static std::shared_ptr<GuideEventSink> sink();

    // Loads both tutorial tables, reads "guidestep" (reported as player
    // event 3), starts a first run at step 1 without storing it, and
    // collects the always steps.
    void init();

    void guideEvent(const std::string& event) override;
    // The event matched is event + "_" + param.
    void guideEvent(const std::string& event, const std::string& param);

    // The record of the current step, looked up after every advance; null
    // when the table has none.
    const GuideConfig* currentStep();
    bool checkcCondition(const GuideConfig& record) const;
    // The value a condition's key reads now; nullopt for an unknown key.
    std::optional<double> getValueByKey(const std::string& key) const;
    // Compares an absent value too: it equals nothing, differs from
    // everything, and fails every ordering. An unknown sign holds.
    static bool getResult(std::optional<double> value, const std::string& sign, double right);

    void runStep(const GuideConfig& record);
    void nextStep(bool save);
    void runAct(const std::vector<GuideAction>& actions);
    void runDlg(const GuideAction& action);
    void runFun(const GuideAction& action);
    void runEff(const GuideAction& action);

    int gstep = 0;
    std::vector<const GuideConfig*> alwaysList;
    // Nothing reads it.
    std::vector<int> boxlist{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    // Back to the state before init, tables emptied (tests).
    void resetForTest();

private:
    GuideManager() = default;
    void handle(const std::string& event);

    const GuideConfig* stepData = nullptr;
    bool looked_ = false;
};

using GMgr = GuideManager;
