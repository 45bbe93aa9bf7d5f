// TFormMain: the player's main window and the owner of the frame cycle —
// the logo sequence, normal play and the loading phase of a screen change,
// the window mode and the input forwarded to the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/font_list.h"
#include "scene/game_context.h"
#include "shell/command_line.h"
#include "shell/display.h"
#include "shell/frame_timer.h"

namespace oxa {

class TOxaDB;
class Scripting;
class InterpreterPool;
class ImageManager;
class TASDb;
class SoundSystem;
struct TOxaIm;

inline constexpr int kLogoCount = 10;
inline constexpr int kLogoTicks = 100;
inline constexpr int kLogoFadeTicks = 18;

// Virtual-key codes the shell itself looks at.
inline constexpr int kVkReturn = 13;

struct KeyModifiers {
  bool alt = false, ctrl = false, shift = false;
};

class TFormMain {
 public:
  // The display, image manager, archive and sound system are owned by the
  // caller and outlive the form. sound may be null (no audio). The form owns
  // the game's context, which lends them to the scene, the game's fonts and
  // its interpreters.
  TFormMain(const Options& options, Display& display, ImageManager& images, TASDb& archive,
            SoundSystem* sound);
  ~TFormMain();

  // Start-up after the window exists: loads the game file and starts the timer.
  void OpenGame(const std::string& game_file);
  // One timer frame: render, then `ticks` process ticks (the caller counts
  // them), then present. before_tick runs before each tick (scripted input).
  void RunFrame(int ticks, const std::function<void()>& before_tick);
  // One process tick of the current phase: logos, loading or play.
  void Tick();
  // Draws the current phase (the device cleared to black first).
  void Render();
  // Runs the close sequence once; later calls do nothing.
  void Close();
  bool Closed() const { return closed_; }
  // Set by the quit request, or when the window should close.
  bool CloseRequested() const { return close_requested_; }
  void RequestClose() { close_requested_ = true; }

  // --- input, in window client coordinates ---
  // Alt+Enter switches the display mode; every key goes on to the scene.
  void KeyDown(int key, KeyModifiers mods);
  // A typed character (8 = backspace) edits the focused text element.
  void TypeCharacter(int character);
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  // Shows the last picture again while the timer is stopped.
  void Repaint();
  // Pauses the timer and sound while the window is inactive or minimised,
  // resumes them when it is active again.
  void SetWindowActivity(bool active, bool minimised);
  // After the display's windowed state changed: saves the choice, reloads
  // every picture and font for the new mode.
  void ReloadForDisplayMode();

  FrameTimer& Timer() { return timer_; }
  TOxaDB* Root() { return root_.get(); }
  Display& GetDisplay() { return display_; }
  const Options& GetOptions() const { return options_; }
  SoundSystem* Sound() { return sound_; }
  GameContext& Context() { return context_; }
  // The interpreters the game's hooks run on; gone once the form is closed.
  InterpreterPool* Interpreters();
  // Where notes for the game's author go; null for none.
  void SetAuthorNotes(AuthorNotes* notes) {
    context_.notes = notes;
    context_.script.notes = notes;
  }
  int LogoIndex() const { return logo_index_; }
  int LogoTick() const { return logo_tick_; }
  bool InitDone() const { return init_done_; }
  bool ShowDone() const { return show_done_; }
  // Clock in seconds the timer measures against (virtual when headless).
  std::function<double()> clock;

 private:
  void LogoTickStep();
  void NormalTick();
  void LoadingTick();
  void RenderLogo();
  void InitGame();
  void ShowFirstScreen();
  void ResetTimer();
  void PlaySound(const std::string& name, int volume);

  Options options_;
  Display& display_;
  ImageManager& images_;
  TASDb& archive_;
  SoundSystem* sound_;
  FontList fonts_;
  // The context first: the interpreters are made with its script state and go before it.
  GameContext context_;
  std::unique_ptr<Scripting> scripting_;
  FrameTimer timer_;
  std::unique_ptr<TOxaDB> root_;
  int logo_index_ = 0;
  int logo_tick_ = 0;
  TOxaIm* logo_image_ = nullptr;
  bool init_done_ = false;
  bool show_done_ = false;
  bool closed_ = false;
  bool close_requested_ = false;
};

}  // namespace oxa
