#include "shell/EachMonitor.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

std::vector<std::string> CopyArguments(const std::vector<std::string>& args, const std::string& monitor) {
  std::vector<std::string> out;
  for (const std::string& a : args)
    if (a != "--each-monitor" && a != "-each-monitor") out.push_back(a);
  // The last --monitor counts, so one given before is overruled.
  out.push_back("--monitor");
  out.push_back(monitor);
  return out;
}

namespace {

pid_t Spawn(const char* program, const std::vector<std::string>& words, const sigset_t& mask) {
  std::vector<std::string> storage{"quorbs44"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &mask);  // the copy gets the signals this one holds
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, program, nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    std::fprintf(stderr, "quorbs44: --each-monitor: could not start a copy: %s\n", std::strerror(err));
    return -1;
  }
  return pid;
}

}  // namespace

int RunEachMonitor(const char* program, const std::vector<std::string>& args,
                   const std::vector<std::string>& monitors) {
  if (monitors.empty()) {
    std::fprintf(stderr, "quorbs44: --each-monitor: no monitor is known\n");
    return 1;
  }
  // The signals are taken one at a time by sigwaitinfo below, never by a handler.
  sigset_t watched, before;
  sigemptyset(&watched);
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&watched, s);
  sigprocmask(SIG_BLOCK, &watched, &before);
  std::vector<pid_t> copies;
  int code = 0;
  for (const std::string& m : monitors) {
    pid_t pid = Spawn(program, CopyArguments(args, m), before);
    if (pid > 0)
      copies.push_back(pid);
    else
      code = 1;
  }
  bool handedOn = false;
  while (!copies.empty()) {
    siginfo_t info;
    if (sigwaitinfo(&watched, &info) < 0) continue;
    if (info.si_signo != SIGCHLD) {
      handedOn = true;
      for (pid_t pid : copies) kill(pid, SIGTERM);
      continue;
    }
    int status = 0;
    pid_t pid;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
      std::erase(copies, pid);
      const bool fine = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                        (handedOn && ((WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) ||
                                      (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)));
      if (!fine && code == 0) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return code;
}
