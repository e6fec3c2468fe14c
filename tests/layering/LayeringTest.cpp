// Holds the source tree to its layering: the libraries stay inside the platform, the platform
// knows nothing of the game, private implementation headers stay in their area, and each game
// folder includes only what the design's table of game folders allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kGameFolders = {"app", "core", "player", "run", "pitch", "meta", "tutorial", "bot", "scenes"};

/// Where the booster flags live: the one header of meta that player, run and pitch may include.
constexpr const char* kBoosterFlags = "meta/UIMainMenu.h";

/// Headers of the libraries the platform is built on.
bool IsLibraryHeader(const std::string& header) {
  static constexpr std::string_view prefixes[] = {
      "SDL/", "SDL2/", "SDL_", "SDL.", "GL/", "GLES", "EGL/", "KHR/", "bullet/", "Bullet", "LinearMath/", "btBullet",
      "recastnavigation/", "Recast", "Detour", "AL/", "al.h", "alc.h", "sqlite3", "pugixml", "stb/", "stb_"};
  return std::any_of(std::begin(prefixes), std::end(prefixes),
                     [&](std::string_view prefix) { return header.starts_with(prefix); });
}

/// The header named by an include line, and whether it was quoted; none for any other line.
std::optional<std::pair<std::string, bool>> IncludedHeader(std::string_view line) {
  auto skipSpace = [&] { while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1); };
  skipSpace();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipSpace();
  if (line.empty() || (line.front() != '<' && line.front() != '"')) return std::nullopt;
  const bool quoted = line.front() == '"';
  line.remove_prefix(1);
  const std::size_t end = line.find(quoted ? '"' : '>');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  return std::pair{std::string(line.substr(0, end)), quoted};
}

/// The first folder of a path relative to src/ ("run/EnemyMove.h" -> "run").
std::string Top(const std::string& path) { return path.substr(0, path.find('/')); }

/// The platform area of a path under platform/ ("platform/render/gl/X.h" -> "render").
std::string Area(const std::string& path) {
  const std::size_t from = path.find('/') + 1;
  return path.substr(from, path.find('/', from) - from);
}

/// A private implementation header: in a subfolder of a platform area, or named *Impl.h.
bool IsPrivateHeader(const std::string& header) {
  if (Top(header) != "platform") return false;
  const bool inSubfolder = std::count(header.begin(), header.end(), '/') >= 3;
  const bool impl = header.size() > 6 && header.compare(header.size() - 6, 6, "Impl.h") == 0;
  return inSubfolder || impl;
}

/// What a game folder may include besides the platform and itself.
std::string Allowed(const std::string& folder, const std::string& target, const std::string& header) {
  if (folder == "app") return "";
  if (target == "bot" || target == "scenes") return target + " is included by app only";
  if (target == "app") return "app is included by nobody";
  if (folder == "core") return "core includes nothing else of the game";
  if (folder == "player" || folder == "run" || folder == "pitch") {
    if (target == "core" || target == "player" || target == "run" || target == "pitch") return "";
    if (header == kBoosterFlags) return "";
    return folder + " may include core, player, run, pitch and from meta only the booster flags (" + kBoosterFlags + ")";
  }
  if (folder == "meta" || folder == "tutorial") {
    if (target == "core" || target == "player" || target == "run" || target == "pitch") return "";
    return folder + " may include core, player, run and pitch";
  }
  return "";  // bot and scenes: any game folder
}

/// The rule that `file` (relative to src/) breaks by including `header`, or nothing.
/// `quoted` is whether the include is written "..." rather than <...>.
std::optional<std::string> Broken(const std::string& file, const std::string& header, bool quoted) {
  const std::string folder = Top(file);
  const bool fromPlatform = folder == "platform";
  if (IsLibraryHeader(header)) {
    if (!fromPlatform) return "a game file includes a library header; only platform implementation files may";
    return std::nullopt;
  }
  if (!quoted) return std::nullopt;  // the standard library
  const std::string target = Top(header);
  if (fromPlatform && kGameFolders.count(target))
    return "platform code includes a game header";
  if (IsPrivateHeader(header) && (!fromPlatform || Area(file) != Area(header)))
    return "a private implementation header of platform/" + Area(header) + " is included from outside it";
  if (!fromPlatform && kGameFolders.count(target) && target != folder) {
    std::string why = Allowed(folder, target, header);
    if (!why.empty()) return why;
  }
  return std::nullopt;
}

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string header;
  bool quoted;
};

