/*
 * Fills four labels with the outcome of a raid each time the screen shows. The labels are looked
 * up once, in initViews; show then pulls end code, kills, time and rewards from the two raid
 * singletons, so these must hold their final figures before the screen opens.
 */
#include "ui/dlg/DlgCSettlement.h"

#include "config/ItemConfig.h"
#include "engine/ui/LayoutReader.h"
#include "manager/GameFireSence.h"
#include "manager/GameSenceManager.h"
#include "ui/ComponentUtil.h"

std::unique_ptr<Dlgbase> DlgCSettlement::create() {
    auto dlg = std::make_unique<DlgCSettlement>();
    if (dlg->buildFromLayout(kLayout, {0, 0, 0, 0})) dlg->initViews();
    return dlg;
}

DlgCSettlement::DlgCSettlement() { member(closeButton); }

void DlgCSettlement::initViews() {
    auto text = [this](const char* name) {
        return dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::find(_widget.get(), name, kLayout));
    };
    result = text("result");
    kills = text("kills");
    seconds = text("seconds");
    rewards = text("rewards");
    closeButton = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_close",
                                                 [] { GameFireSence::getInstance().leaveRaid(); });
    if (!result || !kills || !seconds || !rewards || !closeButton) markLayoutBroken(kLayout);
}

void DlgCSettlement::show() {
    Dlgbase::show();
    if (!result) return;
    const auto& manager = GameSenceManager::getInstance();
    const auto& raid = GameFireSence::getInstance();
    const auto code = manager.lastEndCode();
    // The end code may be absent; a raid without one counts as failed, like one with a non-zero
    // code.
    result->setString(code && *code == 0 ? "副本完成" : "副本失败");
    kills->setString("击杀：" + std::to_string(manager.getDestroyedCount()));
    seconds->setString("用时：" + std::to_string(raid.m_resultTime) + "秒");
    std::string list;
    for (const auto& [id, count] : raid.getRawer()) {
        const ItemConfig* item = data_itemConfigs.find(id);
        if (!list.empty()) list += "  ";
        // Three of a listed item "A" and two of an unlisted id 7 read "A×3  道具7×2".
        list += (item ? item->name : "道具" + std::to_string(id)) + "×" + std::to_string(count);
    }
    rewards->setString("奖励：" + (list.empty() ? std::string("无") : list));
}
