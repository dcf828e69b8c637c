#include "entity/GunKit.h"

#include "core/LayerManager.h"
#include "engine/Console.h"
#include "manager/UserManager.h"

void GunKit::addToBattleLayer(const eng::NodePtr& node, int z, const char* gun) {
    const auto& layer = LayerManager::getInstance().get_layer_model();
    if (!layer) {
        eng::Console::printf("%s: no battle layer to put it on", gun);
        return;
    }
    layer->addChild(node, z);
}

double GunKit::survivorBonus() {
    double bonus = 0;
    const UserManager::Chart heroes = UserManager::getInstance().getHerolock();
    for (size_t i = 0; i < heroes.size() && i < 9; ++i)
        if (heroes[i] == 1) bonus += 10;
    return bonus;
}
