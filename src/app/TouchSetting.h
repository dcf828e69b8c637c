#pragma once
// Names of the four touch phases, as the widget base's tap handler reads
// them.
inline constexpr const char* EVENT_TOUCH_BEGAN = "began";
inline constexpr const char* EVENT_TOUCH_MOVED = "moved";
inline constexpr const char* EVENT_TOUCH_ENDED = "ended";
inline constexpr const char* EVENT_TOUCH_CANCELLED = "cancelled";
