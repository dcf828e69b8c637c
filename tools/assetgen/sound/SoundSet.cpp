/*
 * Keeps the ordered table of sound files and renders, encodes and writes the whole set when the
 * "sounds" generator runs. makeSounds() reads the table, has renderAll() start one task per entry,
 * and then writes each result as WAV bytes. A sound and its file name are tied together by index
 * alone, so results are collected in table order, whatever order the tasks finish in. Only
 * rendering is parallel; encoding and writing run one after another on the calling thread.
 */
#include "SoundSet.h"

#include <future>

#include "../Generator.h"
#include "SoundRecipes.h"

namespace assetgen::sound {

namespace {

// SoundAsset::render takes no arguments, so the variant is fixed at compile time: groan<3> is its
// own function and calls renderGroan(3).
template <int N>
Sound groan() {
    return renderGroan(N);
}

// Renders all sounds in parallel (each render is independent and seeded).
std::vector<Sound> renderAll() {
    const auto& assets = soundAssets();
    std::vector<std::future<Sound>> jobs;
    jobs.reserve(assets.size());
    // The explicit async policy matters: under the default one the library may defer a render
    // until get(), which would run them one by one.
    for (const SoundAsset& a : assets) jobs.push_back(std::async(std::launch::async, a.render));
    std::vector<Sound> out;
    out.reserve(assets.size());
    // get() waits for its job and rethrows what the render threw, so a failed render ends the run
    // before makeSounds() writes its first file.
    for (auto& j : jobs) out.push_back(j.get());
    return out;
}

void makeSounds(GenContext& ctx) {
    const auto& assets = soundAssets();
    const std::vector<Sound> sounds = renderAll();
    for (std::size_t i = 0; i < assets.size(); ++i) writeBytes(ctx, assets[i].file, encodeWav(sounds[i]));
}

}  // namespace

const std::vector<SoundAsset>& soundAssets() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<SoundAsset> assets{
        {"sounds/battle.wav", true, renderBattleMusic},
        {"sounds/menu.wav", true, renderMenuMusic},
        {"sounds/change.wav", false, renderChange},
        {"sounds/button.wav", false, renderButton},
        {"sounds/key.wav", false, renderKey},
        {"sounds/selected.wav", false, renderSelected},
        {"sounds/getaward.wav", false, renderGetAward},
        {"sounds/win.wav", false, renderWin},
        {"sounds/lose.wav", false, renderLose},
        {"sounds/opstart.wav", false, renderOpStart},
        {"sounds/opend.wav", false, renderOpEnd},
        {"sounds/machinegun1.wav", false, renderMachineGun},
        {"sounds/rocket.wav", false, renderRocket},
        {"sounds/cannon.wav", false, renderCannon},
        {"sounds/cannonend.wav", false, renderCannonEnd},
        {"sounds/expro1.wav", false, renderExplosion},
        {"sounds/thunder.wav", false, renderThunder},
        {"sounds/airraid.wav", false, renderAirRaid},
        {"sounds/sword.wav", false, renderSword},
        {"sounds/warning.wav", true, renderWarning},
        {"sounds/heartbeat.wav", true, renderHeartbeat},
        {"sounds/hit.wav", false, renderHit},
        {"sounds/crash.wav", false, renderCrash},
        {"sounds/scream.wav", false, renderScream},
        {"sounds/manatk.wav", false, renderManAttack},
        {"sounds/womanakt.wav", false, renderWomanAttack},
        {"sounds/1.wav", false, groan<1>},
        {"sounds/2.wav", false, groan<2>},
        {"sounds/3.wav", false, groan<3>},
        {"sounds/4.wav", false, groan<4>},
        {"sounds/5.wav", false, groan<5>},
        {"sounds/6.wav", false, groan<6>},
        {"sounds/7.wav", false, groan<7>},
        {"sounds/8.wav", false, groan<8>},
    };
    return assets;
}

}  // namespace assetgen::sound

VORNHOLD_GENERATOR("sounds", assetgen::sound::makeSounds);
