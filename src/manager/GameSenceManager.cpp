#include "manager/GameSenceManager.h"

#include "engine/Console.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "manager/GameFireSence.h"

#include <map>

namespace {

// The mercenaries a player could hire for a raid, by index.
const std::map<int, GameSenceManager::Mercenary> kMercenaries = {
    {1, {1, 1, 5}},   // medic: heals the raid line
    {2, {2, 2, 10}},  // gunner
    {3, {3, 1, 10}},  // field surgeon
};

} // namespace

GameSenceManager& GameSenceManager::getInstance() {
    static GameSenceManager m;
    return m;
}

void GameSenceManager::init(int fubenID, const eng::NodePtr& map, int fubenType) {
    fubenID_ = fubenID;
    fubenType_ = fubenType;
    map_ = map;
    destroyed_ = 0;
    paused_ = false;
    warnings_.clear();
    waves_.clear();
    endCode_.reset();
}

std::shared_ptr<GameSenceManager::Hero> GameSenceManager::makeHero(int gun) {
    auto hero = std::make_shared<Hero>();
    hero->gun = gun;
    // A marker standing for the hero: a gun-coloured disc with the gun's number.
    static const eng::Color4B kGunColours[] = {{200, 200, 200, 255}, {220, 170, 60, 255}, {200, 80, 60, 255},
                                               {90, 160, 220, 255}};
    auto marker = eng::LayerColor::create(kGunColours[gun >= 1 && gun <= 3 ? gun : 0], 48, 48);
    marker->setName("hero");
    marker->setTag(gun);
    auto label = eng::Label::createWithTTF(std::to_string(gun), "宋体", 28);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(24, 24);
    marker->addChild(label);
    hero->node = marker;
    if (auto map = map_.lock()) {
        const eng::Size s = map->getContentSize();
        marker->setPosition(s.width / 2 - 24, s.height / 2 - 24);
        map->addChild(marker, 10);
    }
    return hero;
}

std::shared_ptr<GameSenceManager::Mercenary> GameSenceManager::makeMercenary(int index) {
    auto it = kMercenaries.find(index);
    if (it == kMercenaries.end()) {
        eng::Console::printf("raid: no mercenary %d", index);
        return nullptr;
    }
    return std::make_shared<Mercenary>(it->second);
}

void GameSenceManager::waringEff(int warning) {
    warnings_.push_back(warning);
    eng::Console::printf("raid warning %d", warning);
}

void GameSenceManager::manager_monster(int wave) {
    waves_.push_back(wave);
    eng::Console::printf("raid wave %d", wave);
}

void GameSenceManager::pause() {
    paused_ = true;
    GameFireSence::getInstance().gamePuse();
}

void GameSenceManager::continueRaid() {
    paused_ = false;
    GameFireSence::getInstance().gameContinue();
}

void GameSenceManager::boom() { GameFireSence::getInstance().BoomEff(); }

void GameSenceManager::gameOut(int endCode) {
    endCode_ = endCode;
    paused_ = true;
    GameFireSence::getInstance().gameOut();
}

void GameSenceManager::resetForTest() {
    init(0, nullptr, 0);
}
