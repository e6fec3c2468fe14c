/*
 * Turns keys into localised text along two separate paths. Awake loads the stored language into
 * the shared dictionary, which Lookup reads, so Lookup gives back bare keys until a load has
 * succeeded. FindIn keeps a cache of its own per language, so TextIn can serve a language other
 * than the loaded one. Both paths fill their maps through ParseInto, and only FindIn tells the
 * caller that a text is absent.
 */
#include "core/Diction.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/SavedKeys.h"
#include "platform/device/Device.h"
#include "platform/services/Xml.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"

namespace pr {

Diction::Map Diction::dictionary;

namespace {

// A code names a file, so it may not reach outside the language folder.
bool IsLanguageCode(std::string_view lang) {
  // Only lower-case a–z passes: "en" is accepted, while an empty code, "EN" and "en-GB" are not.
  return !lang.empty() && std::all_of(lang.begin(), lang.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string RootList() {
  std::string list;
  for (const auto& root : Resources::Roots()) list += (list.empty() ? "" : ", ") + root.string();
  return list;
}

// Each scene change reloads, so a broken resource would otherwise be reported again and again.
void ReportOnce(const std::string& line) {
  static std::set<std::string> reported;
  if (reported.insert(line).second) std::fprintf(stderr, "pitchrun: %s\n", line.c_str());
}

}  // namespace

Diction::LoadResult Diction::LoadFromText(std::string_view document, std::string* why) {
  return ParseInto(document, dictionary, why);
}

Diction::LoadResult Diction::ParseInto(std::string_view document, Map& into, std::string* why) {
  into.clear();
  LoadResult result = LoadResult::Loaded;
  std::string reason;
  int index = 0;
  XmlReadResult read = Xml::ForEachElement(document, "object", [&](const XmlElement& entry) {
    ++index;
    const std::string* name = entry.Attribute("name");
    if (!name) {
      result = LoadResult::StoppedAtNamelessEntry;
      reason = "entry " + std::to_string(index) + " has no name; loading stopped there";
      return false;
    }
    // emplace leaves an existing entry alone, so the first text of a repeated name is the one
    // kept.
    if (!into.emplace(*name, entry.text).second) {
      result = LoadResult::StoppedAtRepeatedName;
      reason = "entry " + std::to_string(index) + " repeats the name \"" + *name + "\"; loading stopped there";
      return false;
    }
    return true;
  });
  // A syntax error outranks the other results and throws away the entries read before it, so
  // broken XML never leaves a half-filled map.
  if (!read.wellFormed) {
    into.clear();
    result = LoadResult::NotWellFormed;
    reason = "not well-formed XML: " + read.error;
  }
  if (why) *why = reason;
  return result;
}

Diction::LoadResult Diction::LoadDictionary(const std::string& lang) {
  // Cleared before any check, so after a failed load the texts show as keys and not in the
  // previous language.
  dictionary.clear();
  if (!IsLanguageCode(lang)) {
    ReportOnce("\"" + lang + "\" is not a language code; texts will show their keys");
    return LoadResult::Missing;
  }
  const std::string file = ResourceName(lang);
  std::optional<std::string> text = Resources::ReadText(file);
  if (!text) {
    ReportOnce(file + ": not found (looked in " + RootList() + "); texts will show their keys");
    return LoadResult::Missing;
  }
  std::string why;
  LoadResult result = LoadFromText(*text, &why);
  if (result != LoadResult::Loaded) ReportOnce(file + ": " + why);
  return result;
}

std::string Diction::Lookup(std::string_view key) {
  auto found = dictionary.find(key);
  if (found != dictionary.end()) return found->second;
  Device::DebugLog("dictionary has no \"" + std::string(key) + "\"");
  return std::string(key);
}

std::optional<std::string> Diction::FindIn(std::string_view lang, std::string_view key) {
  static std::map<std::string, Map, std::less<>> languages;
  auto known = languages.find(lang);
  // A language is stored even when its code is refused or its resource is absent, then as an empty
  // map, so each is tried once and a later change to the resource goes unnoticed. A parse that
  // stops early is kept as far as it got, without a report.
  if (known == languages.end()) {
    Map texts;
    if (IsLanguageCode(lang))
      if (std::optional<std::string> document = Resources::ReadText(ResourceName(lang))) ParseInto(*document, texts, nullptr);
    known = languages.emplace(std::string(lang), std::move(texts)).first;
  }
  auto found = known->second.find(key);
  if (found != known->second.end()) return found->second;
  return std::nullopt;
}

std::string Diction::TextIn(std::string_view lang, std::string_view key) {
  if (std::optional<std::string> text = FindIn(lang, key)) return *text;
  Device::DebugLog("\"" + std::string(lang) + "\" texts have no \"" + std::string(key) + "\"");
  return std::string(key);
}

void Diction::Awake() { LoadDictionary(Prefs::GetString(keys::Settings_Lang, "en")); }

}  // namespace pr
