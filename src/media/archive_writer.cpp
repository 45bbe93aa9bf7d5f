/*
 * Builds resource archives in memory in the layout TASDb reads, then hands the bytes to a file
 * writer. BuildArchive writes a 12-byte header whose table offset is left as zero and patched once
 * every record is laid down. Each record follows as a 44-byte header and the zlib stream
 * DeflateBytes made of its data. The name table comes last and points back at each record header.
 * All numbers are little-endian.
 */
#include "media/archive_writer.h"

#include <zlib.h>

#include <cstring>

#include "media/archive.h"
#include "platform/file_write.h"

namespace oxa {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes the double's bit pattern low byte first, which BufferReader::F64 reassembles.
void PutF64(std::vector<std::uint8_t>& out, double d) {
  std::uint64_t v;
  std::memcpy(&v, &d, sizeof v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// compressBound gives the worst case, so level-9 compress2 always has room; the vector is then cut
// to the real size, and an empty one means failure.
std::vector<std::uint8_t> DeflateBytes(const std::vector<std::uint8_t>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries) {
  std::vector<std::uint8_t> out = {'A', 'S', 'D', 'b'};
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  PutU32(out, 0);  // table offset, patched below
  std::vector<std::uint32_t> offsets;
  for (const ArchiveEntry& entry : entries) {
    // Each table offset points at the record header, not at its packed bytes; the header is
    // 2+4+4+8+16+2+8 = 44 bytes, matching kRecordHeaderSize.
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    std::vector<std::uint8_t> packed = DeflateBytes(entry.data);
    PutU16(out, entry.kind);
    PutU32(out, static_cast<std::uint32_t>(entry.data.size()));
    PutU32(out, static_cast<std::uint32_t>(packed.size()));
    PutF64(out, entry.date);
    out.insert(out.end(), 16, 0);  // checksum: the reader ignores it
    PutU16(out, 0);                // not secure
    out.insert(out.end(), 8, 0);   // no initialisation vector
    out.insert(out.end(), packed.begin(), packed.end());
  }
  std::uint32_t table = static_cast<std::uint32_t>(out.size());
  // Patches bytes 8 to 11, the slot reserved after the 'ASDb' tag and record count.
  for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<std::uint8_t>(table >> (8 * i));
  for (size_t i = 0; i < entries.size(); ++i) {
    PutU32(out, static_cast<std::uint32_t>(entries[i].name.size()));
    out.insert(out.end(), entries[i].name.begin(), entries[i].name.end());
    PutU32(out, offsets[i]);
  }
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileNoFollow(path, bytes);
}

}  // namespace oxa
