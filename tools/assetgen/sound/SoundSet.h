#pragma once

// The game's sound set: every file under sounds/ that the game plays, plus
// the calmer lobby loop sounds/menu.wav. Files are 16-bit PCM WAV at
// 44100 Hz, mono for effects and stereo for the two music loops; the game's
// names ending in .mp3 are written under their .wav form (the engine's
// resolver maps the extension).

#include <string>
#include <vector>

#include "Wav.h"

namespace assetgen::sound {

struct SoundAsset {
    std::string file;  // relative path, e.g. "sounds/expro1.wav"
    bool loops;        // played looping by the game: must wrap without a click
    Sound (*render)();
};

// The whole set, in a fixed order. The "sounds" generator renders them all
// (in parallel) and writes them under the asset root.
const std::vector<SoundAsset>& soundAssets();

}  // namespace assetgen::sound
