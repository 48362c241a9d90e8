#include "shell/EachMonitor.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

std::vector<TMonitorCopy> PlanCopies(const std::vector<std::string>& monitors, bool each, const std::string& chosen,
                                     std::string& error) {
  std::vector<TMonitorCopy> copies;
  if (monitors.empty()) {
    error = "no monitor is known";
    return copies;
  }
  std::size_t drawn = monitors.size();
  if (!each) {
    const bool number = !chosen.empty() && chosen.find_first_not_of("0123456789") == std::string::npos;
    for (std::size_t i = 0; i < monitors.size(); ++i)
      if (number ? chosen == std::to_string(i) : monitors[i] == chosen) drawn = i;
    if (drawn == monitors.size()) {
      std::string known;
      for (const std::string& m : monitors) known += (known.empty() ? "" : ", ") + m;
      error = "there is no monitor '" + chosen + "'; the monitors are " + known;
      return copies;
    }
  }
  for (std::size_t i = 0; i < monitors.size(); ++i) copies.push_back(TMonitorCopy{monitors[i], !each && i != drawn});
  return copies;
}

std::vector<std::string> CopyArguments(const std::vector<std::string>& args, const TMonitorCopy& copy) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--each-monitor" || a == "-each-monitor" || a.starts_with("--others=") || a.starts_with("-others="))
      continue;
    if (a == "--others" || a == "-others") {
      ++i;  // and its value
      continue;
    }
    out.push_back(a);
  }
  // The last --monitor counts, so one given before is overruled.
  out.push_back("--monitor");
  out.push_back(copy.Monitor);
  if (copy.Blank) out.push_back("--blank");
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

int RunCopies(const char* program, const std::vector<std::string>& args, const std::vector<TMonitorCopy>& copies) {
  // The signals are taken one at a time by sigwaitinfo below, never by a handler.
  sigset_t watched, before;
  sigemptyset(&watched);
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&watched, s);
  sigprocmask(SIG_BLOCK, &watched, &before);
  std::vector<pid_t> running;
  int code = 0;
  for (const TMonitorCopy& copy : copies) {
    pid_t pid = Spawn(program, CopyArguments(args, copy), before);
    if (pid > 0)
      running.push_back(pid);
    else
      code = 1;
  }
  bool handedOn = false;
  while (!running.empty()) {
    siginfo_t info;
    if (sigwaitinfo(&watched, &info) < 0) continue;
    if (info.si_signo != SIGCHLD) {
      handedOn = true;
      for (pid_t pid : running) kill(pid, SIGTERM);
      continue;
    }
    int status = 0;
    pid_t pid;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
      std::erase(running, pid);
      const bool fine = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                        (handedOn && ((WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) ||
                                      (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)));
      if (!fine && code == 0) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return code;
}
