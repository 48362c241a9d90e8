/*
 * Plans one child process per monitor, builds each one's argument list, starts them and waits in a
 * single poll loop until the last has ended. A plan from PlanCopies goes to RunCopies, which
 * passes each entry through CopyArguments to Spawn. Signals, added outputs and a stop request all
 * arrive through descriptors, so one thread handles them in turn. A started child's
 * EndWithTheStarterIfACopy relies on the process id that Spawn put in its environment.
 */
#include "shell/EachMonitor.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

#include "platform/backend/Backend.h"
#include "shell/CommandLine.h"

extern char** environ;

std::vector<TMonitorCopy> PlanCopies(const std::vector<std::string>& monitors, bool each, const std::string& chosen,
                                     std::string& error) {
  std::vector<TMonitorCopy> copies;
  if (monitors.empty()) {
    error = "no monitor is known";
    return copies;
  }
  // The value monitors.size() stands for no match; with equal names the last one wins. A choice of
  // digits only is compared with the index as text: for {DP-1, HDMI-A-1}, 1 draws on HDMI-A-1 and
  // blanks DP-1, while 01 matches nothing and gives the error.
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
  // With {--fps, --others, black} and a copy for DP-1 the result is {--fps, --monitor, DP-1}. An
  // --others that is the last word moves i past the end, which just ends the loop.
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
  if (copy.Seed) {
    out.push_back("--seed");
    out.push_back(std::to_string(*copy.Seed));
  }
  if (copy.Blank) out.push_back("--blank");
  return out;
}

namespace {

// A seed no other copy is likely to get, within --seed's range.
std::uint32_t FreshSeed() {
  std::uint32_t value = 0;
  if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value))
    value = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint32_t>(getpid());
  // The modulus is 1000000000, so the result runs from 0 to MaxSeed.
  return value % (MaxSeed + 1u);
}

pid_t Spawn(const char* program, const std::vector<std::string>& words, const sigset_t& mask) {
  std::vector<std::string> storage{"quorbs44"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // The pointers go into storage, so it must be complete before they are taken and must outlive
  // the spawn call.
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  // The copy's environment: this one's, and which process it is a copy of.
  std::vector<std::string> environment;
  const std::size_t length = std::strlen(CopyOfVariable);
  // An inherited entry is dropped so that the variable appears once; the test for the equals sign
  // keeps longer names that begin the same.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, CopyOfVariable, length) != 0 || (*e)[length] != '=') environment.push_back(*e);
  environment.push_back(std::string(CopyOfVariable) + "=" + std::to_string(getpid()));
  std::vector<char*> envp;
  for (std::string& s : environment) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &mask);  // the copy gets the signals this one holds
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, program, nullptr, &attr, argv.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    std::fprintf(stderr, "quorbs44: --each-monitor: could not start a copy: %s\n", std::strerror(err));
    return -1;
  }
  return pid;
}

}  // namespace

int RunCopies(const char* program, const std::vector<std::string>& args, const std::vector<TMonitorCopy>& copies,
              bool seedEach, MonitorWatch* watch, const TCopyEnding* ending) {
  // The signals are read from a descriptor below, never taken by a handler.
  sigset_t watched, before;
  sigemptyset(&watched);
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&watched, s);
  // Blocking comes before the first spawn, so a copy that ends at once leaves its SIGCHLD pending
  // for the descriptor. Each copy is given the earlier mask, since it would otherwise inherit the
  // block and not react to a SIGTERM handed on.
  sigprocmask(SIG_BLOCK, &watched, &before);
  const int signals = signalfd(-1, &watched, SFD_CLOEXEC);
  if (signals < 0) {
    std::fprintf(stderr, "quorbs44: --each-monitor: no way to wait for the copies: %s\n", std::strerror(errno));
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return 1;
  }
  std::map<pid_t, std::string> running;  // each copy's monitor
  std::vector<std::string> started;      // every monitor that got a copy
  int code = 0;
  auto start = [&](TMonitorCopy copy) {
    // The name is noted even when the spawn fails, so a later watch event does not try that
    // monitor again.
    started.push_back(copy.Monitor);
    if (seedEach && !copy.Seed) copy.Seed = FreshSeed();
    pid_t pid = Spawn(program, CopyArguments(args, copy), before);
    if (pid > 0)
      running[pid] = copy.Monitor;
    else
      code = 1;
  };
  for (const TMonitorCopy& copy : copies) start(copy);
  bool handedOn = false;
  auto handOn = [&] {
    if (handedOn) return;
    handedOn = true;
    for (const auto& [pid, monitor] : running) kill(pid, SIGTERM);
  };
  while (!running.empty()) {
    // poll ignores a negative descriptor, so an absent watch, or a stop request once the copies
    // were told to end, needs no separate case.
    const int stopFd = ending && !handedOn ? ending->stopFd : -1;
    pollfd fds[3] = {{signals, POLLIN, 0}, {watch ? watch->Fd() : -1, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) continue;
    if (stopFd >= 0 && (fds[2].revents & POLLIN) && ending->stopAsked()) handOn();
    if (watch && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      const std::vector<std::string> names = watch->Names();
      if (names.empty() && (fds[1].revents & (POLLHUP | POLLERR))) watch = nullptr;  // the compositor went
      for (const std::string& name : names)
        if (!handedOn && std::find(started.begin(), started.end(), name) == started.end()) start({name, false, {}});
    }
    if (!(fds[0].revents & POLLIN)) continue;
    signalfd_siginfo info;
    if (read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    if (info.ssi_signo != SIGCHLD) {
      handOn();
      continue;
    }
    int status = 0;
    pid_t pid;
    // Several children ending close together can leave a single pending SIGCHLD, so all finished
    // ones are collected here. Erasing the pid first keeps handOn from signalling an id already
    // released.
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
      running.erase(pid);
      // After a hand-on, death by SIGTERM or exit code 143 counts as success. Any other bad ending
      // sets the code if it is still 0: exit 2 gives 2, death by SIGKILL gives 137.
      const bool fine = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                        (handedOn && ((WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) ||
                                      (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)));
      if (!fine && code == 0) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      if (ending) handOn();  // one copy saw the user (or failed): the saver ends
    }
  }
  close(signals);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return code;
}

bool EndWithTheStarterIfACopy() {
  const char* value = std::getenv(CopyOfVariable);
  if (!value) return false;
  char* end = nullptr;
  const long starter = std::strtol(value, &end, 10);
  // Refuses an empty value, trailing characters as in 12x, and ids up to 1: an orphan adopted by
  // process 1 would pass the parent check below.
  const bool valid = end != value && *end == '\0' && starter > 1;
  unsetenv(CopyOfVariable);  // not handed on to what this copy starts
  if (!valid) return false;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The starter may have gone before the request was made: then no signal will come.
  if (getppid() != static_cast<pid_t>(starter)) std::exit(0);
  return true;
}
