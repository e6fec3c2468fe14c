/*
 * Decides where the game keeps its data and cache, where it looks for read-only resources, and how
 * it writes files. The directories and the root list are process-wide values, set to defaults at
 * first use and replaceable through the setters. Resource lookup tries the roots in order, so an
 * earlier root hides the same file in a later one. Writing goes through a temporary file, so a
 * failed write leaves the old file in place.
 */
#include "platform/storage/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pr {
namespace {

std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome) {
  const char* xdg = std::getenv(variable);
  // A variable that is set but empty counts as unset. With XDG_DATA_HOME unset and HOME at
  // /home/u, the data directory is /home/u/.local/share/pitchrun; without HOME it starts from the
  // current directory.
  if (xdg && *xdg) return std::filesystem::path(xdg) / "pitchrun";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "pitchrun";
}

std::filesystem::path& DataDirStorage() {
  // The environment is read once, at the first call; later changes to it have no effect here.
  static std::filesystem::path dir = Paths::DefaultDataDir();
  return dir;
}
std::filesystem::path& CacheDirStorage() {
  static std::filesystem::path dir = Paths::DefaultCacheDir();
  return dir;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& dir) {
  // Compares whole path components, so /b/game2/run is not inside /b/game, although the text
  // starts the same.
  auto [end, rest] = std::mismatch(dir.begin(), dir.end(), file.begin(), file.end());
  return end == dir.end();
}

// Beside the executable first, so an installed or moved game reads its own copy; the source tree
// only serves executables that were built and run in the build tree.
std::vector<std::filesystem::path> DefaultRoots() {
  std::vector<std::filesystem::path> roots;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // An executable at /opt/g/bin/run gives /opt/g/bin/resources and then /opt/g/share/pitchrun.
    roots.push_back(exe.parent_path() / "resources");
    roots.push_back(exe.parent_path().parent_path() / "share" / "pitchrun");
  }
  // When the link cannot be read, `exe` is no use for the test, and the source tree is taken. Just
  // one of the two built-in paths is added, as the last root.
  if (ec || IsInside(exe, PITCHRUN_BUILD_DIR)) roots.emplace_back(PITCHRUN_SOURCE_RESOURCES);
  else roots.emplace_back(PITCHRUN_INSTALLED_RESOURCES);
  return roots;
}

std::vector<std::filesystem::path>& RootStorage() {
  static std::vector<std::filesystem::path> roots = DefaultRoots();
  return roots;
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path Paths::DefaultCacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }
void Paths::SetDataDir(std::filesystem::path dir) { DataDirStorage() = std::move(dir); }
void Paths::SetCacheDir(std::filesystem::path dir) { CacheDirStorage() = std::move(dir); }
const std::filesystem::path& Paths::DataDir() { return DataDirStorage(); }
const std::filesystem::path& Paths::CacheDir() { return CacheDirStorage(); }

bool Paths::PrepareWritableDir(const std::filesystem::path& dir, std::string* why) {
  std::error_code ec;
  // An existing directory is no error here, so this can run at each start.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    if (why) *why = ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir)) {
    if (why) *why = "it is not a directory";
    return false;
  }
  // Creating files in a directory takes both write and search permission.
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    if (why) *why = "it is not writable";
    return false;
  }
  return true;
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) { RootStorage() = std::move(roots); }
const std::vector<std::filesystem::path>& Resources::Roots() { return RootStorage(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view relative) {
  for (const auto& root : RootStorage()) {
    std::filesystem::path candidate = root / relative;
    std::error_code ec;
    // With the error code passed in, a root that is missing or unreadable is simply passed over
    // instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view relative) {
  auto path = Find(relative);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // Binary mode and the raw buffer keep the bytes as they are. An empty file gives an empty
  // string, while nullopt means it was not found or could not be opened.
  text << in.rdbuf();
  return text.str();
}

bool Files::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* why) {
  std::filesystem::path temp = path;
  // Appended to the full name, so save.dat becomes save.dat.part in the same directory. A rename
  // cannot cross file systems, and this keeps both names on one.
  temp += ".part";
  {
    // The stream closes at the end of this block. Renaming while it was open could put a file in
    // place whose last bytes were still buffered.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (why) *why = "cannot open " + temp.string() + " for writing";
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (why) *why = "writing " + temp.string() + " failed";
      return false;
    }
  }
  std::error_code ec;
  // On POSIX the rename replaces an existing file in one step, so a reader finds either the old
  // content or the new.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is taken first, because the removal below reuses `ec`.
    if (why) *why = ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool Files::WriteText(const std::filesystem::path& path, std::string_view text, std::string* why) {
  // Passes a view of the same bytes, without copying or adding a closing zero.
  return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, why);
}

}  // namespace pr
