/*
 * Runs the main form. It wires the game context to the caller's display, images, archive and
 * sound, loads the game, then drives frames that render, run ticks and present. Each tick goes to
 * one of three phases: logos while logo_index_ is 0 or more, then loading or play depending on the
 * scene's loading_mode. Close lets the scene exit, drops the interpreters before the tree, and
 * clears the callbacks it handed to the lent objects.
 */
#include "shell/form_main.h"

#include "library/scene_functions.h"
#include "media/archive.h"
#include "media/image_manager.h"
#include "media/sound_game_source.h"
#include "media/sound_system.h"
#include "particles/particle_manager.h"
#include "platform/ini_file.h"
#include "scene/db.h"
#include "scene/mouse_dispatch.h"
#include "scene/scene_frame.h"
#include "scene/scripting.h"
#include "scene/text.h"
#include "shell/player_keys.h"

namespace oxa {

namespace {
// A logo counts as present only when the request gave a record with a real picture.
bool HasPicture(const TOxaIm* im) {
  return im != nullptr && im->Picture != kNoImage;
}
}  // namespace

TFormMain::TFormMain(const Options& options, Display& display, ImageManager& images, TASDb& archive,
                     SoundSystem* sound)
    : options_(options),
      display_(display),
      images_(images),
      archive_(archive),
      sound_(sound),
      scripting_(std::make_unique<Scripting>(AllFunctionGroups(), context_.script)) {
  context_.hook_runner = &scripting_->Runner();
  context_.canvas = &display_.GetCanvas();
  context_.images = &images_;
  context_.archive = &archive_;
  context_.sound = sound_;
  context_.fonts = &fonts_;
}

TFormMain::~TFormMain() {
  Close();
}

InterpreterPool* TFormMain::Interpreters() {
  return scripting_ ? &scripting_->Pool() : nullptr;
}

void TFormMain::ResetTimer() {
  timer_.Reset(clock ? clock() : 0);
}

void TFormMain::PlaySound(const std::string& name, int volume) {
  if (sound_) sound_->PlaySound(name, volume);
}

void TFormMain::OpenGame(const std::string& game_file) {
  images_.SetCanvas(&display_.GetCanvas());
  images_.SetArchive(&archive_);
  fonts_.SetCanvas(&display_.GetCanvas());
  // Both the sound system and the scene can restart the timer, so time spent in their long steps
  // is not caught up in a burst of ticks.
  if (sound_) sound_->SetTimerReset([this] { ResetTimer(); });
  SceneHooks& hooks = context_.hooks;
  hooks.reset_timer = [this] { ResetTimer(); };
  hooks.apply_display_mode = [this](bool fullscreen) {
    // Switches only when the request differs from the current mode, so repeated requests for the
    // same mode do nothing.
    if (fullscreen == display_.Windowed()) display_.SetWindowed(!fullscreen);
  };
  hooks.set_particle_texture = [this](TOxaIm* record) {
    if (root_ && root_->particle_manager) root_->particle_manager->SetTextureRecord(record);
  };

  context_.files.SetGamePath(game_file);
  root_ = std::make_unique<TOxaDB>();
  root_->SetContext(context_);
  root_->globals.test_mode = options_.test_mode;
  images_.SetLoadingModeQuery([this] { return root_ && root_->globals.loading_mode; });
  // Pictures named in the game file are only registered while it loads.
  images_.SetImmediateLoading(false);
  root_->LoadGame();
  images_.SetImmediateLoading(true);
  if (sound_) sound_->SetSource(MakeGameSoundSource(context_.files.Folder().path, &archive_));
  // The game starts on the screen named by init_screen; it is shown only during or at the end of
  // the logo phase.
  root_->globals.current_screen = root_->FindByKey(root_->init_screen);
  // Reset after loading, so the load time does not turn into ticks on the first frame.
  ResetTimer();
  timer_.enabled = true;
  display_.SetTitle(root_->id);
}

void TFormMain::RunFrame(int ticks, const std::function<void()>& before_tick) {
  display_.GetCanvas().Clear(0);
  Render();
  // The frame is drawn before its ticks run. A before_tick that stops the timer or closes the form
  // ends the ticks early, and a closed form presents nothing.
  for (int i = 0; i < ticks && !closed_; ++i) {
    if (before_tick) before_tick();
    if (!timer_.enabled || closed_) break;
    Tick();
  }
  if (!closed_) display_.Present();
}

// ---------------------------------------------------------------- ticks

void TFormMain::Tick() {
  if (!root_) return;
  if (logo_index_ >= 0) {
    LogoTickStep();
  } else if (root_->globals.loading_mode) {
    LoadingTick();
  } else {
    NormalTick();
  }
}

void TFormMain::InitGame() {
  root_->Init();
  if (TOxaElement* screen = root_->globals.current_screen) screen->LoadResources();
  init_done_ = true;
}

void TFormMain::ShowFirstScreen() {
  if (TOxaElement* screen = root_->globals.current_screen) screen->Show();
  show_done_ = true;
}

// logo_index_ starts at 0, so the first call skips counting and requests logo 1. Each logo then
// runs kLogoTicks ticks. At tick 18, the end of its fade-in, the first counted logo runs InitGame
// and the second shows the first screen.
void TFormMain::LogoTickStep() {
  if (logo_tick_ < kLogoTicks && logo_index_ > 0) {
    ++logo_tick_;
    if (logo_tick_ == kLogoFadeTicks) {
      if (!init_done_) {
        InitGame();
      } else if (!show_done_) {
        ShowFirstScreen();
      }
    }
    return;
  }
  if (logo_index_ < kLogoCount) {
    // Logos without a picture are skipped, but the search stops at kLogoCount, so the last one
    // still runs its ticks even when it has no picture.
    do {
      ++logo_index_;
      const std::string n = std::to_string(logo_index_);
      logo_image_ = images_.RequestImage("logos\\logo" + n + ".jpg", false);
      PlaySound("logo" + n + ".mp3", 100);
    } while (!HasPicture(logo_image_) && logo_index_ < kLogoCount);
    logo_tick_ = 0;
    ResetTimer();
    return;
  }
  // Whatever the logos left undone, such as showing the first screen when only one logo was
  // counted, is finished here; logo_index_ -1 then ends the logo phase.
  if (!init_done_) {
    root_->Init();
    init_done_ = true;
  }
  if (!show_done_) {
    if (TOxaElement* screen = root_->globals.current_screen) {
      screen->LoadResources();
      screen->Show();
    }
    show_done_ = true;
  }
  ResetTimer();
  logo_index_ = -1;
}

void TFormMain::LoadingTick() {
  // While the loading screen exists it is processed every tick; without one, the screen change
  // finishes at once and play resumes on the next tick.
  if (TOxaElement* loading = root_->FindByKey(root_->loading_screen)) {
    loading->Process();
  } else {
    root_->FinishScreenChange();
    root_->globals.loading_mode = false;
  }
  if (sound_) sound_->StepMusicFades();
}

void TFormMain::NormalTick() {
  SceneGlobals& g = root_->globals;
  if (g.current_screen) g.current_screen->Process();
  root_->StarsUpdate();
  if (g.cursor) g.cursor->Process();
  if (sound_) sound_->StepMusicFades();
  // Equal values mean a mismatch: a request for full screen while windowed, or for a window while
  // in full screen.
  if (g.fullscreen_request == display_.Windowed()) {
    display_.SetWindowed(!g.fullscreen_request);
    ReloadForDisplayMode();
  }
  if (g.quit_request) RequestClose();
}

// ---------------------------------------------------------------- frames

void TFormMain::Render() {
  if (!root_) return;
  if (logo_index_ >= 0) {
    RenderLogo();
  } else {
    DrawSceneFrame(*root_);
  }
}

void TFormMain::RenderLogo() {
  // Alpha fades in by 15 a tick, from 0 at tick 0 to 255 at tick 17, holds at 255, then fades out
  // from tick 83 (17 × 15 = 255) to 0 at tick 100.
  const int t = logo_tick_;
  int alpha = 255;
  if (t < kLogoFadeTicks) {
    alpha = t * 15;
  } else if (t >= 83 && t <= kLogoTicks) {
    alpha = (kLogoTicks - t) * 15;
  }
  if (!HasPicture(logo_image_)) return;
  Canvas& canvas = display_.GetCanvas();
  const ImageId pic = logo_image_->Picture;
  canvas.FillRect(0, 0, kScreenWidth, kScreenHeight, canvas.TexturePixel(pic, 0, 0, 0), kFxCopy);
  const int left = (kScreenWidth - canvas.TextureWidth(pic)) / 2;
  const int top = (kScreenHeight - canvas.TextureHeight(pic)) / 2;
  const Argb colour = (static_cast<Argb>(alpha) << 24) | 0xFFFFFFu;
  canvas.DrawPattern(pic, static_cast<float>(left), static_cast<float>(top), 0, colour, kFxBlend);
}

// ---------------------------------------------------------------- close

void TFormMain::Close() {
  if (closed_) return;
  closed_ = true;
  timer_.enabled = false;
  if (root_) {
    root_->Exit();
    root_->globals.current_screen = nullptr;
    root_->globals.hovered = nullptr;
  }
  // Hooks are no longer run; the tree goes after the interpreters.
  context_.hook_runner = nullptr;
  scripting_.reset();
  root_.reset();
  // The objects the caller lent keep no way back into this form.
  if (sound_) sound_->SetTimerReset(nullptr);
  images_.SetLoadingModeQuery(nullptr);
  images_.SetLoadProgress(nullptr);
  context_.hooks = SceneHooks{};
}

// ---------------------------------------------------------------- input

void TFormMain::KeyDown(int key, KeyModifiers mods) {
  if (!root_) return;
  // Alt+Enter toggles the display and sets fullscreen_request to match, so NormalTick sees no
  // mismatch to undo; the key still goes on to the player keys and the scene.
  if (key == kVkReturn && mods.alt && !mods.ctrl && !mods.shift) {
    display_.SetWindowed(!display_.Windowed());
    root_->globals.fullscreen_request = !display_.Windowed();
    ReloadForDisplayMode();
  }
  HandlePlayerKey(*this, key, mods);
  root_->KeyDown(key);
}

void TFormMain::TypeCharacter(int character) {
  if (!root_) return;
  auto* text = dynamic_cast<TOxaText*>(root_->globals.focused_text);
  if (text == nullptr) return;
  std::string value = text->text;
  // Backspace removes the last byte and leaves an empty text as it is; codes 32..255 are appended,
  // and anything else is ignored.
  if (character == 8) {
    if (value.empty()) return;
    value.pop_back();
  } else if (character >= 32 && character <= 255) {
    value.push_back(static_cast<char>(character));
  } else {
    return;
  }
  text->SetProp("Text", PropValue::Str(value));
}

void TFormMain::MouseDown(int x, int y) {
  if (!root_) return;
  if (logo_index_ >= 0) {
    // A click after the fade-in jumps to tick 83, where the fade-out starts; clicks during the
    // fade-in do nothing.
    if (logo_tick_ > kLogoFadeTicks && logo_tick_ < 133) logo_tick_ = 83;
    return;
  }
  if (root_->globals.loading_mode) return;
  MouseDownAt(*root_, x, y);
}

void TFormMain::MouseMove(int x, int y) {
  if (!root_ || root_->globals.loading_mode) return;
  // With the timer stopped no frame will follow, so hovering is tracked and the picture repainted
  // at once.
  if (!timer_.enabled) {
    TrackMouse(*root_, x, y);
    Repaint();
    return;
  }
  MouseMoveAt(*root_, x, y);
}

void TFormMain::MouseUp(int x, int y) {
  if (!root_ || root_->globals.loading_mode) return;
  MouseUpAt(*root_, x, y);
}

void TFormMain::Repaint() {
  if (timer_.enabled) return;
  // The last picture again, drawn over what is there, without a tick.
  Render();
  display_.Present();
}

void TFormMain::SetWindowActivity(bool active, bool minimised) {
  if (!active || minimised) {
    timer_.enabled = false;
    if (sound_) sound_->Pause();
  } else {
    timer_.enabled = true;
    // The reset drops the time spent inactive, which would otherwise come back as up to 32 ticks
    // in one frame.
    ResetTimer();
    if (sound_) sound_->Resume();
  }
}

void TFormMain::ReloadForDisplayMode() {
  if (!root_) return;
  // The choice is saved before test mode forces the window back. With /TESTMODE, Alt+Enter saves
  // FS as true and the request is cleared here. The next NormalTick then sees full screen against
  // a windowed request and switches back.
  if (IniFile* settings = context_.files.Settings()) {
    settings->WriteBool("Def", "FS", root_->globals.fullscreen_request);
  }
  if (options_.test_mode) root_->globals.fullscreen_request = false;
  // The timer is off during the reload and reset after it, so the reload time is not caught up.
  timer_.enabled = false;
  images_.ReloadAll();
  if (root_->particle_manager) root_->particle_manager->RequestTexture(images_, true);
  fonts_.RemoveAll();
  fonts_.LoadFromArchive(archive_);
  for (const auto& child : root_->Children()) child->ReloadResources();
  ResetTimer();
  timer_.enabled = true;
}

}  // namespace oxa
