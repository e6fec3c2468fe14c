#pragma once
// Whether the desktop asks for reduced motion. PITCHRUN_REDUCED_MOTION=1 (or 0) answers at once;
// otherwise, once asked to, the GNOME setting org.gnome.desktop.interface enable-animations is
// read by running gsettings without a shell; it has a second to answer and is never waited for.
// No tool, no answer, or any other answer means "not asked".
#include <optional>
#include <string_view>

namespace pr {

class ReducedMotion {
 public:
  /// Starts the desktop's query in the background, once (the window's start calls it).
  static void AskDesktop();
  /// The answer so far: the environment's, then the desktop's once it has come.
  static bool Requested();

  /// PITCHRUN_REDUCED_MOTION's value read: "1"/"true"/"yes" asks, "0"/"false"/"no" does not.
  static std::optional<bool> FromEnvironment(const char* value);
  /// gsettings' answer for enable-animations read: "false" asks for reduced motion.
  static std::optional<bool> FromGsettings(std::string_view output);
  /// Forgets the answer and any query (tests).
  static void Reset();
};

}  // namespace pr
