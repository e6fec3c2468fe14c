// Arbitrary bytes as an input script: the parser must never crash, must accept only events in
// time order, and must say what is wrong in one printable line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  pr::InputScriptParse parsed = pr::ParseInputScript(text, "fuzz.input");
  if (!parsed.error.empty()) {
    if (!parsed.script.events.empty()) std::abort();
    for (unsigned char c : parsed.error)
      if (c < 0x20 || c == 0x7F) std::abort();
  }
  double previous = 0;
  for (const pr::ScriptEvent& e : parsed.script.events) {
    if (e.time < previous) std::abort();
    previous = e.time;
  }
  return 0;
}
