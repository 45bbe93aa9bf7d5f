#include "shell/app.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/archive.h"
#include "media/sound_system.h"
#include "media/sound_version.h"
#include "media/image_manager.h"
#include "platform/author_notes.h"
#include "scene/game_file_check.h"
#include "shell/close_signals.h"
#include "shell/command_line.h"
#include "shell/event_script.h"
#include "shell/game_discovery.h"
#include "shell/run_loops.h"

namespace oxa {

namespace {

constexpr const char* kVersionText = "oxaplay " OXA_VERSION "\n";
constexpr int kExitUsage = 2;

// Start-up failures go to a message box in a window, to stderr headless.
void ShowStartupError(bool headless, const std::string& text) {
  std::fprintf(stderr, "oxaplay: %s\n", text.c_str());
  if (!headless) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "oxaplay", text.c_str(), nullptr);
  }
}

bool LoadEventScript(const std::string& file, std::vector<ScriptedEvent>& events) {
  if (file.empty()) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "oxaplay: cannot read events file %s\n", file.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!ParseEvents(text.str(), events, error)) {
    std::fprintf(stderr, "oxaplay: %s: %s\n", file.c_str(), error.c_str());
    return false;
  }
  return true;
}

std::string ExecutablePath(const char* argv0) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0 ? argv0 : "oxaplay") : self.string();
}

std::unique_ptr<Display> OpenDisplay(const Options& o) {
  if (o.headless) return CreateHeadlessDisplay();
  std::string error;
  auto display = CreateWindowDisplay(error);
  if (!display) ShowStartupError(false, "Failed initializing SDL2 device! (" + error + ")");
  return display;
}

// The game file to play, or empty after telling the user why there is none.
std::string GameToPlay(const Options& o, const std::string& exe) {
  const std::string game = o.game_file.empty() ? FindGameFile(exe) : o.game_file;
  std::string problem = GameFileProblem(game);
  if (game.empty()) problem = "no game file beside the player; name one: oxaplay GAME.oxf";
  if (problem.empty()) return game;
  ShowStartupError(o.headless, problem);
  return {};
}

// Headless runs repeat exactly unless a seed says otherwise.
void SeedGame(const Options& o, RandomGenerator& random) {
  if (o.seed) {
    random.SetSeed(*o.seed);
  } else if (o.headless) {
    random.SetSeed(1);
  } else {
    random.SeedFromClock();
  }
}

void NotesTo(AuthorNotes* notes, ImageManager& images, SoundSystem& sound) {
  images.SetNotes(notes);
  sound.SetNotes(notes);
}

int RunGame(const Options& o, const std::string& game) {
  if (auto message = CheckMixerVersion()) {
    ShowStartupError(o.headless, *message);
    return 1;
  }
  // Shut down before SDL is (RunPlayer quits it after this returns).
  SoundSystem sound;
  AudioOptions audio;
  // Headless sound is mixed tick by tick, so runs repeat exactly.
  audio.output = o.headless ? AudioOutput::kCapture : AudioOutput::kDevice;
  audio.captureWavPath = o.wav_file;
  sound.Init(audio);  // the game goes on silent when there is no output

  auto display = OpenDisplay(o);
  if (!display) {
    sound.Shutdown();
    return 1;
  }
  std::vector<ScriptedEvent> events;
  if (!LoadEventScript(o.events_file, events)) return kExitUsage;
  EventScript script(std::move(events));

  int status = 0;
  // Notes for the game's author go to stderr while the game plays.
  AuthorNotes notes(o.quiet);
  // Games may leave out their logos and, without effects, the particle texture.
  for (int n = 1; n <= kLogoCount; ++n) {
    notes.Optional("picture", "logos\\logo" + std::to_string(n) + ".jpg");
    notes.Optional("sound", "logo" + std::to_string(n) + ".mp3");
  }
  notes.Optional("picture", "particles.bmp");
  ImageManager images;
  TASDb archive;
  NotesTo(&notes, images, sound);
  {
    TFormMain form(o, *display, images, archive, &sound);
    form.SetAuthorNotes(&notes);
    SeedGame(o, form.Context().script.random);
    const bool headless = o.headless;
    // Headless time is virtual: every iteration is one tick, nothing waits.
    form.clock = [headless] { return headless ? 0.0 : SDL_GetTicks64() / 1000.0; };
    form.OpenGame(game);
    LoopSettings loop;
    loop.max_ticks = o.ticks ? *o.ticks : -1;
    loop.final_shot = o.shot_file;
    loop.sound = headless ? &sound : nullptr;
    loop.keep_sound = !o.wav_file.empty();
    status = headless ? RunHeadless(form, script, loop) : RunWindowed(form, script, loop);
  }
  NotesTo(nullptr, images, sound);
  sound.Shutdown();
  return status;
}

}  // namespace

int RunPlayer(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "oxaplay: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(kVersionText, stdout);
    return 0;
  }
  // Check the events file before anything runs: a bad line runs nothing.
  std::vector<ScriptedEvent> check;
  if (!LoadEventScript(o.events_file, check)) return kExitUsage;

  // Before SDL starts, so that SDL leaves these signals to us.
  CloseSignals close_signals;
  const Uint32 subsystems = o.headless ? SDL_INIT_TIMER : (SDL_INIT_VIDEO | SDL_INIT_TIMER);
  if (SDL_Init(subsystems) != 0) {
    ShowStartupError(o.headless, std::string("SDL could not start: ") + SDL_GetError());
    return 1;
  }
  const std::string game = GameToPlay(o, ExecutablePath(argc > 0 ? argv[0] : nullptr));
  int status = game.empty() ? 1 : RunGame(o, game);
  SDL_Quit();
  // Closed normally on a signal: the status still says which one, as shells expect.
  if (const int signo = CloseSignals::Received()) status = 128 + signo;
  return status;
}

}  // namespace oxa
