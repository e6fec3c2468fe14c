#pragma once
// Where the game keeps its data and cache, where it finds its resources, and writing files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class Paths {
 public:
  /// `$XDG_DATA_HOME/pitchrun`, else `~/.local/share/pitchrun`.
  static std::filesystem::path DefaultDataDir();
  /// `$XDG_CACHE_HOME/pitchrun`, else `~/.cache/pitchrun`.
  static std::filesystem::path DefaultCacheDir();
  static void SetDataDir(std::filesystem::path dir);
  static void SetCacheDir(std::filesystem::path dir);
  static const std::filesystem::path& DataDir();
  static const std::filesystem::path& CacheDir();
  /// Creates `dir` if needed and checks a file can be written there; false with `why` if not.
  static bool PrepareWritableDir(const std::filesystem::path& dir, std::string* why);
};

/// Named text resources (localization files, achievement records).
class Resources {
 public:
  /// Folders searched in order; by default the build tree's, then the installed one.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();
  /// The first existing file of that relative path under a root.
  static std::optional<std::filesystem::path> Find(std::string_view relative);
  /// The whole file as text, or nothing when it is missing or unreadable.
  static std::optional<std::string> ReadText(std::string_view relative);
};

class Files {
 public:
  /// Writes the bytes to `path` (through a temporary file and a rename); false with `why` on failure.
  static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* why = nullptr);
  static bool WriteText(const std::filesystem::path& path, std::string_view text, std::string* why = nullptr);
};

}  // namespace pr
