#include "platform/file_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace oxa {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class FileWriteTest : public testing::TempFolderTest {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(PathOf("")))) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Saves killed part-way leave temporaries behind (the fixed name of older
// versions and unique ones); the next save that succeeds clears them, and
// only those of its own file.
TEST_F(FileWriteTest, ASuccessfulReplaceRemovesStaleTemporaries) {
  for (const char* stale : {"save.dat.tmp", "save.dat.a1B2c3.tmp", "save.dat.zzzzzz.tmp"}) {
    WriteAll(PathOf(stale), "half a save");
  }
  WriteAll(PathOf("other.dat.q1w2e3.tmp"), "another file's");
  WriteAll(PathOf("save.dat.txt"), "not a temporary");
  ASSERT_TRUE(ReplaceFileAtomically(PathOf("save.dat"), Bytes("whole save")));
  EXPECT_EQ(ReadAll(PathOf("save.dat")), "whole save");
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"other.dat.q1w2e3.tmp", "save.dat", "save.dat.txt"}));
}

// A link at the file's own name is replaced, never written through.
TEST_F(FileWriteTest, NoWriterFollowsALinkAtTheLastStep) {
  testing::TempFolderTest::WriteAll(PathOf("victim"), "keep");
  const std::string outside = PathOf("victim");
  for (const char* link : {"replace.ini", "write.an", "append.err"}) {
    fs::create_symlink(outside, PathOf(link));
  }
  EXPECT_TRUE(ReplaceFileAtomically(PathOf("replace.ini"), Bytes("new")));
  EXPECT_FALSE(fs::is_symlink(PathOf("replace.ini")));
  EXPECT_EQ(ReadAll(PathOf("replace.ini")), "new");
  EXPECT_FALSE(WriteFileNoFollow(PathOf("write.an"), Bytes("new")));
  EXPECT_FALSE(AppendFileNoFollow(PathOf("append.err"), "new"));
  EXPECT_EQ(ReadAll(outside), "keep");
  EXPECT_TRUE(AppendFileNoFollow(PathOf("log.err"), "a"));
  EXPECT_TRUE(AppendFileNoFollow(PathOf("log.err"), "b"));
  EXPECT_EQ(ReadAll(PathOf("log.err")), "ab");
}

}  // namespace
}  // namespace oxa
