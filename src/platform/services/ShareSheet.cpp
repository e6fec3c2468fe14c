/*
 * Shares by copying the text to the clipboard and then starting xdg-open on the picture file.
 * Current creates the desktop sheet when none is installed. Share calls `done` before it returns,
 * on success and on failure, and does not wait for the viewer to close.
 */
#include "platform/services/ShareSheet.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace pr {
namespace {

std::unique_ptr<ShareSheet>& Installed() {
  static std::unique_ptr<ShareSheet> sheet;
  return sheet;
}

std::string& Clipboard() {
  static std::string text;
  return text;
}

void CopyToClipboard(const std::string& text) {
  Clipboard() = text;
  // SDL's clipboard needs its video subsystem; the copy kept above works without it.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

// Starts `program file` without a shell and without waiting for it; a thread of its own reaps it.
bool StartViewer(const std::string& program, const std::filesystem::path& file, std::string* why) {
  std::string fileArg = file.string();
  // The array only points at the two strings, so both must live until the spawn returns. The
  // closing null marks its end.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), fileArg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so errno is not consulted.
  int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    *why = std::string("starting ") + program + " failed: " + std::strerror(error);
    return false;
  }
  // An exited child stays a zombie until someone waits for it. The thread holds its own copy of
  // pid because it outlives this call.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

ShareSheet& ShareSheet::Current() {
  std::unique_ptr<ShareSheet>& sheet = Installed();
  if (!sheet) sheet = std::make_unique<DesktopShareSheet>();
  return *sheet;
}

void ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) { Installed() = std::move(sheet); }

const std::string& DesktopShareSheet::clipboardText() { return Clipboard(); }

std::string DesktopShareSheet::FindViewer() {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string_view dirs(path);
  while (!dirs.empty()) {
    std::size_t colon = dirs.find(':');
    // Without a colon the count is npos, which takes the whole rest. "/usr/bin:bin:/opt" tries
    // /usr/bin, skips bin and tries /opt.
    std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty() || dir.front() != '/') continue;  // a relative entry would depend on where we run
    std::filesystem::path candidate = std::filesystem::path(dir) / "xdg-open";
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

void DesktopShareSheet::Share(const ShareRequest& request, Done done) {
  // Copied first, so the text is on the clipboard even when the result is "Failed".
  CopyToClipboard(request.text);
  std::string viewer = FindViewer();
  if (viewer.empty()) {
    if (done) done("Failed", "no picture viewer found");
    return;
  }
  std::string why;
  // An absolute path begins with a slash, so a file name starting with a dash cannot be read as an
  // option.
  std::filesystem::path file = std::filesystem::absolute(request.file);
  if (!StartViewer(viewer, file, &why)) {
    if (done) done("Failed", why);
    return;
  }
  if (done) done("Shared", viewer);
}

}  // namespace pr
