// What the author of a game sees on stderr while it plays: each missing or
// refused picture, font, sound or archive once (a refused one with why), a
// copy of each error-log line with the element's place in the tree, and
// where the log is. The log itself keeps its format. --quiet says nothing.
// The player's own keys (F12, Ctrl+M) act and still reach the game's key
// hook.
#include <algorithm>

#include "scripted_game.h"

namespace oxa {
namespace {

using testing::kFirstShowTick;
using testing::RunCommand;

const char* kGame = R"(TOxaDB {
  InitScreen = 1
  IniFile = "test.ini"
  FileFonts = "fonts.asdb"
  SoundFile = "sounds.ini"
  exKeyDown = <<END
    SetIni('T', 'Keys', GetIni('T', 'Keys', '') + IntToStr(KEYDOWNED) + ',');
  END
  TOxaScreen {
    Key = 1
    Id = "MAIN"
    exShow = <<END
      PlaySnd('Ui.Gone');
      PlaySnd('Ui.Gone');
      PlaySnd('Ui.Typo');
      SELF.NOSUCH.X := 1;
      NoSuchFunction(1);
    END
    TOxaImage {
      Key = 2
      Id = "PIC"
      imImage = "images\\nope.png"
    }
    TOxaImage {
      Key = 4
      Id = "BROKEN"
      imImage = "bad.png"
    }
    TOxaText {
      Key = 3
      Id = "LABEL"
      Font = "nofont"
    }
  }
}
)";

class AuthorNotes : public testing::ScriptedGame {
 protected:
  testing::CommandResult Run(const std::string& options, const std::string& events = "") {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildGameFile(kGame, bytes, error)) << error;
    testing::WriteFile(dir_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
    File("sounds.ini", "[Ui]\r\nGone=80:gone.wav\r\n");
    File("bad.png", "not a picture");
    File("events.txt", events);
    return RunCommand("XDG_DATA_HOME=" + (dir_ / "data").string() + " " + testing::PlayerPath() +
                      " --headless --ticks " + std::to_string(kFirstShowTick + 5) + " --events " +
                      (dir_ / "events.txt").string() + " " + options + " " +
                      (dir_ / "game.oxf").string());
  }
};

TEST_F(AuthorNotes, EachProblemOnceAndEveryLogLineWithItsPlace) {
  const testing::CommandResult r = Run("");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = ErrorLog();
  ASSERT_NE(log, "");
  const std::string expected[] = {
      "oxaplay: missing archive: fonts.asdb\n",
      "oxaplay: missing font: nofont (not in the font archive)\n",
      "oxaplay: missing picture: IMAGES\\NOPE.PNG (no such file in the game folder or archive)\n",
      "oxaplay: refused picture: BAD.PNG (not a PNG file)\n",
      "oxaplay: missing sound: gone.wav\n",
      "oxaplay: missing sound id: Ui.Typo (not in the sound list)\n",
      "oxaplay: script errors are logged in " + (dir_ / "oxa.err").string() + "\n",
  };
  for (const std::string& line : expected) {
    const auto at = r.err.find(line);
    EXPECT_NE(at, std::string::npos) << line << "in:\n" << r.err;
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "said twice: " << line;
  }
  // Every log line reaches stderr unchanged, with the element's place.
  std::size_t start = 0, lines = 0;
  for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = log.substr(start, end - start);
    EXPECT_NE(r.err.find("oxaplay: " + line + " [at OXADB.MAIN]\n"), std::string::npos)
        << line << "\nin:\n" << r.err;
    ++lines;
  }
  EXPECT_EQ(lines, 2u) << log;  // the dotted-name warning and the error
  EXPECT_EQ(r.err.find("logo"), std::string::npos) << "logos are optional: " << r.err;
}

TEST_F(AuthorNotes, QuietSaysNothingAndTheLogStillFills) {
  const testing::CommandResult r = Run("--quiet");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(ErrorLog(), "");
}

TEST_F(AuthorNotes, PlayerKeysActAndStillReachTheGame) {
  const std::string tick = std::to_string(kFirstShowTick + 2);
  const testing::CommandResult r =
      Run("", tick + " key 123\n" + tick + " key 77 ctrl\n" + tick + " key 77 ctrl\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto shot = dir_ / "data" / "oxaplay" / "game" / "screenshot-0001.png";
  Bitmap b;
  EXPECT_TRUE(ReadPng(shot.string(), b)) << r.err;
  EXPECT_EQ(b.width, 1024);
  EXPECT_NE(r.err.find("screenshot saved as " + shot.string()), std::string::npos) << r.err;
  const auto off = r.err.find("sound off");
  EXPECT_NE(off, std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sound on", off), std::string::npos) << r.err;
  EXPECT_EQ(Reported("Keys"), "123,77,77,");
}

}  // namespace
}  // namespace oxa
