#pragma once
// The persistent key-value store: typed int, float and text values by key, in one SQLite file.
// Each write is its own transaction and is on disk when the call returns, unless a Transaction
// is open: then the writes reach the disk together when it commits, or not at all.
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

  /// Groups the writes made while it lives into one transaction (one sync to disk): Commit keeps
  /// them all; a failed write inside, or leaving without Commit, keeps none. A Transaction opened
  /// inside another joins it, and only the outermost one commits.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// True when every write of the transaction is stored; false when none is.
    bool Commit();

   private:
    bool outermost_ = false;
    bool done_ = false;
  };
};

}  // namespace pr
