#pragma once
// The persistent key-value store: typed int, float and text values by key, in one SQLite file.
// Each write is its own transaction and is on disk when the call returns.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pr {

class Prefs {
 public:
  enum class OpenResult {
    Opened,     // the file was opened (or created)
    Recovered,  // the file was damaged, moved aside, and a fresh store opened
    Failed,     // no store could be opened; `error` says why
  };
  /// Opens the store file. A damaged file is renamed "<file>.damaged-<UTC time>".
  static OpenResult Open(const std::filesystem::path& file, std::string* error = nullptr,
                         std::filesystem::path* movedTo = nullptr);
  /// A store that lives only in memory (tests and benchmarks).
  static void OpenInMemory();
  static void Close();
  static bool IsOpen();

  static bool HasKey(std::string_view key);
  /// Absent keys, and keys written with another type, read as 0, 0.0 or "".
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteAll();

  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };
  /// Every stored key, sorted by key.
  static std::vector<Entry> All();
};

}  // namespace pr
