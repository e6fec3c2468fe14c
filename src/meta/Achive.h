#pragma once
// The definition of one achievement for display: its titles, description and three value texts in
// both languages. The 18 records are text resources ("achievements/<id>.xml"), read once at start.
#include <array>
#include <string>
#include <string_view>

namespace pr {

struct Achive {
  int id = 0;
  std::string archName;
  std::string archNameRu;
  std::string descrip;
  std::string descripRu;
  std::string value1, value2, value3;
  std::string value1Ru, value2Ru, value3Ru;  // the value texts in Russian
  bool special = false;  // one star place, earned at level 4

  enum class ReadResult { Read, Damaged };

  /// Reads record `id` from `document`. Anything but a well-formed record of that id with every
  /// text leaves the texts empty and says why in `why`; `id` and `special` always follow the rules
  /// (special from 9 up).
  static ReadResult FromText(int id, std::string_view document, Achive& into, std::string* why = nullptr);
  /// The resource that holds record `id`.
  static std::string ResourceName(int id) { return "achievements/" + std::to_string(id) + ".xml"; }

  /// Reads the 18 resources; a missing or damaged one gives empty texts and one line on stderr.
  static void LoadAll();
  /// The 18 records, read on first use if LoadAll has not run.
  static const std::array<Achive, 18>& All();
};

}  // namespace pr
