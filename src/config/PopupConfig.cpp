#include "config/PopupConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<PopupConfig> registry("data_popupConfigs");
} // namespace

const ContentTable<PopupConfig>& data_popupConfigs = registry;

void popupConfig(PopupConfig record) { registry.add(std::move(record)); }
void clearPopupConfigs() { registry.clear(); }

PopupConfig PopupConfig::read(const ContentReader& r) {
    PopupConfig p;
    p.id = r.id();
    p.costtype = r.whole("costtype");
    p.dollar = r.whole("dollar");
    p.gold = r.whole("gold");
    p.item = PopupContents::read(r);
    p.name = r.text("name");
    p.popupinfo = r.text("popupinfo");
    p.type = r.whole("type");
    p.png = r.text("png");
    return p;
}
