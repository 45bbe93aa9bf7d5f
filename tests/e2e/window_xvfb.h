// A private X server (Xvfb) for tests that run the real, windowed player,
// with xdotool to drive it the way a person would.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace oxa::testing {

inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls `done` every 20 ms until it holds or `seconds` have passed.
inline bool WaitFor(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A child process of the test, ended by its own pid only.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  // Starts argv[0] (looked up on PATH) with this process's environment,
  // the NAME=VALUE entries of `env` replacing theirs; stdout and stderr go
  // to `log`. Descriptors without
  // close-on-exec are inherited (Xvfb's -displayfd relies on it).
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& log) {
    std::vector<std::string> env_strings = env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool overridden = false;
      for (const auto& mine : env) overridden |= mine.compare(0, name.size() + 1, name + "=") == 0;
      if (!overridden) env_strings.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env_strings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return pid_ > 0;
  }

  // Waits up to `seconds` for the child to end; its exit status, or -1.
  int Wait(double seconds) {
    if (pid_ <= 0) return status_;
    int raw = 0;
    const bool ended = WaitFor([&] { return waitpid(pid_, &raw, WNOHANG) == pid_; }, seconds);
    if (!ended) return -1;
    pid_ = -1;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status_;
  }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  void Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (Wait(5) == -1 && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Xvfb on a display number it picks itself (-displayfd), so that tests in
// parallel and a developer's own servers never collide.
class XvfbServer {
 public:
  bool Start(int width, int height, const std::string& log) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const bool started = server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                        "0", screen, "-nolisten", "tcp", "-noreset"},
                                       {}, log);
    close(fds[1]);
    std::string number;
    if (started) number = ReadLine(fds[0], 10.0);
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  const std::string& Display() const { return display_; }

  // Starts openbox on this server and waits until it manages the screen
  // (it has announced itself on the root window).
  bool StartWindowManager(const std::string& log) {
    if (!manager_.Start({"openbox", "--sm-disable"}, {"DISPLAY=" + display_}, log)) return false;
    return WaitFor(
        [&] {
          return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                 std::string::npos;
        },
        10);
  }

  // Runs a shell command with this server as DISPLAY, bounded by `timeout`
  // seconds; answers its output. ok tells whether it exited with 0.
  std::string Run(const std::string& command, bool* ok = nullptr, int timeout = 10) const {
    const std::string full =
        "DISPLAY=" + display_ + " timeout " + std::to_string(timeout) + " " + command + " 2>&1";
    std::string out;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) {
      if (ok) *ok = false;
      return out;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int rc = pclose(pipe);
    if (ok) *ok = WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
    return out;
  }

 private:
  static std::string ReadLine(int fd, double seconds) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c;
      if (read(fd, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return {};
  }

  ChildProcess server_;
  ChildProcess manager_;  // declared after the server: stopped before it
  std::string display_;
};

struct WindowGeometry {
  int x = -1, y = -1, width = -1, height = -1;
  bool operator==(const WindowGeometry&) const = default;
};

inline void PrintTo(const WindowGeometry& g, std::ostream* os) {
  *os << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

// The window's place on the screen (its picture area, without a manager's
// decorations) as xwininfo reports it; xdotool's report is off by the
// decorations under a reparenting manager.
inline WindowGeometry GeometryOf(const XvfbServer& x, const std::string& window) {
  WindowGeometry g;
  const std::string out = x.Run("xwininfo -id " + window);
  auto field = [&](const std::string& name) {
    const std::string key = name + ":";
    const size_t at = out.find(key);
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size());
  };
  g.x = field("Absolute upper-left X");
  g.y = field("Absolute upper-left Y");
  g.width = field("Width");
  g.height = field("Height");
  return g;
}

}  // namespace oxa::testing
