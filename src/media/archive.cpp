/*
 * Reads a packed archive in three layers. A header gives a record count and a table offset. The
 * table lists each record's name and offset. Each record is a fixed header followed by deflate
 * data. Open reads the table through a fresh handle and marks it valid. The first ReadRecord or
 * ReadPackedRecord after that reads the table again from its own handle and clears the flag; later
 * reads reuse records_. A record is found by case-insensitive name, its stated sizes are checked
 * against the file and a deflate ratio bound, and it is inflated to exactly its stated size.
 */
#include "media/archive.h"

#include <zlib.h>

#include <fstream>
#include <limits>
#include <ostream>

#include "platform/byte_reader.h"
#include "platform/game_path.h"

namespace oxa {
namespace {

// Deflate cannot expand data by more than about 1032:1; a stated unpacked
// size beyond that for its packed size is a lie.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

class ArchiveFile {
 public:
  // The size is found by seeking to the end. If the open or the seek fails, ok_ stays false and
  // every ReadAt refuses.
  explicit ArchiveFile(const std::string& path) : in_(path, std::ios::binary) {
    if (!in_) return;
    in_.seekg(0, std::ios::end);
    std::streamoff end = in_.tellg();
    if (end < 0) return;
    size_ = static_cast<std::uint64_t>(end);
    ok_ = true;
  }
  bool Ok() const { return ok_; }
  std::uint64_t Size() const { return size_; }

