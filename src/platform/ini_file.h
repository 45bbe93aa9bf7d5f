// Windows-style settings files: "[section]" lines and "key=value" lines,
// names compared ignoring case. The file is read when opened and written
// back whole after every change, every other line kept as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class IniFile {
 public:
  // Holds no file: reads give the defaults and writes fail.
  IniFile() = default;
  // Reads `path` (a full path). A missing file reads as empty and is
  // created by the first write.
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }
  // False when the file exists but could not be read (or is larger than
  // any settings file should be); writes are then refused so that the
  // file is never replaced by what little we know of it.
  bool Readable() const { return readable_; }
  // Replaces the contents with `text` without touching the disk, for ini
  // text that lives in memory.
  void SetText(std::string_view text);

  // The exact text after the first "=" of the key's line; none when absent.
  std::optional<std::string> ReadRaw(std::string_view section, std::string_view key) const;
  // The value without surrounding blanks and without one pair of matching
  // surrounding quotes, as Windows reads it; `fallback` when absent.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // Decimal, or hexadecimal after "$" or "0x"; `fallback` when absent or
  // not a 32-bit number.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // A number other than 0 is true; `fallback` when absent or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  bool SectionExists(std::string_view section) const;

  // Sets the key (adding the section and key when missing) and rewrites the
  // file at once with CR LF line ends. False when there is no file, when
  // the names or the value would break the file's line structure (line
  // breaks anywhere, "=" in the key, "]" in the section, an empty key), or
  // when writing fails; the contents in memory change only on success.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  struct KeyLine {
    size_t index = 0;
    size_t equals = 0;  // position of the first "=" in the line
  };
  std::optional<size_t> FindSection(std::string_view section) const;
  std::optional<KeyLine> FindKey(std::string_view section, std::string_view key) const;
  size_t SectionEnd(size_t header) const;
  bool Save(const std::vector<std::string>& lines) const;

  std::string path_;
  bool readable_ = true;
  std::vector<std::string> lines_;
};

}  // namespace oxa
