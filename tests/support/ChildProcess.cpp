/*
 * Runs a callback in a forked child and returns its exit status, 128 plus the signal number if a
 * signal ended it (137 for signal 9), or -1 if forking or waiting failed.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace pr::test {

int RunInChild(const std::function<int()>& body, const ChildOptions& options) {
  // Output still buffered at the fork would be copied into the child and written twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (!options.stderrFile.empty()) {
      int fd = open(options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0 || dup2(fd, 2) < 0) _exit(120);
      close(fd);
    }
    constexpr uid_t kNobody = 65534;
    // Groups go before the user: once setuid has given up root, the other two calls would be
    // refused.
    if (options.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(121);
    int status = body();
    std::fflush(nullptr);
    // Leaves without running the exit handlers and static destructors inherited from the parent,
    // which is why the flush above is explicit.
    _exit(status);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace pr::test
