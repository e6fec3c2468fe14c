#pragma once
// The persistent key-value store: typed int, float and text values by key, in one SQLite file.
// Each write is its own transaction and is on disk when the call returns, unless a Transaction
// is open: then the writes reach the disk together when it commits, or not at all. A write that
// cannot reach the disk (full, locked) is kept in memory, read back as written, and tried again
// with the next write; the first such failure is said once on stderr.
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
    ReadOnly,   // the file can be read but not written: changes last only until Close; `error` says why
    Recovered,  // the file was not a store of ours or damaged: moved aside, and a fresh store opened
    Failed,     // no store could be opened and the file was left as it was; `error` says why and what to do
  };
  /// Opens the store file. Only a file that is not a database, is corrupt or holds another
  /// layout of the table is renamed "<file>.damaged-<UTC time>"; any other failure (a full disk,
  /// a lock held by another program, an I/O error) leaves it untouched.
  static OpenResult Open(const std::filesystem::path& file, std::string* error = nullptr,
                         std::filesystem::path* movedTo = nullptr);
  /// A store that lives only in memory (tests and benchmarks).
  static void OpenInMemory();
  /// Writes what is still pending, then closes.
  static void Close();
  static bool IsOpen();
  /// False when the store was opened read-only: nothing written now outlasts this run.
  static bool KeepsChanges();

  /// True for a key whose row is well-formed (a text key, a known type and a value of that kind).
  static bool HasKey(std::string_view key);
  /// Absent keys, keys written with another type and malformed rows read as `fallback`. Stored
  /// numbers outside the type's range read as its nearest bound.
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
  /// Every key as the game reads it (malformed rows left out), sorted by key.
  static std::vector<Entry> All();

  /// Groups the writes made while it lives into one transaction (one sync to disk): Commit keeps
  /// them all; a write the store refuses, or leaving without Commit, keeps none. When only the
  /// disk failed (full, locked), the group is kept in memory and tried again, whole, with the next
  /// write. A Transaction opened inside another joins it, and only the outermost one commits.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// True when every write of the transaction is stored; false when none is yet.
    bool Commit();

   private:
    bool outermost_ = false;
    bool done_ = false;
  };
};

}  // namespace pr
