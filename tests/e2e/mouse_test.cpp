// The pointer driven through the events file over turned and scaled
// pictures, screen margins, a modal dialog and an image list.
#include "visible_game.h"

namespace oxa {
namespace {

using namespace oxa::testing;

// Every hook using kLog appends "ID:EVENT;" to the root's LOG.
const char* kLogRoot = R"(  exInit = <<END
    LOG := '';
    HITS := '';
  END
  exMouseDown = <<END
    LOG := LOG + 'ROOT:DOWN;';
    SetIni('T', 'Log', LOG);
  END
)";
std::string Log(const std::string& hook, const std::string& what) {
  return "      " + hook + " = <<END\n        OXADB.LOG := OXADB.LOG + SELF.ID + ':" + what +
         ";';\n        SetIni('T', 'Log', OXADB.LOG);\n      END\n";
}

// ------------------------------------------------------------ turned and scaled

// A 40 x 40 ring (transparent 20 x 20 middle) at twice its size, turned by
// 45 degrees about its centre (300, 300): a diamond reaching 56 pixels out
// along the axes with a diamond hole.
TEST_F(VisibleGame, TurnedScaledImageTakesThePointerOnlyOnItsOpaquePixels) {
  Bitmap ring = SolidPicture(40, 40, 0xFFFFFFFF);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) ring.At(x, y) = 0;
  Picture("ring.png", ring);
  const std::string game = GameWith(std::string(kLogRoot), R"(    TOxaImage {
      Id = "RING"
      imImage = "ring.png"
      PosHor = phCenter
      PosVert = pvCenter
      rX = 300.0
      rY = 300.0
      Scale = 2.0
      Angle = 45.0
)" + std::string(kReportIn) + Log("exMouseDown", "DOWN") + "    }\n");
  const std::vector<Probe> probes = {
      {300, 300, ""},                      // the hole
      {310, 300, ""},                      // still the hole (its diamond reaches 28 out)
      {340, 300, "RING"},                  // the ring
      {300, 250, "RING"}, {338, 338, ""},  // inside the unturned square, outside the diamond
      {358, 300, ""},                      // past the diamond's tip
      {318, 318, "RING"}};
  int tick = kStart;
  std::string events = ProbeEvents(probes, tick);
  events += std::to_string(tick++) + " click 340 300\n";
  events += std::to_string(tick++) + " click 300 300\n";  // the hole: only the root
  events += std::to_string(tick++) + " click 338 338\n";
  const Bitmap shot = PlayAndShoot(game, events, tick);
  EXPECT_EQ(Reported("Hits"), ExpectedHits(probes) + "RING@340,300;");
  EXPECT_EQ(Reported("Log"), "RING:DOWN;ROOT:DOWN;ROOT:DOWN;ROOT:DOWN;");
  // Drawn where it is hit: ring, hole, outside.
  ExpectPixels(shot, {{340, 300, 0xFFFFFF}, {300, 300, 0}, {338, 338, 0}});
}

// ------------------------------------------------------------ screen margin

struct MarginCase {
  std::string name;
  int agro = 0;
  std::vector<Probe> probes;
};

class ScreenMargin : public VisibleGame, public ::testing::WithParamInterface<MarginCase> {};

// A 100 x 100 box centred at (500, 300) and one right-anchored at (800, 300):
// the margin widens the accepted box by twice its value and shifts the
// frame pixel looked up, so the opaque area moves left (and up) by the
// margin for the centred box and by twice the margin for the right one.
TEST_P(ScreenMargin, AgroShiftsTheOpaqueArea) {
  Box();
  const std::string game = GameWith(kHitsRoot, "    Agro = " + std::to_string(GetParam().agro) +
                                                   R"(
    TOxaImage {
      Id = "MID"
      imImage = "box.png"
      PosHor = phCenter
      PosVert = pvCenter
      rX = 500.0
      rY = 300.0
)" + kReportIn + R"(    }
    TOxaImage {
      Id = "RIGHT"
      imImage = "box.png"
      PosHor = phRight
      rX = 800.0
      rY = 250.0
)" + kReportIn + "    }\n");
  int tick = kStart;
  const std::string events = ProbeEvents(GetParam().probes, tick);
  PlayAndShoot(game, events, tick);
  EXPECT_EQ(Reported("Hits"), ExpectedHits(GetParam().probes));
}

