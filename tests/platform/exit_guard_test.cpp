// A forced end of the process waits for the file being written, and only for that.
#include "platform/exit_guard.h"
#include "platform/ini_file.h"
#include "temp_folder.h"

namespace oxa::testing {
namespace {

class ExitGuardTest : public TempFolderTest {};

TEST_F(ExitGuardTest, ForcedExitWaitsForTheWriteInProgress) {
  const std::string ini = PathOf("settings.ini");
  const std::string after = PathOf("after");
  // As a grace period running out while a save writes: the save completes, then the
  // process ends before doing anything else.
  EXPECT_EXIT(
      {
        {
          const FileWriteGuard writing;
          ForceExit(7);
          IniFile(ini).WriteString("Def", "Snd", "40");  // nested: its own guard
        }
        WriteAll(after, "x");
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(IniFile(ini).ReadString("Def", "Snd", ""), "40");
  EXPECT_FALSE(std::filesystem::exists(after));
  EXPECT_FALSE(std::filesystem::exists(ini + ".tmp"));
  // With no write in progress it ends at once.
  EXPECT_EXIT(
      {
        ForceExit(9);
        WriteAll(after, "x");
        std::exit(0);
      },
      ::testing::ExitedWithCode(9), "");
  EXPECT_FALSE(std::filesystem::exists(after));
}

}  // namespace
}  // namespace oxa::testing
