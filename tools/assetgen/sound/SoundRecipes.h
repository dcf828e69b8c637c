#pragma once

// The render functions behind each file of the sound set. Each one is
// self-contained and seeded, so it renders the same samples every run.

#include <cstdint>

#include "Wav.h"

namespace assetgen::sound {

// Interface and feedback
Sound renderButton();
Sound renderKey();
Sound renderSelected();
Sound renderChange();
Sound renderGetAward();
Sound renderWin();
Sound renderLose();
Sound renderOpStart();
Sound renderOpEnd();

// Weapons and big moves
Sound renderMachineGun();
Sound renderRocket();
Sound renderCannon();
Sound renderCannonEnd();
Sound renderExplosion();
Sound renderThunder();
Sound renderAirRaid();
Sound renderSword();

// The wall, the survivors and the dead
Sound renderWarning();    // loops seamlessly
Sound renderHeartbeat();  // loops seamlessly
Sound renderHit();
Sound renderCrash();
Sound renderScream();
Sound renderManAttack();
Sound renderWomanAttack();
// Ambient groans of the horde, variant 1 to 8.
Sound renderGroan(int variant);

// Music loops (stereo, seamless at the wrap)
Sound renderBattleMusic();
Sound renderMenuMusic();

}  // namespace assetgen::sound
