/*
 * Runs one background child process to learn the desktop's setting and combines it with an
 * environment variable that takes precedence. AskDesktop starts the child and returns; the pipe is
 * then drained and the exit noticed only when Requested is called, which polls without blocking.
 * All of this lives in a single static Query that owns the child's pid and the pipe's read end
 * until Finish releases them.
 */
#include "platform/device/ReducedMotion.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace pr {
namespace {

constexpr auto kPatience = std::chrono::seconds(1);

struct Query {
  pid_t pid = -1;
  int out = -1;
  std::string read;
  std::chrono::steady_clock::time_point started;
  // Stays set after a failure or timeout, so the desktop is not asked again until Reset.
  bool asked = false;
  std::optional<bool> answer;
};

Query& Current() {
  static Query q;
  return q;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Releases the child and the pipe. The kill comes before the blocking waitpid so that the wait is
// short, and the wait itself keeps the child from remaining a zombie.
void Finish(Query& q, bool killIt) {
  if (q.pid > 0) {
    if (killIt) kill(q.pid, SIGKILL);
    waitpid(q.pid, nullptr, 0);
  }
  if (q.out >= 0) close(q.out);
  q.pid = -1;
  q.out = -1;
}

/// Reads what gsettings wrote so far; takes its answer once it has exited.
void Poll(Query& q) {
  if (q.pid <= 0) return;
  char buffer[256];
  for (ssize_t n; (n = read(q.out, buffer, sizeof buffer)) > 0 && q.read.size() < 4096;) q.read.append(buffer, static_cast<std::size_t>(n));
  int status = 0;
  const pid_t done = waitpid(q.pid, &status, WNOHANG);
  if (done == q.pid) {
    // The child is already reaped, so its pid is forgotten first; otherwise Finish would wait on a
    // number that is no longer ours.
    q.pid = -1;
    // Picks up output written between the first drain and the exit.
    for (ssize_t n; (n = read(q.out, buffer, sizeof buffer)) > 0 && q.read.size() < 4096;) q.read.append(buffer, static_cast<std::size_t>(n));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) q.answer = ReducedMotion::FromGsettings(q.read);
    Finish(q, false);
    return;
  }
  if (done < 0 || std::chrono::steady_clock::now() - q.started > kPatience) Finish(q, true);
}

}  // namespace

std::optional<bool> ReducedMotion::FromEnvironment(const char* value) {
  if (!value) return std::nullopt;
  const std::string_view v = Trim(value);
  if (v == "1" || v == "true" || v == "yes") return true;
  if (v == "0" || v == "false" || v == "no") return false;
  return std::nullopt;
}

std::optional<bool> ReducedMotion::FromGsettings(std::string_view output) {
  const std::string_view v = Trim(output);
  // The setting says whether animations are enabled, so its meaning is the reverse of the answer.
  if (v == "false") return true;
  if (v == "true") return false;
  return std::nullopt;
}

void ReducedMotion::AskDesktop() {
  Query& q = Current();
  if (q.asked) return;
  q.asked = true;
  if (FromEnvironment(std::getenv("PITCHRUN_REDUCED_MOTION"))) return;
  int pipeFds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made by dup2 as its
  // stdout survives.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char* argv[] = {const_cast<char*>("gsettings"), const_cast<char*>("get"),
                  const_cast<char*>("org.gnome.desktop.interface"), const_cast<char*>("enable-animations"), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, "gsettings", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or reading would never reach end of file.
  close(pipeFds[1]);
  if (failed != 0) {
    close(pipeFds[0]);
    return;
  }
  // Without this, Poll's read would stall the caller until the child wrote something.
  fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
  q.pid = pid;
  q.out = pipeFds[0];
  q.started = std::chrono::steady_clock::now();
}

bool ReducedMotion::Requested() {
  // Tests whether a value was recognised, not whether it is true: "0" returns false here and the
  // desktop's answer is not consulted.
  if (std::optional<bool> env = FromEnvironment(std::getenv("PITCHRUN_REDUCED_MOTION"))) return *env;
  Query& q = Current();
  Poll(q);
  return q.answer.value_or(false);
}

void ReducedMotion::Reset() {
  Query& q = Current();
  Finish(q, true);
  q = Query{};
}

}  // namespace pr
