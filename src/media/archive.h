// Reader of the resource archive: one file of named, zlib-compressed
// records (fonts, pictures, sounds, effect files). Read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/load_result.h"

namespace oxa {

inline constexpr std::uint16_t kFontRecordKind = 3;
inline constexpr std::size_t kArchiveHeaderSize = 12;
inline constexpr std::size_t kRecordHeaderSize = 44;
// No game record comes near this; a larger stated size is a damaged or
// hostile archive, refused before anything is allocated.
inline constexpr std::uint32_t kMaxUnpackedSize = 256u * 1024 * 1024;
// Record names are relative paths; longer ones are refused.
inline constexpr std::uint32_t kMaxRecordNameLength = 4096;

struct ASDbRecord {
  std::string name;
  std::uint32_t offset = 0;
  std::uint16_t kind = 0;
  std::uint32_t unpacked_size = 0;
  std::uint32_t packed_size = 0;
  double date = 0;  // days since 1899-12-30
  std::uint8_t checksum[16] = {};
  std::uint16_t secure = 0;  // low byte non-zero: enciphered
  std::uint8_t iv[8] = {};
};

class TASDb {
 public:
  enum class OpenMode { kReadOnly };

  const std::string& FileName() const { return file_name_; }
  // A new name invalidates the table; the next EnsureOpen reads it.
  void SetFileName(const std::string& path);
  OpenMode Mode() const { return open_mode_; }

  // Reads header and table; refused (with an empty table) for a missing,
  // short or inconsistent file, saying which.
  LoadResult Open();
  LoadResult EnsureOpen() { return table_valid_ ? LoadResult() : Open(); }
  bool TableValid() const { return table_valid_; }
  std::uint64_t FileSize() const { return file_size_; }

  int RecordCount() const { return static_cast<int>(records_.size()); }
  std::uint16_t RecordKind(int index) const;
  std::string RecordName(int index) const;
  const ASDbRecord* Record(int index) const;
  // First record, in table order, whose name equals `name` ignoring case; -1 if none.
  int Find(const std::string& name) const;

  // Unpacked bytes of the record; refused when absent, damaged, enciphered
  // beyond the decompressor, or not exactly the stated unpacked size.
  LoadResult ReadRecord(const std::string& name, std::vector<std::uint8_t>& out);
  // Same, written to a stream; accepted only when every byte was written.
  LoadResult ReadRecord(const std::string& name, std::ostream& out);
  // The record as stored, for readers that unpack only what they need now:
  // its packed bytes and the unpacked size, both checked as ReadRecord does.
  LoadResult ReadPackedRecord(const std::string& name, std::vector<std::uint8_t>& packed,
                              std::uint32_t& unpacked_size);

 private:
  std::string file_name_;
  OpenMode open_mode_ = OpenMode::kReadOnly;
  std::uint64_t file_size_ = 0;
  bool table_valid_ = false;
  std::vector<ASDbRecord> records_;
};

// Inflates one zlib stream into exactly `unpacked_size` bytes; false for
// any other outcome (including a stream that would produce more).
bool InflateExact(const std::uint8_t* packed, std::size_t packed_size, std::size_t unpacked_size,
                  std::vector<std::uint8_t>& out);
// The first `want` bytes a zlib stream unpacks to, stopping there; false
// when the stream is damaged before them or shorter.
bool InflatePrefix(const std::uint8_t* packed, std::size_t packed_size, std::size_t want,
                   std::vector<std::uint8_t>& out);

}  // namespace oxa
