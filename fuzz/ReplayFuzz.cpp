// Arbitrary bytes as a replay file: the reader must never crash or allocate without bound, must
// refuse with one printable line, and what it accepts must hold together. Each input is read as a
// file and again as an unpacked record, so the fuzzer reaches the record behind the packing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace {

constexpr const char* kVersion = PITCHRUN_VERSION;

void Check(const pr::ReplayRead& read) {
  if (!read.record) {
    if (read.error.empty()) std::abort();
    for (unsigned char c : read.error)
      if (c < 0x20 || c == 0x7F) std::abort();
    return;
  }
  const pr::ReplayRecord& r = *read.record;
  std::uint32_t previous = 0;
  for (const pr::ReplayEvent& e : r.events) {
    if (e.frame < previous || e.frame > r.frameTimes.size()) std::abort();
    previous = e.frame;
  }
  for (float t : r.frameTimes)
    if (!(t >= 0 && t <= pr::Time::kMaxFrameTime)) std::abort();
  // What it accepted, written again, reads again.
  if (!pr::DecodeReplay(pr::EncodeReplay(r), kVersion).record) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(pr::DecodeReplay(bytes, kVersion));
  Check(pr::DecodeReplayRecord(bytes, kVersion));
  return 0;
}
