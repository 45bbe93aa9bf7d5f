#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scene/db.h"
#include "scene/oxt_format.h"
#include "scene/scene_hooks.h"
#include "scene/state_io.h"

namespace oxa {
namespace {

namespace fs = std::filesystem;

class CountingHooks : public HookRunner {
 public:
  int runs = 0;
  void RunHook(TOxaElement&, Hook, std::string_view, bool) override { ++runs; }
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }
};

class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("oxa_state_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previous_runner_ = GetHookRunner();
    SetHookRunner(&hooks);
    previous_reset_ = GlobalSceneHooks().reset_timer;
    GlobalSceneHooks().reset_timer = [this] { ++resets; };

    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildGameFile(R"(TOxaDB {
  TOxaScreen {
    Key = 1
    TOxaImage {
      Key = 2
      rX = 10.25
    }
  }
})",
                              bytes, error))
        << error;
    root.game_folder_path = folder_.string() + "/";
    root.LoadGameBytes(bytes);
    image = root.FindByKey(2);
  }
  void TearDown() override {
    SetHookRunner(previous_runner_);
    GlobalSceneHooks().reset_timer = previous_reset_;
    fs::remove_all(folder_);
  }
  std::string Contents(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  CountingHooks hooks;
  int resets = 0;
  TOxaDB root;
  TOxaElement* image = nullptr;
  fs::path folder_;

 private:
  HookRunner* previous_runner_ = nullptr;
  std::function<void()> previous_reset_;
};

TEST_F(StateFileTest, WithoutAStateFileNothingHappens) {
  ASSERT_EQ(root.StateFilePath(), "");
  EXPECT_FALSE(SaveState(root));
  EXPECT_FALSE(LoadState(root));
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(hooks.runs, 0);
  EXPECT_FALSE(root.bulk_load);
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StateFileTest, SavingTwiceReplacesTheFileAndLoadingRestores) {
  root.SetFileRS("save.dat");
  ASSERT_TRUE(SaveState(root));
  const std::string first = Contents("save.dat");
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(SaveState(root));
  EXPECT_EQ(Contents("save.dat"), first);  // same length, not appended
  EXPECT_FALSE(fs::exists(folder_ / "save.dat.tmp"));
  EXPECT_EQ(resets, 2);

  image->rx = 0;
  ASSERT_TRUE(LoadState(root));
  EXPECT_EQ(image->rx, 10.25);
  EXPECT_EQ(resets, 3);
  EXPECT_EQ(hooks.runs, 3);  // AfterLoad on root, screen and image
}

TEST_F(StateFileTest, AFailedSaveKeepsThePreviousOne) {
  root.SetFileRS("save.dat");
  ASSERT_TRUE(SaveState(root));
  const std::string previous = Contents("save.dat");
  // The temporary file cannot be created: a folder holds its name.
  fs::create_directory(folder_ / "save.dat.tmp");
  image->rx = 99;
  EXPECT_FALSE(SaveState(root));
  EXPECT_EQ(Contents("save.dat"), previous);

  fs::remove(folder_ / "save.dat.tmp");
  ASSERT_TRUE(LoadState(root));
  EXPECT_EQ(image->rx, 10.25);
}

TEST_F(StateFileTest, GarbageFileLoadsNothingButStillCompletesTheLoad) {
  root.SetFileRS("save.dat");
  {
    std::ofstream out(folder_ / "save.dat", std::ios::binary);
    // Key 2, then a name length far beyond the file.
    const char head[] = {2, 0, 0, 0, '\xff', '\xff', '\xff', 0x7f};
    out.write(head, sizeof head);
    out << std::string(40, 'E');
  }
  ASSERT_TRUE(LoadState(root));
  EXPECT_EQ(image->rx, 10.25);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(root.bulk_load);
}

}  // namespace
}  // namespace oxa
