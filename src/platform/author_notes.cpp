/*
 * Writes author notes to the stream given at construction, prefixed "oxaplay: " and flushed at
 * once, and says nothing when quiet or without a stream. Missing and Refused share one set, keyed
 * by kind and upper-cased name, so a name reported either way or marked Optional is never reported
 * again.
 */
#include "platform/author_notes.h"

#include "platform/game_path.h"

namespace oxa {

void AuthorNotes::Say(const std::string& text) {
  if (quiet_ || !out_) return;
  std::fprintf(out_, "oxaplay: %s\n", text.c_str());
  std::fflush(out_);
}

void AuthorNotes::Once(const std::string& how, const std::string& what, const std::string& name,
                       const std::string& why) {
  // Empty names are dropped. insert fails on a repeat, so "menu.png" and "MENU.PNG" give one line.
  if (name.empty() || !reported_.insert(what + ":" + ToUpperAscii(name)).second) return;
  Say(how + " " + what + ": " + name + (why.empty() ? "" : " (" + why + ")"));
}

void AuthorNotes::Missing(const std::string& what, const std::string& name,
                          const std::string& why) {
  Once("missing", what, name, why);
}

void AuthorNotes::Refused(const std::string& what, const std::string& name,
                          const std::string& why) {
  Once("refused", what, name, why);
}

void AuthorNotes::Optional(const std::string& what, const std::string& name) {
  reported_.insert(what + ":" + ToUpperAscii(name));
}

void AuthorNotes::ErrorLogLine(const std::string& line, const std::string& where,
                               const std::string& log_path) {
  // The log path is told once, before the first line.
  if (++error_lines_ == 1) Say("script errors are logged in " + log_path);
  Say(line + (where.empty() ? "" : " [at " + where + "]"));
}

}  // namespace oxa
