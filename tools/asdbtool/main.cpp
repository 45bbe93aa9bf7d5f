// asdbtool: lists, extracts and packs resource archives.
//   asdbtool list ARCHIVE
//   asdbtool extract ARCHIVE OUTDIR [NAME...]
//   asdbtool pack FOLDER ARCHIVE
// Record names are relative paths with backslashes ("sounds\x.ogg"). Font
// records (kind 3) travel as files named NAME.font: pack stores such a file
// as a kind-3 record named without the extension, extract writes them back.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/archive.h"
#include "media/archive_writer.h"
#include "platform/game_path.h"
#include "tool_help.h"

namespace {

namespace fs = std::filesystem;
using oxa::TASDb;

constexpr const char* kFontSuffix = ".font";

constexpr const char* kUsage =
    "usage: asdbtool list ARCHIVE\n"
    "       asdbtool extract ARCHIVE OUTDIR [NAME...]\n"
    "       asdbtool pack FOLDER ARCHIVE\n";

int Usage() {
  return oxa::tools::UsageError(kUsage);
}

bool OpenArchive(TASDb& archive, const std::string& path) {
  archive.SetFileName(path);
  if (archive.Open()) return true;
  std::fprintf(stderr, "asdbtool: cannot read archive %s\n", path.c_str());
  return false;
}

int List(const std::string& path) {
  TASDb archive;
  if (!OpenArchive(archive, path)) return 1;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const oxa::ASDbRecord* r = archive.Record(i);
    std::printf("%4d kind=%u unpacked=%u packed=%u%s %s\n", i, r->kind, r->unpacked_size,
                r->packed_size, (r->secure & 0xFF) ? " secure" : "", r->name.c_str());
  }
  return 0;
}

// Makes the folders of a record name ("images\\garden\\bird.png") under OUTDIR one level at a
// time, each checked as a place to write before it is made (a safe path is only known for a
// name whose folders exist), so no folder is ever made outside OUTDIR.
bool MakeFolders(const std::string& out_dir, const std::string& file) {
  std::string slashed = file;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  for (size_t slash = slashed.find('/'); slash != std::string::npos;
       slash = slashed.find('/', slash + 1)) {
    if (slash == 0) return false;  // absolute: refused like the file itself
    std::optional<std::string> folder = oxa::SafeWritePath(out_dir, slashed.substr(0, slash));
    if (!folder) return false;
    std::error_code ec;
    fs::create_directory(*folder, ec);
    if (ec) return false;
  }
  return true;
}

int Extract(const std::string& path, const std::string& out_dir,
            const std::vector<std::string>& wanted) {
  TASDb archive;
  if (!OpenArchive(archive, path)) return 1;
  std::error_code ec;
  fs::create_directories(out_dir, ec);  // the author's own folder, made as asked
  int failures = 0;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    std::string name = archive.RecordName(i);
    bool asked = wanted.empty() ||
                 std::any_of(wanted.begin(), wanted.end(),
                             [&](const std::string& w) { return oxa::EqualsIgnoreCase(w, name); });
    if (!asked) continue;
    std::string file = archive.RecordKind(i) == oxa::kFontRecordKind ? name + kFontSuffix : name;
    // Names come from the archive: never let one write outside OUTDIR.
    std::optional<std::string> target;
    if (MakeFolders(out_dir, file)) target = oxa::SafeWritePath(out_dir, file);
    std::vector<std::uint8_t> data;
    if (!target || !archive.ReadRecord(name, data) || !oxa::WriteFileBytes(*target, data)) {
      std::fprintf(stderr, "asdbtool: cannot extract %s\n", name.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", target->c_str());
  }
  return failures == 0 ? 0 : 1;
}

std::string RecordNameFor(const fs::path& relative, bool& is_font) {
  std::string name = relative.generic_string();
  std::replace(name.begin(), name.end(), '/', '\\');
  is_font = name.size() > 5 && oxa::EqualsIgnoreCase(name.substr(name.size() - 5), kFontSuffix);
  if (is_font) name.resize(name.size() - 5);
  return name;
}

int Pack(const std::string& folder, const std::string& path) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  if (ec) {
    std::fprintf(stderr, "asdbtool: cannot read folder %s\n", folder.c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::vector<oxa::ArchiveEntry> entries;
  for (const fs::path& file : files) {
    oxa::ArchiveEntry entry;
    bool is_font = false;
    entry.name = RecordNameFor(fs::relative(file, folder), is_font);
    entry.kind = is_font ? oxa::kFontRecordKind : 0;
    if (!oxa::ReadWholeFile(file.string(), entry.data, oxa::kMaxUnpackedSize) ||
        entry.data.empty()) {
      std::fprintf(stderr, "asdbtool: skipping %s (empty, unreadable or too large)\n",
                   file.string().c_str());
      continue;
    }
    entries.push_back(std::move(entry));
  }
  if (!oxa::WriteFileBytes(path, oxa::BuildArchive(entries))) {
    std::fprintf(stderr, "asdbtool: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%zu records written to %s\n", entries.size(), path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = oxa::tools::HelpOrVersion(argc, argv, "asdbtool", kUsage)) return *status;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() >= 3 && args[0] == "extract")
    return Extract(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  return Usage();
}
