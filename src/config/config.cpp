#include "config/config.h"

const char* vornholdVersion() { return VORNHOLD_VERSION; }