std::vector<Include> IncludesUnder(const fs::path& root) {
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      if (auto header = IncludedHeader(text)) found.push_back({file, line, header->first, header->second});
    }
  }
  return found;
}

TEST(Layering, EachRuleCatchesWhatItForbidsAndLetsThroughWhatItAllows) {
  struct Case {
    const char* file;
    const char* header;
    bool quoted;
    bool broken;
  };
  const std::array cases = {
      Case{"run/EnemyMove.cpp", "SDL.h", false, true},
      Case{"scenes/football/Stadium.cpp", "btBulletDynamicsCommon.h", false, true},
      Case{"core/Diction.cpp", "pugixml.hpp", false, true},
      Case{"app/Game.cpp", "sqlite3.h", false, true},
      Case{"pitch/Flag.cpp", "DetourNavMesh.h", false, true},
      Case{"platform/storage/Prefs.cpp", "sqlite3.h", false, false},
      Case{"platform/render/Camera.cpp", "player/Player.h", true, true},
      Case{"platform/scene/Scene.cpp", "core/SceneNames.h", true, true},
      Case{"scenes/MainMenu.cpp", "platform/render/gl/Shaders.h", true, true},
      Case{"platform/ui/Text.cpp", "platform/render/GlRendererImpl.h", true, true},
      Case{"platform/render/Renderer.cpp", "platform/render/gl/Shaders.h", true, false},
      Case{"platform/physics/PhysicsWorld.cpp", "platform/physics/PhysicsWorldImpl.h", true, false},
      Case{"core/PointCounter.cpp", "pitch/CommentSystem.h", true, true},
      Case{"core/PointCounter.cpp", "core/RunFeeds.h", true, false},
      Case{"run/EnemyCount.cpp", "meta/UIMainMenu.h", true, false},
      Case{"player/Player.cpp", "meta/Shop.h", true, true},
      Case{"pitch/Flag.cpp", "run/EnemyMove.h", true, false},
      Case{"meta/Gallery.cpp", "tutorial/Lesson.h", true, true},
      Case{"tutorial/Lesson.cpp", "pitch/Flag.h", true, false},
      Case{"run/CameraMove.cpp", "bot/AutoplayBrain.h", true, true},
      Case{"meta/UIMainMenu.cpp", "scenes/Scenes.h", true, true},
      Case{"bot/AutoplaySystem.cpp", "meta/UIMainMenu.h", true, false},
      Case{"scenes/Shop.cpp", "meta/Shop.h", true, false},
      Case{"app/Game.cpp", "bot/AutoplaySystem.h", true, false},
      Case{"app/Game.cpp", "scenes/Scenes.h", true, false},
      Case{"scenes/football/Stewards.cpp", "app/Game.h", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Broken(c.file, c.header, c.quoted).has_value(), c.broken) << c.file << " includes " << c.header;
}

TEST(Layering, TheSourceTreeKeepsEveryRule) {
  const fs::path root = PITCHRUN_SOURCE_ROOT;
  ASSERT_TRUE(fs::is_directory(root / "platform")) << root;
  const std::vector<Include> includes = IncludesUnder(root);
  ASSERT_GT(includes.size(), 100u) << "the sources were read";
  for (const Include& inc : includes)
    if (auto why = Broken(inc.file, inc.header, inc.quoted))
      ADD_FAILURE() << "src/" << inc.file << ":" << inc.line << ": includes " << inc.header << ": " << *why;
}

}  // namespace
