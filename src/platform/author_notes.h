// Notes for a game's author on stderr while the game plays: one line per
// missing picture, font, sound or archive (each name once), and a copy of
// every line written to the error log, with where the log is said once.
// The shell owns one and hands it down; --quiet makes it silent.
#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace oxa {

class AuthorNotes {
 public:
  explicit AuthorNotes(bool quiet, std::FILE* out = stderr) : quiet_(quiet), out_(out) {}

  // "missing picture: IMAGES\MENU.PNG (why)"; names compare ignoring case.
  void Missing(const std::string& what, const std::string& name, const std::string& why = "");
  // A file that is there but that the player refused to read:
  // "refused picture: IMAGES\MENU.PNG (PNG: CRC error)". Each name once,
  // counted together with Missing.
  void Refused(const std::string& what, const std::string& name, const std::string& why);
  // A line just appended to the error log at `log_path`; `where` adds what
  // the log line lacks (the element's path in the tree), may be empty.
  void ErrorLogLine(const std::string& line, const std::string& where, const std::string& log_path);
  // A file a game may leave out (logo pictures, say): never reported.
  void Optional(const std::string& what, const std::string& name);
  int ErrorLines() const { return error_lines_; }

 private:
  void Say(const std::string& text);
  void Once(const std::string& how, const std::string& what, const std::string& name,
            const std::string& why);

  bool quiet_;
  std::FILE* out_;
  int error_lines_ = 0;
  std::set<std::string> reported_;
};

}  // namespace oxa
