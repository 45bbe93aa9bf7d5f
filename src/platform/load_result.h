// What a reader of outside data (a picture, a font, the resource archive)
// answers: accepted, or refused with the reason in a few words, so that the
// author's notes can say which file was refused and why.
#pragma once

#include <string>
#include <utility>

namespace oxa {

class LoadResult {
 public:
  // Accepted.
  LoadResult() = default;
  static LoadResult Refused(std::string why) {
    LoadResult r;
    r.why_ = why.empty() ? std::string("refused") : std::move(why);
    return r;
  }

  bool Ok() const { return why_.empty(); }
  explicit operator bool() const { return Ok(); }
  // Why the input was refused; empty when it was accepted.
  const std::string& Why() const { return why_; }

 private:
  std::string why_;
};

}  // namespace oxa
