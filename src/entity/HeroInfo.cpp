/*
 * Loads the survivor panel from its layout once, keeps plain pointers to the widgets inside it,
 * and refills their texts on each show. The constructor finds the widgets by tag, setParn hangs
 * the panel on a parent, and show looks up the survivor and its skills, places the panel and fades
 * it in. If the layout fails to load, view stays null and the other methods do nothing.
 */
#include "entity/HeroInfo.h"

#include <string>

#include "config/SkillConfig.h"
#include "config/SurvivorConfig.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kTagName = 3170, kTagForce = 3172, kTagProbe = 3174;
constexpr int kTagSkillName[3] = {3175, 3177, 3179};
constexpr int kTagSkillInfo[3] = {3176, 3178, 3180};

void setText(eng::ui::Widget* w, const std::string& s) {
    // The cast gives null both for a widget the constructor did not find and for one that is not a
    // Text, so either is skipped.
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
}

} // namespace

HeroInfo::HeroInfo() {
    view = eng::ui::LayoutReader::load(kLayout);
    if (!view) return;
    view->setVisible(false);
    auto byTag = [this](int tag) {
        auto* w = eng::ui::LayoutReader::seekWidgetByTag(view.get(), tag);
        if (!w) eng::Console::print(std::string("layout ") + kLayout + ": no widget tagged " + std::to_string(tag));
        return w;
    };
    name = byTag(kTagName);
    force = byTag(kTagForce);
    probe = byTag(kTagProbe);
    for (int i = 0; i < 3; ++i) {
        skillName[i] = byTag(kTagSkillName[i]);
        skillInfo[i] = byTag(kTagSkillInfo[i]);
    }
}

HeroInfo::~HeroInfo() {
    if (view) view->removeFromParentAndCleanup(true);
}

void HeroInfo::setParn(eng::Node* parent) {
    if (!view || !parent) return;
    // A node can have only one parent, so the panel leaves its old one before it is added to the
    // new.
    view->removeFromParentAndCleanup(true);
    parent->addChild(view, kPanelZ);
}

void HeroInfo::show(eng::ui::Widget* anchor, int heroId) {
    if (!view || !anchor) return;
    const SurvivorConfig* hero = data_survivorConfigs.find(heroId);
    if (!hero) {
        eng::Console::print("HeroInfo: no survivor " + std::to_string(heroId));
        return;
    }

    // Beside the anchor, kept inside the window.
    const eng::Vec2 corner = anchor->convertToWorldSpace({0, 0});
    const eng::Size anchorSize = anchor->getContentSize();
    const eng::Size panelSize = view->getContentSize();
    const float winWidth = eng::Director::getInstance().getWinSize().width;
    float x = corner.x + anchorSize.width;
    // With a window 640 wide, an anchor at 500 that is 80 wide and a panel of 200, the right side
    // would end at 780, so x becomes 500 - 200 = 300.
    if (x + panelSize.width > winWidth) x = corner.x - panelSize.width;
    const float y = corner.y - panelSize.height / 2;
    eng::Vec2 at{x, y};
    // The position so far is in world space, but setPosition takes the parent's space.
    if (auto* parent = view->getParent()) at = parent->convertToNodeSpace(at);
    view->setPosition(at);

    setText(name, hero->name);
    setText(force, std::to_string(hero->forcevalue));
    setText(probe, std::to_string(hero->explorevalue));
    const auto& skills = hero->skillID.values();
    for (size_t i = 0; i < 3; ++i) {
        // Both start empty so that a survivor with fewer than three skills clears the texts left
        // by the one shown before.
        std::string skillName_, skillInfo_;
        if (i < skills.size()) {
            if (const SkillConfig* skill = data_skillConfigs.find(skills[i])) {
                skillName_ = skill->name;
                skillInfo_ = skill->Info;
            } else {
                eng::Console::print("HeroInfo: survivor " + std::to_string(heroId) + " names no skill " +
                                    std::to_string(skills[i]));
            }
        }
        setText(skillName[i], skillName_);
        setText(skillInfo[i], skillInfo_);
    }

    // A fade still running from an earlier show would go on changing the opacity alongside the new
    // one.
    view->stopAllActions();
    view->setVisible(true);
    view->setOpacity(0);
    view->runAction(eng::FadeIn::create(kFadeSeconds));
}

void HeroInfo::hide() {
    if (view) view->setVisible(false);
}
