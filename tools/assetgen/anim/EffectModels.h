// Effect models another generator writes with its own.
#pragma once

#include "ModelSheet.h"

namespace assetgen::anim {

// "criticalBlood": the spurt and pool of a critical hit.
ModelSheet criticalBloodSheet();

}  // namespace assetgen::anim