  bool ReadAt(std::uint64_t offset, void* out, std::size_t count) {
    // offset is checked against size_ first so that size_ - offset cannot wrap, and the count is
    // compared with that remainder so that offset + count is never formed and cannot overflow.
    if (!ok_ || offset > size_ || count > size_ - offset) return false;
    // Clears the eof or fail state left by an earlier short read; without this, seekg and read
    // would keep failing.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count)));
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
  bool ok_ = false;
};

bool ReadU32At(ArchiveFile& file, std::uint64_t offset, std::uint32_t& value) {
  std::uint8_t b[4];
  if (!file.ReadAt(offset, b, 4)) return false;
  ByteReader reader(b, 4);
  return reader.U32(value);
}

bool ReadRecordHeader(ArchiveFile& file, ASDbRecord& record) {
  std::uint8_t b[kRecordHeaderSize];
  if (!file.ReadAt(record.offset, b, sizeof b)) return false;
  ByteReader r(b, sizeof b);
  // Every field must be present; one short field fails the whole header.
  return r.U16(record.kind) && r.U32(record.unpacked_size) && r.U32(record.packed_size) &&
         r.F64(record.date) && r.Raw(record.checksum, 16) && r.U16(record.secure) &&
         r.Raw(record.iv, 8);
}

// Reads the table entries; every count, length and offset is checked
// against the file size before it is used.
LoadResult ReadTable(ArchiveFile& file, std::vector<ASDbRecord>& records) {
  // Cleared first, so a refused table leaves no stale entries; the new table is moved in only
  // after every header has been read.
  records.clear();
  std::uint8_t header[kArchiveHeaderSize];
  if (!file.ReadAt(0, header, sizeof header)) return LoadResult::Refused("shorter than its header");
  ByteReader h(header, sizeof header);
  std::int32_t count = 0;
  std::uint32_t table_offset = 0;
  // The first four header bytes are skipped unread.
  if (!h.Skip(4) || !h.I32(count) || !h.U32(table_offset)) {
    return LoadResult::Refused("shorter than its header");
  }
  // Each entry takes at least 8 bytes, which bounds the count by the file.
  if (count < 0 || table_offset > file.Size() ||
      static_cast<std::uint64_t>(count) > (file.Size() - table_offset) / 8) {
    return LoadResult::Refused("its record count or table offset does not fit the file");
  }
  // The count check above bounds this allocation: a 1000-byte file with its table at offset 200
  // allows at most 100 entries.
  std::vector<ASDbRecord> table(static_cast<size_t>(count));
  std::uint64_t pos = table_offset;
  for (ASDbRecord& record : table) {
    std::uint32_t length = 0;
    if (!ReadU32At(file, pos, length)) return LoadResult::Refused("its table is cut short");
    // A huge stated length is refused before resize can allocate it.
    if (length > kMaxRecordNameLength) return LoadResult::Refused("a record name is too long");
    pos += 4;
    record.name.resize(length);
    // An empty name needs no read; the record's offset follows the name directly.
    if ((length > 0 && !file.ReadAt(pos, record.name.data(), length)) ||
        !ReadU32At(file, pos + length, record.offset)) {
      return LoadResult::Refused("its table is cut short");
    }
    // Each entry is a 4-byte length, the name and a 4-byte offset, so a 5-character name moves pos
    // forward 13 bytes in all.
    pos += length + 4;
  }
  // Headers are read in a second pass, after the whole table is known; any header outside the file
  // refuses the archive.
  for (ASDbRecord& record : table) {
    if (!ReadRecordHeader(file, record)) {
      return LoadResult::Refused("the header of record " + record.name + " lies outside the file");
    }
  }
  records = std::move(table);
  return {};
}

LoadResult ReadPackedData(const std::string& path, bool& table_valid,
                          std::vector<ASDbRecord>& records, const std::string& name,
                          std::vector<std::uint8_t>& packed, std::uint32_t& unpacked_size) {
  ArchiveFile file(path);
  if (!file.Ok()) return LoadResult::Refused("the archive cannot be opened");
  if (table_valid) {
    // The first read after an open takes the table from this very handle,
    // so a file replaced in between is not read with stale offsets.
    table_valid = false;
    // The caller's list is emptied as well, so a failed reread cannot leave an old table in use.
    if (LoadResult table = ReadTable(file, records); !table) {
      records.clear();
      return table;
    }
  }
  const ASDbRecord* record = nullptr;
  for (const ASDbRecord& r : records) {
    // The first match wins, so a later record with the same name in another case is never reached.
    if (EqualsIgnoreCase(r.name, name)) {
      record = &r;
      break;
    }
  }
  if (record == nullptr) return LoadResult::Refused("no such record in the archive");
  // Zero is refused because InflateExact cannot produce it. With packed_size 100, at most 100 *
  // 1032 + 64 = 103264 bytes may be stated.
  if (record->unpacked_size == 0 || record->unpacked_size > kMaxUnpackedSize ||
      record->unpacked_size >
          static_cast<std::uint64_t>(record->packed_size) * kMaxDeflateRatio + 64) {
    return LoadResult::Refused("the record's stated size is out of range");
  }
  std::uint64_t data_offset = static_cast<std::uint64_t>(record->offset) + kRecordHeaderSize;
  // Written in the same subtract-first form as ReadAt, so data_offset + packed_size is never
  // formed.
  if (data_offset > file.Size() || record->packed_size > file.Size() - data_offset) {
    return LoadResult::Refused("the record's data lies outside the archive");
  }
  packed.resize(record->packed_size);
  if (!file.ReadAt(data_offset, packed.data(), packed.size())) {
    return LoadResult::Refused("the record's data cannot be read");
  }
  unpacked_size = record->unpacked_size;
  return {};
}

}  // namespace

namespace {

// Inflates from the start of the stream into `dest` until it is full or the
// stream ends; the zlib result, with `produced` the bytes written.
int InflateInto(const std::uint8_t* packed, std::size_t packed_size, std::uint8_t* dest,
                std::size_t dest_size, std::size_t& produced) {
  produced = 0;
  // z_stream counts are uInt; larger sizes would be truncated by the casts below.
  if (packed_size > std::numeric_limits<uInt>::max() ||
      dest_size > std::numeric_limits<uInt>::max())
    return Z_STREAM_ERROR;
  z_stream stream{};
  // The value-initialised stream leaves the allocator fields null, so zlib uses its defaults.
  if (inflateInit(&stream) != Z_OK) return Z_MEM_ERROR;
  stream.next_in = const_cast<Bytef*>(packed);
  stream.avail_in = static_cast<uInt>(packed_size);
  stream.next_out = dest;
  stream.avail_out = static_cast<uInt>(dest_size);
  // A single Z_FINISH call, because the whole input and output buffers are given at once.
  int result = inflate(&stream, Z_FINISH);
  // Read before inflateEnd; on a fresh stream, total_out is exactly the number of bytes written to
  // dest.
  produced = stream.total_out;
  inflateEnd(&stream);
  return result;
}

}  // namespace

bool InflateExact(const std::uint8_t* packed, std::size_t packed_size, std::size_t unpacked_size,
                  std::vector<std::uint8_t>& out) {
  out.clear();
  // Zero is refused here as well as in the size check.
  if (unpacked_size == 0) return false;
  std::vector<std::uint8_t> buffer(unpacked_size);
  std::size_t produced = 0;
  // A full buffer without the stream's end means it would produce more.
  if (InflateInto(packed, packed_size, buffer.data(), buffer.size(), produced) != Z_STREAM_END ||
      produced != unpacked_size)
    return false;
  out = std::move(buffer);
  return true;
}

bool InflatePrefix(const std::uint8_t* packed, std::size_t packed_size, std::size_t want,
                   std::vector<std::uint8_t>& out) {
  // out is sized and zeroed before inflating, so inflate writes straight into it.
  out.assign(want, 0);
  if (want == 0) return true;
  std::size_t produced = 0;
  int result = InflateInto(packed, packed_size, out.data(), out.size(), produced);
  // Z_BUF_ERROR with a full buffer is inflate stopping early, as asked.
  bool ok = produced == want &&
            (result == Z_STREAM_END || result == Z_BUF_ERROR || result == Z_OK);
  // On failure out is emptied, so callers never see a partly filled prefix.
  if (!ok) out.clear();
  return ok;
}

void TASDb::SetFileName(const std::string& path) {
  file_name_ = path;
  // The flag is cleared but the old records remain, so Open must run to read the new file's table.
  table_valid_ = false;
}

LoadResult TASDb::Open() {
  // State is reset first, so a failed Open leaves an empty archive with size 0.
  records_.clear();
  table_valid_ = false;
  file_size_ = 0;
  ArchiveFile file(file_name_);
  if (!file.Ok()) return LoadResult::Refused("the file cannot be opened");
  file_size_ = file.Size();
  if (LoadResult table = ReadTable(file, records_); !table) {
    records_.clear();
    return table;
  }
  // Setting the flag makes the next record read reload the table from its own handle.
  table_valid_ = true;
  return {};
}

const ASDbRecord* TASDb::Record(int index) const {
  if (index < 0 || index >= RecordCount()) return nullptr;
  return &records_[static_cast<size_t>(index)];
}

std::uint16_t TASDb::RecordKind(int index) const {
  const ASDbRecord* record = Record(index);
  return record ? record->kind : 0;
}

std::string TASDb::RecordName(int index) const {
  const ASDbRecord* record = Record(index);
  // An index out of range gives a placeholder name instead of failing.
  return record ? record->name : "[invalid-record-#]";
}

int TASDb::Find(const std::string& name) const {
  for (size_t i = 0; i < records_.size(); ++i) {
    if (EqualsIgnoreCase(records_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

LoadResult TASDb::ReadRecord(const std::string& name, std::vector<std::uint8_t>& out) {
  out.clear();
  std::vector<std::uint8_t> packed;
  std::uint32_t unpacked_size = 0;
  LoadResult located =
      ReadPackedData(file_name_, table_valid_, records_, name, packed, unpacked_size);
  if (!located) return located;
  // A stream that ends early, runs past the stated size or is corrupt is reported as damaged data.
  if (!InflateExact(packed.data(), packed.size(), unpacked_size, out)) {
    return LoadResult::Refused("the record's packed data is damaged");
  }
  return {};
}

LoadResult TASDb::ReadPackedRecord(const std::string& name, std::vector<std::uint8_t>& packed,
                                   std::uint32_t& unpacked_size) {
  packed.clear();
  unpacked_size = 0;
  // The data stays packed; unpacked_size lets the caller inflate it later, whole or only a prefix.
  return ReadPackedData(file_name_, table_valid_, records_, name, packed, unpacked_size);
}

LoadResult TASDb::ReadRecord(const std::string& name, std::ostream& out) {
  std::vector<std::uint8_t> data;
  if (LoadResult read = ReadRecord(name, data); !read) return read;
  // A failed write is caught by the stream-state check that follows.
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out) return LoadResult::Refused("the record cannot be written out");
  return {};
}

}  // namespace oxa
