// oxftool: game files to their readable text form and back.
//   oxftool dump GAME.oxf [-o FILE.oxt]
//   oxftool build FILE.oxt -o GAME.oxf
//   oxftool reference > docs/reference.md
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "library/author_reference.h"
#include "platform/game_path.h"
#include "scene/oxt_format.h"
#include "tool_help.h"

namespace {

// Input files are capped at 512 MiB (512 << 20 bytes).
constexpr std::size_t kMaxInputBytes = 512u << 20;

constexpr const char* kUsage =
    "usage: oxftool dump GAME.oxf [-o FILE.oxt]\n"
    "       oxftool build FILE.oxt -o GAME.oxf\n"
    "       oxftool reference > docs/reference.md\n";

int Usage() {
  return oxa::tools::UsageError(kUsage);
}

// Success is the stream state after writing, so a failed open also gives false.
bool WriteFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = oxa::tools::HelpOrVersion(argc, argv, "oxftool", kUsage)) return *status;
  std::vector<std::string> args(argv + 1, argv + argc);
  // reference takes no file and must be the only argument.
  if (args.size() == 1 && args[0] == "reference") {  // the author's reference, from the tables
    const std::string text = oxa::AuthorReference();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (args.size() < 2) return Usage();
  const std::string& verb = args[0];
  const std::string& input = args[1];
  std::string output;
  // Only VERB INPUT and VERB INPUT -o OUTPUT are accepted, with -o in third place.
  if (args.size() == 4 && args[2] == "-o") {
    output = args[3];
  } else if (args.size() != 2) {
    return Usage();
  }
  std::vector<std::uint8_t> bytes;
  // The input is read before the verb is checked, so an unknown verb with an unreadable file
  // reports the read error.
  if (!oxa::ReadWholeFile(input, bytes, kMaxInputBytes)) {
    std::fprintf(stderr, "oxftool: cannot read %s\n", input.c_str());
    return 1;
  }
  std::string error;
  if (verb == "dump") {
    std::string text;
    if (!oxa::DumpGameFile(bytes, text, error)) {
      std::fprintf(stderr, "oxftool: %s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
    if (output.empty()) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      return 0;
    }
    // A failed write here returns 1 without a message.
    return WriteFile(output, text.data(), text.size()) ? 0 : 1;
  }
  if (verb == "build") {
    // build has no stdout form, so it requires -o.
    if (output.empty()) return Usage();
    std::vector<std::uint8_t> game;
    // The .oxt bytes are handed over as they are, with no text decoding.
    const std::string text(bytes.begin(), bytes.end());
    if (!oxa::BuildGameFile(text, game, error)) {
      std::fprintf(stderr, "oxftool: %s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
    if (!WriteFile(output, game.data(), game.size())) {
      std::fprintf(stderr, "oxftool: cannot write %s\n", output.c_str());
      return 1;
    }
    return 0;
  }
  return Usage();
}
