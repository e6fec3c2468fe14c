#pragma once
// Whether the development aids are on (the --dev option): the pause and clear-the-pitch keys, the
// distance log and the frame-time display. Off, Space is only ever the tap key.
namespace pr {

struct DevMode {
  static inline bool on = false;
};

}  // namespace pr
