#pragma once
// The localisation dictionary: key → text in the current language, from the resource
// "lang/<code>.xml". A scene that carries a Diction reloads it in the stored language.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace pr {

class Diction : public Component {
 public:
  /// One for the whole program; each load empties it and fills it again.
  using Map = std::map<std::string, std::string, std::less<>>;
  static Map dictionary;

  enum class LoadResult {
    Loaded,                  // every entry of the resource is in the dictionary
    Missing,                 // no such resource (or no such language code): the dictionary is empty
    NotWellFormed,           // the resource is not XML: the dictionary is empty
    StoppedAtNamelessEntry,  // an entry without "name": the entries before it were kept
    StoppedAtRepeatedName,   // a name seen before: the entries before it were kept
  };

  /// Empties the dictionary and fills it from the resource of `lang` ("en", "ru"). Anything but
  /// Loaded is said once per file and reason on stderr; the game goes on.
  static LoadResult LoadDictionary(const std::string& lang);
  /// The same from the text of a resource; `why` says what went wrong when not Loaded.
  static LoadResult LoadFromText(std::string_view document, std::string* why = nullptr);
  /// The text of `key`; the key itself, with a debug-log line, when the loaded resource lacks it.
  static std::string Lookup(std::string_view key);
  /// The text of `key` in language `lang`, read from that language's resource (once per language)
  /// without touching `dictionary`: scenes take both languages of their static texts from here.
  /// The key itself when the resource lacks it.
  static std::string TextIn(std::string_view lang, std::string_view key);
  /// The same, but nothing when the resource lacks the key.
  static std::optional<std::string> FindIn(std::string_view lang, std::string_view key);
  /// The resource that holds language `lang`.
  static std::string ResourceName(std::string_view lang) { return "lang/" + std::string(lang) + ".xml"; }

  /// On creation: loads the stored language, before any component of the scene starts.
  void Awake() override;

 private:
  static LoadResult ParseInto(std::string_view document, Map& into, std::string* why);
};

}  // namespace pr
