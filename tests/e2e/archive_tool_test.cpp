// The archive tool as an author uses it: a folder tree packed and extracted again, and an
// archive whose names try to leave the output folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "media/archive_writer.h"

namespace oxa {
namespace {

using namespace oxa::testing;
namespace fs = std::filesystem;

// Runs the built tool through the shell with its output discarded. The value is std::system's raw
// status, so only zero versus nonzero can be relied on.
int Tool(const std::string& args) {
  const std::string command = std::string(OXA_BINARY_DIR) + "/asdbtool " + args + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

TEST(ArchiveTool, ExtractsWhatItPackedFoldersIncluded) {
  const fs::path dir = TempDir("archive_tool_round_trip");
  // The nested names check that extraction recreates the folder levels that the pack step stored.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"top.txt", "top"}, {"images/garden/bird.png", "bird"}, {"images/menu.jpg", "menu"}};
  for (const auto& [name, text] : files) {
    fs::create_directories((dir / "in" / name).parent_path());
    ASSERT_TRUE(WriteFileBytes((dir / "in" / name).string(), {text.begin(), text.end()}));
  }
  ASSERT_EQ(Tool("pack " + (dir / "in").string() + " " + (dir / "a.asdb").string()), 0);
  ASSERT_EQ(Tool("extract " + (dir / "a.asdb").string() + " " + (dir / "out").string()), 0);
  for (const auto& [name, text] : files) EXPECT_EQ(ReadFile(dir / "out" / name), text) << name;
}

TEST(ArchiveTool, NamesLeadingOutOfTheFolderAreRefusedAndWriteNothing) {
  const fs::path dir = TempDir("archive_tool_escape");
  std::vector<ArchiveEntry> entries;
  // Backslash-separated names: one that steps to the parent, one that climbs out through a
  // subfolder, one rooted path, and one ordinary name as a control.
  for (const char* name : {"..\\up.txt", "sub\\..\\..\\up2.txt", "\\abs.txt", "ok\\fine.txt"}) {
    ArchiveEntry e;
    e.name = name;
    e.data = {'x'};
    entries.push_back(e);
  }
  ASSERT_TRUE(WriteFileBytes((dir / "bad.asdb").string(), BuildArchive(entries)));
  fs::create_directories(dir / "out");
  // Refused names make the tool exit with a failure, yet the harmless entry is still written, and
  // none of the escaping names lands above the output folder or at the filesystem root.
  EXPECT_NE(Tool("extract " + (dir / "bad.asdb").string() + " " + (dir / "out").string()), 0);
  EXPECT_EQ(ReadFile(dir / "out/ok/fine.txt"), "x");
  EXPECT_FALSE(fs::exists(dir / "up.txt"));
  EXPECT_FALSE(fs::exists(dir / "up2.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
}

}  // namespace
}  // namespace oxa
