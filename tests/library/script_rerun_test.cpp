// A first run against a run from the cached form, on every script we have: the string
// literals of the script and library tests, the bundled demo's hooks, the fuzz seeds and
// generated scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/script_rerun.h"
#include "fuzz/script_gen.h"

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes with no newline translation, so each check gets exactly what
// is on disk.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives the value of one hexadecimal digit in either case, or -1 for any other character; the \x
// escape below uses that -1 to find where its digits end.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The string literals of a C++ source, adjacent literals joined, escapes decoded.
std::vector<std::string> Literals(const std::string& code) {
  // A literal stays open across spaces, tabs and line ends, so "ab" "cd" is joined to abcd. The
  // first other character outside quotes closes the literal and stores it.
  std::vector<std::string> out;
  std::string current;
  bool open = false;
  size_t i = 0;
  while (i < code.size()) {
    char c = code[i];
    // The search for the closing quote starts two characters past the opening one, so it steps
    // over the quoted character and a literal like '"' never opens a string.
    if (c == '\'' ) {  // a character literal such as '"'
      size_t end = code.find('\'', i + 2);
      i = end == std::string::npos ? code.size() : end + 1;
      continue;
    }
    if (c != '"') {
      if (open && c != ' ' && c != '\n' && c != '\t' && c != '\r') {
        out.push_back(current);
        current.clear();
        open = false;
      }
      ++i;
      continue;
    }
    open = true;
    for (++i; i < code.size() && code[i] != '"'; ++i) {
      // A backslash that is the last character of the text is copied as it stands.
      if (code[i] != '\\' || i + 1 >= code.size()) {
        current += code[i];
        continue;
      }
      char e = code[++i];
      if (e == 'n') current += '\n';
      else if (e == 'r') current += '\r';
      else if (e == 't') current += '\t';
      else if (e == '0') current += '\0';
      else if (e == 'x') {
        // At most two hex digits are read, so \x7fz yields the byte 7f and then z. With no digits
        // at all, the escape adds a zero byte.
        int v = 0, digits = 0;
        while (digits < 2 && i + 1 < code.size() && HexDigit(code[i + 1]) >= 0)
          v = v * 16 + HexDigit(code[++i]), ++digits;
        current += static_cast<char>(v);
      } else {
        current += e;
      }
    }
    ++i;
  }
  // A literal that is still open when the text ends is kept.
  if (open) out.push_back(current);
  return out;
}

// Hook texts of an oxftool text form: the lines between "exName = <<END" and "END".
std::vector<std::string> Hooks(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line, hook;
  bool inside = false;
  // A hook begins after any line containing "= <<END". It ends at a line that reads END after
  // leading spaces, with nothing after it. Each body line gets its newline back. A hook whose END
  // never comes is dropped.
  while (std::getline(in, line)) {
    if (!inside) {
      inside = line.find("= <<END") != std::string::npos;
      hook.clear();
      continue;
    }
    size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, std::string::npos, "END") == 0) {
      out.push_back(hook);
      inside = false;
      continue;
    }
    hook += line + "\n";
  }
  return out;
}

class CachedRun : public ::testing::Test {
 protected:
  // Compare returns an empty string when both runs agree. Otherwise the failure names the origin
  // and prints the script and the difference.
  void Check(const std::string& source, const std::string& origin) {
    std::string difference = rerun_.Compare(source);
    EXPECT_TRUE(difference.empty()) << origin << ":\n" << source << "\n" << difference;
  }
  ScriptRerun rerun_{5000};
};

TEST_F(CachedRun, TestSuiteLiterals) {
  const fs::path root = OXA_SOURCE_DIR;
  int count = 0;
  for (const char* folder : {"tests/script", "tests/library"})
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      // This file is skipped because its own literals are folder names and labels, not scripts.
      if (entry.path().filename() == "script_rerun_test.cpp") continue;
      for (const std::string& literal : Literals(ReadFile(entry.path()))) {
        Check(literal, entry.path().filename().string());
        ++count;
      }
    }
  // The floor catches a wrong source folder, or a scanner that finds nothing and would otherwise
  // pass without checking anything.
  EXPECT_GT(count, 500);
}

TEST_F(CachedRun, BundledHooksAndSeeds) {
  const fs::path root = OXA_SOURCE_DIR;
  std::vector<std::string> hooks = Hooks(ReadFile(root / "games/demo/demo.oxt"));
  EXPECT_GT(hooks.size(), 50u);
  for (const std::string& hook : hooks) Check(hook, "demo.oxt");
  for (const char* folder : {"tests/fuzz/seeds/fuzz_script", "tests/fuzz/seeds/fuzz_script_rerun"}) {
    // Seed folders may be absent. The demo file is the part whose hook count must hold.
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::directory_iterator(root / folder))
      Check(ReadFile(entry.path()), entry.path().filename().string());
  }
}

TEST_F(CachedRun, GeneratedScripts) {
  for (uint64_t seed = 1; seed <= 1500; ++seed) {
    ScriptGen gen(seed);
    Check(gen.Script(), "seed " + std::to_string(seed));
    // Stops at the first failing seed, so one fault does not print up to 1500 reports.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace oxa::test