INSTANTIATE_TEST_SUITE_P(Agro, ScreenMargin,
                         ::testing::Values(MarginCase{"None",
                                                      0,
                                                      {{450, 300, "MID"},
                                                       {449, 300, ""},
                                                       {549, 300, "MID"},
                                                       {500, 249, ""},
                                                       {700, 300, "RIGHT"},
                                                       {699, 300, ""},
                                                       {799, 300, "RIGHT"}}},
                                           MarginCase{"Ten",
                                                      10,
                                                      {{440, 300, "MID"},
                                                       {439, 300, ""},
                                                       {539, 300, "MID"},
                                                       {541, 300, ""},
                                                       {500, 240, "MID"},
                                                       {680, 300, "RIGHT"},
                                                       {779, 300, "RIGHT"},
                                                       {781, 300, ""}}}),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------ modal dialog

// A modal instance shows DIALOG (a 100 x 50 screen with an OK shape) at
// (600, 100). An instance has no published Order, so it stands on layer 0:
// while it is visible it catches every point of that layer that nothing
// after it caught, hiding LOW; TOP on layer 2 is tested before it. Pressing
// OK hides the dialog.
TEST_F(VisibleGame, ModalInstanceCatchesItsLayerUntilHidden) {
  Box();
  const std::string dialog = std::string(kHitsRoot) + R"(  TOxaScreen {
    Key = 2
    Id = "DIALOG"
    SizeX = 100
    SizeY = 50
    TOxaShape {
      Id = "OK"
      rX = 10.0
      rY = 10.0
      SizeX = 30
      SizeY = 20
)" + kReportIn + R"(      exMouseDown = <<END
        OXADB.MAIN.DLG.VIS := false;
      END
    }
  }
)";
  const std::string game = GameWith(dialog, R"(    TOxaImage {
      Id = "LOW"
      imImage = "box.png"
      rX = 100.0
      rY = 100.0
)" + std::string(kReportIn) + R"(    }
    TOxaImage {
      Id = "TOP"
      imImage = "box.png"
      Order = 2
      rX = 300.0
      rY = 300.0
)" + std::string(kReportIn) + R"(    }
    TOxaExScreen {
      Id = "DLG"
      Modal = true
      obScreen = 2
      X = 600
      Y = 100
)" + kReportIn + "    }\n");
  // No resting between moves: the dialog catches every spot.
  int tick = kStart;
  std::string events;
  for (const char* what : {"move 150 150", "move 615 115", "move 350 350", "move 900 600",
                           "click 620 120", "move 150 150", "move 615 115"}) {
    events += std::to_string(tick++) + " " + what + "\n";
  }
  PlayAndShoot(game, events, tick);
  EXPECT_EQ(Reported("Hits"),
            "DLG@150,150;OK@615,115;TOP@350,350;DLG@900,600;OK@620,120;LOW@150,150;");
}

// ------------------------------------------------------------ image list

// Three items (keys 11 to 13) in a 3 x 2 grid of 64 x 48 cells at (100, 500).
TEST_F(VisibleGame, ImageListFollowsThePointerAndPassesPressesToTheItem) {
  std::string store = "    TOxaShape {\n      Id = \"STORE\"\n      Vis = false\n";
  for (int i = 0; i < 3; ++i) {
    Picture("item" + std::to_string(i) + ".png", SolidPicture(64, 48, 0xFF4080C0u));
    store += "      TOxaImage {\n        Key = " + std::to_string(11 + i) + "\n        Id = \"I" +
             std::to_string(i) + "\"\n        imImage = \"item" + std::to_string(i) + ".png\"\n" +
             Log("exMouseDown", "DOWN") + "      }\n";
  }
  store += "    }\n";
  const std::string game = GameWith(kLogRoot, store + R"(    TOxaImList {
      Id = "LIST"
      X = 100
      Y = 500
      SizeX = 200
      SizeY = 100
      ColCount = 3
      RowCount = 2
      Space = 4
      exInit = <<END
        SELF.ELEMENTS := '11;12;13;';
      END
)" + Log("exMouseIn", "IN") + Log("exMouseOut", "OUT") +
                                                  Log("exMouseDown", "DOWN") + "    }\n");
  int tick = kStart;
  std::string events;
  auto at = [&](const std::string& what) { events += std::to_string(tick++) + " " + what + "\n"; };
  // Entering the list selects item 0 in the hit test (in) and then makes
  // the list the hovered element, whose MouseIn runs the hook once more.
  at("move 132 524");   // item 0: in, in
  at("move 200 524");   // item 1: out, in
  at("move 166 524");   // the gap after item 0 still selects it: out, in
  at("click 268 524");  // item 2: out, in, its press, then the list's
  at("move 132 576");   // an empty cell: out only
  at("click 132 576");  // no item: no hook at all, not even the root's
  at("move 50 50");     // off the list: nothing selected, nothing runs
  at("click 50 50");    // the root's own press
  PlayAndShoot(game, events, tick);
  EXPECT_EQ(Reported("Log"),
            "LIST:IN;LIST:IN;LIST:OUT;LIST:IN;LIST:OUT;LIST:IN;LIST:OUT;LIST:IN;I2:DOWN;LIST:DOWN;"
            "LIST:OUT;ROOT:DOWN;");
}

}  // namespace
}  // namespace oxa
