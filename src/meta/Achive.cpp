/*
 * Builds the table of 18 achievement records from their XML resources. LoadAll walks the ids and
 * hands each text to FromText, which checks that the document belongs to that id before it takes
 * the texts. A record that fails stays in the table as a blank, so an index into the table is also
 * the achievement's id. All hands out the shared table and loads it on first use.
 */
#include "meta/Achive.h"

#include <cstdio>
#include <optional>

#include "platform/services/Xml.h"
#include "platform/storage/Paths.h"

namespace pr {
namespace {

constexpr int kFirstSpecial = 9;

std::array<Achive, 18> g_records;
bool g_loaded = false;

// The first element named `name` in the document, or nothing.
std::optional<std::string> FirstText(std::string_view document, const char* name) {
  // Returning false ends the walk at the first match; going on would let a later element overwrite
  // it. An element without text gives an empty string, which still counts as found.
  std::optional<std::string> found;
  Xml::ForEachElement(document, name, [&](const XmlElement& e) {
    found = e.text;
    return false;
  });
  return found;
}

// The fallback record: no texts, with `special` worked out from the id alone, so 8 gives false and
// 9 gives true.
Achive Blank(int id) {
  Achive a;
  a.id = id;
  a.special = id >= kFirstSpecial;
  return a;
}

}  // namespace

Achive::ReadResult Achive::FromText(int id, std::string_view document, Achive& into, std::string* why) {
  // Blanking comes first so that a failure leaves no texts of an earlier record, and because the
  // check of the special attribute below compares against the value set here.
  into = Blank(id);
  std::string reason;
  bool ok = false;
  XmlReadResult read = Xml::ForEachElement(document, "achive", [&](const XmlElement& e) {
    const std::string* idText = e.Attribute("id");
    const std::string* specialText = e.Attribute("special");
    // The ids are compared as text, so "07" is not accepted for record 7.
    if (!idText || *idText != std::to_string(id)) {
      reason = "the record is not that of achievement " + std::to_string(id);
    } else if (!specialText || *specialText != (into.special ? "true" : "false")) {
      reason = std::string("special must be ") + (into.special ? "true" : "false");
    } else {
      ok = true;
    }
    return false;
  });
  if (!read.wellFormed) reason = "not well-formed XML: " + read.error;
  else if (!ok && reason.empty()) reason = "no <achive> element";
  // The texts go into a copy. If the seventh field is missing, the six already taken are dropped
  // with it and `into` stays blank.
  Achive filled = into;
  struct Field {
    const char* name;
    std::string Achive::*text;
  };
  static const Field fields[] = {{"archName", &Achive::archName},   {"archNameRu", &Achive::archNameRu},
                                 {"descrip", &Achive::descrip},     {"descripRu", &Achive::descripRu},
                                 {"value1", &Achive::value1},       {"value2", &Achive::value2},
                                 {"value3", &Achive::value3},       {"value1Ru", &Achive::value1Ru},
                                 {"value2Ru", &Achive::value2Ru},   {"value3Ru", &Achive::value3Ru}};
  for (const Field& f : fields) {
    if (!ok) break;
    std::optional<std::string> text = FirstText(document, f.name);
    if (!text) {
      ok = false;
      reason = std::string("no <") + f.name + ">";
      break;
    }
    filled.*f.text = *text;
  }
  if (why) *why = reason;
  if (!ok) return ReadResult::Damaged;
  into = filled;
  return ReadResult::Read;
}

void Achive::LoadAll() {
  for (int id = 0; id < static_cast<int>(g_records.size()); ++id) {
    Achive& record = g_records[static_cast<std::size_t>(id)];
    const std::string file = ResourceName(id);
    std::optional<std::string> text = Resources::ReadText(file);
    std::string why;
    if (!text) {
      record = Blank(id);
      why = "not found";
    } else if (FromText(id, *text, record, &why) == ReadResult::Read) {
      continue;
    }
    std::fprintf(stderr, "pitchrun: %s: %s; its card shows no texts\n", file.c_str(), why.c_str());
  }
  // Set even when some records failed, so All does not read the files and print the warnings again
  // on every call.
  g_loaded = true;
}

const std::array<Achive, 18>& Achive::All() {
  if (!g_loaded) LoadAll();
  return g_records;
}

}  // namespace pr
