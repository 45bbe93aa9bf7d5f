// libFuzzer entry that plays what it reads: the bytes are a game in the text form, built and
// played headless - the logo ticks with the game's Init and first Show, then a few ticks
// with frames, mouse moves, presses, releases and a key, then the close with exExit. Run
// with -timeout and -rss_limit_mb, so that a hang or a memory blow-up is a finding too.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/scene_functions.h"
#include "media/archive.h"
#include "media/image_manager.h"
#include "scene/oxt_format.h"
#include "scene/scripting.h"
#include "script/interpreter_pool.h"
#include "script/pas_calc.h"
#include "script/value.h"
#include "shell/display.h"
#include "shell/form_main.h"

namespace {

// Enough for the logo sequence to run the game's Init and show its first screen.
constexpr int kLogoTicks = 104;
constexpr int kPlayedTicks = 6;

const std::filesystem::path& GameFolder() {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() /
               ("oxa_fuzz_play_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Screenshots and other per-user files of the played games stay in the temporary folder.
    ::setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
    // Bounded work per hook run: short strings and few variables, or each step of a loop
    // could copy megabytes.
    oxa::SetMaxStringLength(4096);
    return dir;
  }();
  return folder;
}

// Whatever the last game wrote (settings, saves, the error log) goes, so that every input
// starts from the same folder.
void EmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void BoundScripting(oxa::InterpreterPool& pool) {
  for (int i = 1; i <= oxa::InterpreterPool::kSize; ++i) {
    pool.Instance(i).SetStepLimit(20000);
    pool.Instance(i).SetVariableBudget(1u << 20);
  }
  pool.KeptVariables()->budget = 4u << 20;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> game;
  std::string error;
  if (!oxa::BuildGameFile(std::string(text), game, error)) return 0;
  const std::filesystem::path& folder = GameFolder();
  EmptyFolder(folder);
  const std::string path = (folder / "game.oxf").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(game.data()), static_cast<std::streamsize>(game.size()));

  std::unique_ptr<oxa::Display> display = oxa::CreateHeadlessDisplay();
  if (!display) return 0;
  oxa::ImageManager images;
  oxa::TASDb archive;
  oxa::Options options;
  options.headless = true;
  {
    oxa::TFormMain form(options, *display, images, archive, nullptr);
    BoundScripting(*form.Interpreters());
    form.clock = [] { return 0.0; };
    form.OpenGame(path);
    for (int i = 0; i < kLogoTicks && !form.Closed() && !form.CloseRequested(); ++i)
      form.Tick();
    // Pointer positions from the input, so that mutations move them too.
    std::uint32_t h = static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
    auto next = [&h](int range) {
      h = h * 1664525u + 1013904223u;
      return static_cast<int>((h >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < kPlayedTicks && !form.Closed() && !form.CloseRequested(); ++i) {
      const int x = next(1024), y = next(768);
      form.MouseMove(x, y);
      if (i % 2 == 0) form.MouseDown(x, y);
      if (i % 2 == 1) form.MouseUp(x, y);
      if (i == 3) form.KeyDown(next(256), {});
      display->GetCanvas().Clear(0);
      form.Render();
      form.Tick();
    }
    form.Close();
  }
  return 0;
}
