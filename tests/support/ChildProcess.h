#pragma once
// Runs part of a test in a forked child: a process to kill, a second copy of the game, or a
// player without root's right to write any file.
#include <filesystem>
#include <functional>

namespace pr::test {

struct ChildOptions {
  bool unprivileged = false;             // a child running as root becomes "nobody" first
  std::filesystem::path stderrFile;      // where the child's stderr goes, when set
};

/// Runs `body` in a child and returns its exit status (128 + the signal when one killed it).
int RunInChild(const std::function<int()>& body, const ChildOptions& options = {});

}  // namespace pr::test
