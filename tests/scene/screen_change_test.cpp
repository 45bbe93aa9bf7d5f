/*
 * Tests screen changes in the player: BeginScreenChange with and without a loading screen,
 * FinishScreenChange, and FastScreenChange. LoadingScript stands in for the game's hooks and
 * records each one as id:event. When the loading screen processes, it first finishes the change
 * and then ends loading mode. The fixture writes a small white PNG for every picture named in the
 * game text, so loading succeeds and the image manager's counters can be sampled.
 */
#include "scene/screen_change.h"

#include "media/image_manager.h"
#include "platform/game_path.h"
#include "platform/png_write.h"
#include "scene/image.h"
#include "shell/shell_fixture.h"

namespace oxa::testing {
namespace {

// Hooks of a loading screen, played by the test: the first Process of the
// loading screen continues the change (as its LoadIm would), the next ends
// loading mode (as EndLoadIm would). Progress steps are recorded.
class LoadingScript : public HookRunner {
 public:
  // Both are set by the fixture before any hook runs; RunHook dereferences them without checking.
  TOxaDB* root = nullptr;
  ImageManager* images = nullptr;
  std::vector<std::string> trace;
  std::vector<std::pair<int, int>> progress;  // (IMFORLOADPOS, IMFORLOADCOUNT)
  int loading_ticks = 0;

  // Records every hook. On LIProcess it samples the image manager's position and count; on
  // LOADING's Process it acts according to the tick number.
  void RunHook(TOxaElement& e, Hook, std::string_view event, bool) override {
    trace.push_back(e.id + ":" + std::string(event));
    if (event == "LIProcess")
      progress.emplace_back(images->ImForLoadPos(), images->ImForLoadCount());
    if (e.id == "LOADING" && event == "Process") {
      if (++loading_ticks == 1) {
        // The first tick finishes the change while loading_mode is still on. The later tests show
        // that FinishScreenChange does nothing outside loading mode.
        root->FinishScreenChange();
      } else {
        root->globals.loading_mode = false;
      }
    }
  }
  // Hook sources pass through unchanged.
  std::string PrepareHook(TOxaElement&, const std::string& s) override { return s; }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), what));
  }
};

// InitScreen 1 starts on FIRST, and LoadingScreen 9 names LOADING. SECOND holds three pictures,
// one of them nested in a shape, and ALWAYS carries AllwaysLoad.
constexpr const char* kGame = R"(
TOxaDB {
  Id = "Game"
  InitScreen = 1
  LoadingScreen = 9
  TOxaScreen {
    Key = 1
    Id = "FIRST"
    TOxaImage {
      Id = "A"
      imImage = "a.png"
    }
  }
  TOxaScreen {
    Key = 2
    Id = "SECOND"
    TOxaImage {
      Id = "B"
      imImage = "b.png"
    }
    TOxaImage {
      Id = "C"
      imImage = "c.png"
    }
    TOxaShape {
      TOxaImage {
        Id = "D"
        imImage = "d.png"
      }
    }
  }
  TOxaScreen {
    Key = 3
    Id = "ALWAYS"
    AllwaysLoad = true
    TOxaImage {
      Id = "E"
      imImage = "e.png"
    }
  }
  TOxaScreen {
    Key = 9
    Id = "LOADING"
    Vis = false
    TOxaImage {
      Id = "L"
      imImage = "l.png"
    }
  }
}
)";

class ScreenChangeTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "l.png"}) {
      Bitmap b;
      b.width = b.height = 4;
      // 4 x 4 = 16 opaque white pixels.
      b.pixels.assign(16, 0xFFFFFFFF);
      ASSERT_TRUE(WritePng((dir_ / name).string(), b));
    }
    images.SetGameFolder(MakeGameFolder(dir_.string()));
    script.images = &images;
    // From here on the player's hooks run through script.
    hooks = &script;
  }
  void StartGame(const std::string& oxt) {
    Start(oxt);
    ASSERT_NE(form, nullptr);
    // The player installs its own timer reset; count the resets instead.
    form->Context().hooks.reset_timer = [this] { ++timer_resets; };
    script.root = form->Root();
    // Ticks through the logos, at most 200 times, until LogoIndex reaches -1. The trace is then
    // cleared so that counts start at the game itself.
    for (int i = 0; i < 200 && form->LogoIndex() >= 0; ++i) form->Tick();
    ASSERT_EQ(form->LogoIndex(), -1);
    script.trace.clear();
  }
  // Depth-first search of the whole tree for the first element with this Id. The cast assumes the
  // Id belongs to an image.
  TOxaImage* Image(const std::string& id) {
    std::vector<TOxaElement*> stack{form->Root()};
    while (!stack.empty()) {
      TOxaElement* e = stack.back();
      stack.pop_back();
      if (e->id == id) return static_cast<TOxaImage*>(e);
      for (const auto& c : e->Children()) stack.push_back(c.get());
    }
    return nullptr;
  }
  bool HasPicture(const std::string& id) {
    TOxaImage* image = Image(id);
    // A picture counts as loaded only when the image has a picture object whose Picture is not
    // kNoImage.
    return image && image->picture && image->picture->Picture != kNoImage;
  }

  LoadingScript script;
  int timer_resets = 0;
};

