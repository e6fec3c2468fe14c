#pragma once
// Analytics on a desktop: each custom event is one JSON line appended to a file in the data
// directory, never sent anywhere. The file is kept under 1 MiB: when a line would take it past
// that, it becomes the one older file ("analytics.jsonl.1") and a fresh one begins.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pr {

class Analytics {
 public:
  using Value = std::variant<bool, long long, double, std::string>;
  using Values = std::vector<std::pair<std::string, Value>>;

  /// Records `name` with its values in order, stamped with the local clock's time.
  static void CustomEvent(std::string_view name, const Values& values);
  /// The line CustomEvent writes.
  static std::string EventLine(std::string_view name, const Values& values, std::string_view time);

  /// The data directory's "analytics.jsonl".
  static std::filesystem::path LogFile();
  static std::filesystem::path OlderLogFile();
  static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
};

}  // namespace pr
