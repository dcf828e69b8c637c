// Battlefield props drawn from above: sandbags, crates, barrels, craters,
// blood stains, hedgehogs and the dirt they sit on.
#pragma once

#include "Canvas.h"

namespace assetgen::ground {

// Noisy dirt with grass patches, gravel and tyre tracks.
Canvas dirt(int w, int h, uint32_t seed, float grass = 0.35f);
void sandbag(Canvas& c, float cx, float cy, float w, float h, float rotDeg, uint32_t seed);
// A row of staggered sandbags between two points, `layers` deep.
void sandbagRow(Canvas& c, float x0, float y0, float x1, float y1, float bagW, int layers, uint32_t seed);
void crate(Canvas& c, float cx, float cy, float s, float rotDeg);
void barrel(Canvas& c, float cx, float cy, float r, Color body);
void crater(Canvas& c, float cx, float cy, float rx, float ry, uint32_t seed);
void bloodStain(Canvas& c, float cx, float cy, float r, uint32_t seed, uint8_t alpha = 200);
void hedgehog(Canvas& c, float cx, float cy, float s, float rotDeg);
void barbedWire(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed);

}  // namespace assetgen::ground