TEST_F(ScreenChangeTest, LoadingScreenCountsThePicturesAsTheyLoad) {
  StartGame(kGame);
  TOxaDB& root = *form->Root();
  EXPECT_TRUE(HasPicture("A"));
  EXPECT_FALSE(HasPicture("B"));
  root.globals.focused_text = &root;  // any element: the change clears it

  // Starting the change clears the focus, registers SECOND's three pictures, loads ALWAYS's
  // picture at once and runs LOADING's Init. The current screen stays FIRST until a tick.
  BeginScreenChange(root, root.FindByKey(2));
  EXPECT_TRUE(root.globals.loading_mode);
  EXPECT_EQ(root.globals.focused_text, nullptr);
  EXPECT_EQ(images.ImForLoadCount(), 3) << "b, c and d registered";
  EXPECT_FALSE(HasPicture("B"));
  EXPECT_TRUE(HasPicture("E")) << "always-loaded screens load at once";
  EXPECT_EQ(script.Count("LOADING:Init"), 1);
  EXPECT_TRUE(images.ImmediateLoading());
  EXPECT_EQ(root.globals.current_screen, root.FindByKey(1));

  Ticks(1);  // the loading screen's first tick continues the change
  // The always-loaded screen's picture loaded while the change began, then
  // b, c and d; the count is one more than the pictures registered.
  EXPECT_EQ(script.progress, (std::vector<std::pair<int, int>>{{1, 0}, {1, 4}, {2, 4}, {3, 4}}));
  // The switch to SECOND happened within that same tick, followed by its Show hook.
  EXPECT_EQ(root.globals.current_screen, root.FindByKey(2));
  EXPECT_EQ(script.Count("SECOND:Show"), 1);
  EXPECT_TRUE(HasPicture("B") && HasPicture("C") && HasPicture("D"));
  EXPECT_FALSE(HasPicture("A")) << "pictures no screen asked for are unloaded";
  EXPECT_TRUE(HasPicture("E"));
  EXPECT_TRUE(HasPicture("L")) << "the loading screen drew its picture meanwhile";
  EXPECT_TRUE(root.globals.loading_mode) << "until the loading screen ends it";

  // The second loading tick ends loading mode. After that, SECOND processes once per tick.
  Ticks(1);
  EXPECT_FALSE(root.globals.loading_mode);
  const int second_process = script.Count("SECOND:Process");
  Ticks(1);
  EXPECT_EQ(script.Count("SECOND:Process"), second_process + 1);
  EXPECT_GE(timer_resets, 2);
}

TEST_F(ScreenChangeTest, WithoutLoadingScreenTheChangeCompletesAtTheNextTick) {
  std::string game = kGame;
  // Key 8 names no screen, so there is no loading screen. 17 is the length of "LoadingScreen = 9".
  game.replace(game.find("LoadingScreen = 9"), 17, "LoadingScreen = 8");
  StartGame(game);
  TOxaDB& root = *form->Root();
  // No Show runs yet; the change waits for the next tick.
  BeginScreenChange(root, root.FindByKey(2));
  EXPECT_EQ(script.Count("SECOND:Show"), 0);
  Ticks(1);
  EXPECT_FALSE(root.globals.loading_mode);
  EXPECT_EQ(root.globals.current_screen, root.FindByKey(2));
  EXPECT_EQ(script.Count("SECOND:Show"), 1);
  EXPECT_TRUE(HasPicture("D"));
}

TEST_F(ScreenChangeTest, FinishingDropsTheHoverAndOnlyWorksWhileLoading) {
  StartGame(kGame);
  TOxaDB& root = *form->Root();
  root.globals.hovered = Image("A");
  root.globals.mouse_down = true;
  // Outside loading mode this returns at once: neither the screen nor the hover changes.
  root.FinishScreenChange();  // not loading: nothing changes
  EXPECT_EQ(root.globals.current_screen, root.FindByKey(1));
  EXPECT_EQ(root.globals.hovered, Image("A"));

  BeginScreenChange(root, root.FindByKey(2));
  // During loading it drops the hover, running A's ms_Out once, and releases the mouse.
  root.FinishScreenChange();
  EXPECT_EQ(script.Count("A:ms_Out"), 1);
  EXPECT_EQ(root.globals.hovered, nullptr);
  EXPECT_FALSE(root.globals.mouse_down);
}

TEST_F(ScreenChangeTest, OnlyScreensCanBeTargets) {
  StartGame(kGame);
  TOxaDB& root = *form->Root();
  // An image target, a fast change to an image and a null target are each ignored. There is no
  // loading mode, no switch and no hook at all.
  BeginScreenChange(root, Image("B"));
  FastScreenChange(root, Image("B"));
  BeginScreenChange(root, nullptr);
  EXPECT_FALSE(root.globals.loading_mode);
  EXPECT_EQ(root.globals.current_screen, root.FindByKey(1));
  EXPECT_TRUE(script.trace.empty());
}

TEST_F(ScreenChangeTest, FastChangeSwitchesAtOnceAndUnloadsNothing) {
  StartGame(kGame);
  TOxaDB& root = *form->Root();
  root.globals.hovered = Image("A");
  TOxaElement* also[] = {root.FindByKey(3)};
  FastScreenChange(root, root.FindByKey(2), also);
  EXPECT_EQ(root.globals.current_screen, root.FindByKey(2));
  EXPECT_FALSE(root.globals.loading_mode);
  EXPECT_EQ(script.Count("SECOND:Show"), 1);
  // Nothing is unloaded, so FIRST's picture A stays. The hover is kept and the timer is reset
  // exactly once.
  EXPECT_TRUE(HasPicture("A") && HasPicture("B") && HasPicture("E"));
  EXPECT_EQ(root.globals.hovered, Image("A"));
  EXPECT_EQ(timer_resets, 1);
}

}  // namespace
}  // namespace oxa::testing
