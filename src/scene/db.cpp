#include "scene/db.h"

#include <algorithm>
#include <filesystem>

#include "media/image_manager.h"
#include "particles/particle_manager.h"
#include "platform/game_path.h"
#include "scene/services.h"
#include "scene/class_table.h"
#include "scene/game_file.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using D = TOxaDB;

const TOxaProp kDbProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(D, cur_key, "CurKey", kInteger, "0"),
    OXA_ORD(D, init_screen, "InitScreen", kInteger, "0"),
    OXA_HOOK(VarRS),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(MouseDown),
    OXA_HOOK(MouseUp),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_STR(D, file_rs, "FileRS"),
    OXA_STR(D, file_fonts, "FileFonts"),
    OXA_ORD(D, hx_trans_lev, "hxTransLev", kByte, "0"),
    OXA_STR(D, def_lang, "DefLang"),
    OXA_STR(D, lang, "Lang"),
    OXA_ORD(D, loading_screen, "LoadingScreen", kInteger, "0"),
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_HOOK(LoadImProcess),
    OXA_STR(D, ini_file, "IniFile"),
    OXA_STR(D, sound_file, "SoundFile"),
    OXA_HOOK(KeyDown),
    OXA_HOOK(Exit),
    OXA_HOOK(MouseMove),
};

// Largest game file read into memory; real games are a few megabytes.
constexpr size_t kMaxGameFileBytes = 256u << 20;
}  // namespace

PropTable DbProps() {
  return kDbProps;
}

TOxaDB::TOxaDB() : TOxaElement(RootTag{}) {
  SetRoot(this);
}
TOxaDB::~TOxaDB() = default;

const TOxaClass& TOxaDB::Class() const {
  return ClassTable()[0];
}

void TOxaDB::KeyDown(int key_code) {
  globals.last_key = key_code;
  RunHook(Hook::kKeyDown, "key_Down");
}

void TOxaDB::WidenLayers(std::int32_t value) {
  layer_min_ = std::min(layer_min_, value);
  layer_max_ = std::max(layer_max_, value);
}

bool TOxaDB::LoadGame() {
  while (!Children().empty()) Destroy(Children().back().get());
  if (game_path.empty() || !FileExists(game_path)) return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(game_path, bytes, kMaxGameFileBytes)) return false;
  const GameFolder folder =
      MakeGameFolder(std::filesystem::absolute(game_path).parent_path().string());
  game_folder_key = folder.key;
  game_folder_path = folder.path;
  ImageManager* images = GlobalServices().images;
  if (images) images->SetGameFolder(folder);
  if (canvas && !particle_manager) particle_manager = CreateParticleManager(*canvas, images);
  LoadGameBytes(bytes);
  return true;
}

void TOxaDB::LoadGameBytes(std::span<const std::uint8_t> bytes) {
  bulk_load = true;
  LoadFromRecord(bytes, 0);
  bulk_load = false;
}

}  // namespace oxa
