/*
 * Tests SaveState and LoadState on a small game tree that SetUp builds from game text: a screen
 * with key 1 holding an image with key 2 whose rX is 10.25. Each test gets its own temporary
 * folder, named after the test, which is set as the game folder, so the state file named by
 * SetFileRS lands there. The hooks count hook runs and the context counts timer resets, so each
 * test can check which side effects a save or load had. Later tests check that a failed save and a
 * garbage file both leave the earlier values, and that a small save matches a layout built by
 * SavedBytes.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "scene/db.h"
#include "scene/element_link.h"
#include "scene/oxt_format.h"
#include "scene/state_io.h"
#include "script/var_list.h"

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
    // The folder is named after the running test so no two tests share files, and it is emptied
    // first so leftovers from an earlier run cannot be taken for a save.
    folder_ = fs::temp_directory_path() /
              ("oxa_state_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    root.Context().hook_runner = &hooks;
    // The tests expect one reset per successful save or load and none when there is no state file.
    root.Context().hooks.reset_timer = [this] { ++resets; };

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
    root.Context().files.SetFolder(MakeGameFolder(folder_.string() + "/"));
    root.LoadGameBytes(bytes);
    image = root.FindByKey(2);
  }
  void TearDown() override {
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
};

// No SetFileRS here, so there is no state file path, and both calls must fail without running
// hooks, resetting the timer, leaving bulk_load set or creating any file.
TEST_F(StateFileTest, WithoutAStateFileNothingHappens) {
  ASSERT_EQ(root.Context().files.StateFilePath(), "");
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
  // The tree did not change between the two saves, so equal contents show the second save replaced
  // the file rather than appending to it.
  EXPECT_EQ(Contents("save.dat"), first);  // same length, not appended
  for (const auto& e : fs::directory_iterator(folder_))
    EXPECT_NE(e.path().extension(), ".tmp") << "no temporary left behind";
  EXPECT_EQ(resets, 2);

  // rx is zeroed so that only reading the file can bring back 10.25.
  image->rx = 0;
  ASSERT_TRUE(LoadState(root));
  EXPECT_EQ(image->rx, 10.25);
  // Two saves plus this load.
  EXPECT_EQ(resets, 3);
  EXPECT_EQ(hooks.runs, 3);  // AfterLoad on root, screen and image
}

TEST_F(StateFileTest, AFailedSaveKeepsThePreviousOne) {
  root.SetFileRS("save.dat");
  ASSERT_TRUE(SaveState(root));
  const std::string previous = Contents("save.dat");
  // The disk fills part-way: a file size limit stops the write (as root too).
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // A 16-byte limit cuts the save part-way through the file.
  small.rlim_cur = 16;
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
  // process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  image->rx = 99;
  const bool saved = SaveState(root);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Contents("save.dat"), previous);
  for (const auto& e : fs::directory_iterator(folder_))
    EXPECT_NE(e.path().extension(), ".tmp") << "the failed save's temporary is removed";

  // The previous file is still on disk, so loading gives back 10.25 rather than the 99 set before
  // the failed save.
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
  // The load reports success even though no record is usable; rx is unchanged, while the timer
  // reset and cleared bulk_load show its finishing steps still ran.
  ASSERT_TRUE(LoadState(root));
  EXPECT_EQ(image->rx, 10.25);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(root.bulk_load);
}

// The whole file of a small save, byte for byte, written out here from the
// record layout: key, name length, name, tag, value; little-endian.
class SavedBytes {
 public:
  // Appends the four bytes lowest first, so -2 becomes FE FF FF FF.
  SavedBytes& Int(std::int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes_.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> shift) & 0xFF));
    }
    return *this;
  }
  // The part every record starts with: key, name length, name bytes, then one tag byte; the value
  // follows.
  SavedBytes& Head(std::int32_t key, const std::string& name, char tag) {
    Int(key).Int(static_cast<std::int32_t>(name.size()));
    bytes_ += name;
    bytes_ += tag;
    return *this;
  }
  // For values that are not ints: two bytes for a W record, ten for an E record.
  SavedBytes& Raw(std::initializer_list<int> raw) {
    for (int b : raw) bytes_.push_back(static_cast<char>(b));
    return *this;
  }
  // A length as Int, then the text bytes; an empty text is just four zero bytes.
  SavedBytes& Text(const std::string& text) {
    Int(static_cast<std::int32_t>(text.size()));
    bytes_ += text;
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

TEST_F(StateFileTest, SmallSaveMatchesTheRecordLayoutByteForByte) {
  // Root and screen are NotSave: only the instance and its variables write.
  std::vector<std::uint8_t> game;
  std::string error;
  ASSERT_TRUE(BuildGameFile(R"(TOxaDB {
  NotSave = true
  TOxaScreen {
    Key = 1
    NotSave = true
    TOxaExAnim {
      Key = 258
      Id = "RUN"
      X = 5
      Y = -2
      PosHor = phRight
      Rep = true
      exVarRS = "ignored"
      Tag = "go"
    }
  }
})",
                            game, error))
      << error;
  TOxaDB small;
  small.Context().files.SetFolder(MakeGameFolder(folder_.string() + "/"));
  small.LoadGameBytes(game);
  TOxaElement* run = small.FindByKey(258);
  ASSERT_NE(run, nullptr);
  run->variables = std::make_unique<TVarList>();
  run->variables->Add({"FLAG", Value::Boolean(true)});
  run->variables->Add({"W", Value::Word(0x0201)});
  run->variables->Add({"F", Value::Float(0.5)});
  run->variables->Add({"WHO", RefOf(small.FindByKey(1))});
  run->variables->Add({"NAME", Value::String("Ann")});
  run->variables->Add({"NONE", Value::String("")});
  // The state file is named only after the variables exist, and SaveState writes them along with
  // the properties.
  small.SetFileRS("small.dat");
  ASSERT_TRUE(SaveState(small));

  SavedBytes expected;
  expected.Head(258, "X", 'I').Int(5);
  expected.Head(258, "Y", 'I').Int(-2);
  // Boolean properties read as 1, Boolean variables as -1.
  expected.Head(258, "VIS", 'I').Int(1);
  // phRight is written as the integer 2.
  expected.Head(258, "POSHOR", 'I').Int(2);
  expected.Head(258, "POSVERT", 'I').Int(0);
  expected.Head(258, "OBANIM", 'I').Int(0);
  expected.Head(258, "POS", 'I').Int(0);
  expected.Head(258, "REP", 'I').Int(1);
  expected.Head(258, "ACTIVE", 'I').Int(0);
  // exVarRS is not written, while Tag is written as an S record.
  expected.Head(258, "TAG", 'S').Text("go");
  expected.Head(258, "FLAG", 'I').Int(-1);
  expected.Head(258, "W", 'W').Raw({0x01, 0x02});
  // 0.5: mantissa 1 with its explicit integer bit, exponent 16383 - 1.
  expected.Head(258, "F", 'E').Raw({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F});
  // A reference is written as the key of the element it points to, here the screen's key 1.
  expected.Head(258, "WHO", 'O').Int(1);
  expected.Head(258, "NAME", 'S').Text("Ann");
  expected.Head(258, "NONE", 'S').Text("");
  EXPECT_EQ(Contents("small.dat"), expected.str());
}

}  // namespace
}  // namespace oxa
