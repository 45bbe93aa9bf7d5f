/*
 * Tests the TASDb archive reader against archives built in memory with BuildArchive and written
 * into a temporary folder. They cover lookup by name regardless of letter case, refusals when the
 * header or table does not fit the file, and refusals limited to one record when that record's
 * stated sizes lie. The two inflate helpers are tested on their own. Damaged inputs start from a
 * good archive and overwrite one little-endian 32-bit field through Put32At, reading originals
 * back with Get32At, so each case differs from a valid file in one place. Open reports through
 * LoadResult, which tests as a bool and gives its reason through Why.
 */
#include "media/archive.h"

#include <gtest/gtest.h>

#include <sstream>

#include "media/archive_writer.h"
#include "test_files.h"

namespace oxa {
namespace {

// Copies the characters of text into a byte vector, with no terminator.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Writes v little-endian: 0x0A0B0C0D at offset at becomes 0D 0C 0B 0A. The vector must already
// hold four bytes from offset at.
void Put32At(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The inverse of Put32At: it starts from the highest byte and shifts each lower byte in.
std::uint32_t Get32At(const std::vector<std::uint8_t>& bytes, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + i];
  return v;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Three records; the first starts at offset 12 (right after the header).
  std::vector<ArchiveEntry> Entries() {
    // The first two names differ only in letter case, so a lookup must settle on the earlier
    // entry. The third record carries the font kind.
    return {{"images\\Door.bmp", 0, Bytes("door pixels"), 0},
            {"IMAGES\\DOOR.BMP", 0, Bytes("second spelling"), 0},
            {"Arial", kFontRecordKind, Bytes("font bytes"), 0}};
  }
  // The archive is returned by value and the open's result through opened, so tests can inspect
  // both failed and successful opens.
  TASDb OpenBytes(const std::vector<std::uint8_t>& bytes, LoadResult& opened) {
    std::string path = dir_.Write("res.asdb", bytes);
    TASDb archive;
    archive.SetFileName(path);
    opened = archive.Open();
    return archive;
  }
  testing::TempDir dir_;
};

TEST_F(ArchiveTest, FindsRecordsIgnoringCaseFirstInTableOrder) {
  LoadResult opened;
  TASDb archive = OpenBytes(BuildArchive(Entries()), opened);
  ASSERT_TRUE(opened);
  ASSERT_EQ(archive.RecordCount(), 3);
  // Names match whole but ignore case, and index 1 is never returned for this spelling. Dropping
  // the extension finds nothing.
  EXPECT_EQ(archive.Find("images\\door.BMP"), 0);
  EXPECT_EQ(archive.Find("arial"), 2);
  EXPECT_EQ(archive.Find("images\\door"), -1);
  EXPECT_EQ(archive.RecordKind(2), kFontRecordKind);
  // An index past the last record gives kind 0, and a negative index gives a placeholder name
  // instead of failing.
  EXPECT_EQ(archive.RecordKind(3), 0);
  EXPECT_EQ(archive.RecordName(-1), "[invalid-record-#]");
  EXPECT_EQ(archive.RecordName(1), "IMAGES\\DOOR.BMP");
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(archive.ReadRecord("Images\\DOOR.bmp", data));
  EXPECT_EQ(data, Bytes("door pixels"));
  // Later reads use the table kept in memory.
  ASSERT_TRUE(archive.ReadRecord("ARIAL", data));
  EXPECT_EQ(data, Bytes("font bytes"));
  std::ostringstream stream;
  ASSERT_TRUE(archive.ReadRecord("arial", stream));
  EXPECT_EQ(stream.str(), "font bytes");
  EXPECT_EQ(archive.ReadRecord("missing", data).Why(), "no such record in the archive");
}

TEST_F(ArchiveTest, EmptyAndMissingArchives) {
  LoadResult opened;
  TASDb empty = OpenBytes(BuildArchive({}), opened);
  EXPECT_TRUE(opened);
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(empty.Find("anything"), -1);

  TASDb missing;
  missing.SetFileName(dir_.Path() + "nothing.asdb");
  // A missing file fails at Open with a reason. EnsureOpen and reads then fail too.
  EXPECT_EQ(missing.Open().Why(), "the file cannot be opened");
  EXPECT_FALSE(missing.EnsureOpen());
  std::vector<std::uint8_t> data;
  EXPECT_FALSE(missing.ReadRecord("x", data));

  // A new name invalidates a valid table.
  EXPECT_TRUE(empty.TableValid());
  empty.SetFileName(dir_.Path() + "nothing.asdb");
  EXPECT_FALSE(empty.TableValid());
}

TEST_F(ArchiveTest, DamagedTablesFailTheOpenWithAnEmptyTable) {
  const auto good = BuildArchive(Entries());
  // The table offset is read from the header field at offset 8, and the record count lives at
  // offset 4.
  const std::uint32_t table = Get32At(good, 8);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* why;  // what the refusal says
  };
  const std::string bad_offsets = "its record count or table offset does not fit the file";
  std::vector<Case> cases;
  cases.push_back({"short header", {good.begin(), good.begin() + 10}, "shorter than its header"});
  auto c = good;
  Put32At(c, 8, static_cast<std::uint32_t>(good.size() + 1));
  cases.push_back({"table offset past the end", c, bad_offsets.c_str()});
  c = good;
  Put32At(c, 4, 0x7FFFFFFF);
  cases.push_back({"count far beyond the file", c, bad_offsets.c_str()});
  c = good;
  Put32At(c, 4, 0xFFFFFFFF);
  // 0xFFFFFFFF is -1 when read as a signed 32-bit count.
  cases.push_back({"negative count", c, bad_offsets.c_str()});
  c = good;
  // The first four bytes of the table hold the length of the first record's name.
  Put32At(c, table, 0x7FFFFFF0);
  cases.push_back({"name length beyond the file", c, "a record name is too long"});
  c = good;
  // Skips the four-byte length and the 15 characters of "images\\Door.bmp" to reach the field that
  // the refusal reports as that record's header position.
  Put32At(c, table + 4 + 15, static_cast<std::uint32_t>(good.size() - 20));
  cases.push_back({"record header cut by the end", c,
                   "the header of record images\\Door.bmp lies outside the file"});
  cases.push_back({"table cut short", {good.begin(), good.end() - 2}, "its table is cut short"});
  for (const Case& k : cases) {
    LoadResult opened;
    TASDb archive = OpenBytes(k.bytes, opened);
    EXPECT_FALSE(opened) << k.what;
    EXPECT_EQ(opened.Why(), k.why) << k.what;
    // Every failed open leaves an empty table, so no later lookup reaches damaged data.
    EXPECT_EQ(archive.RecordCount(), 0) << k.what;
    EXPECT_EQ(archive.Find("arial"), -1) << k.what;
  }
}

TEST_F(ArchiveTest, LyingRecordSizesFailOnlyThatRead) {
  const auto good = BuildArchive(Entries());
  // The first record starts right after the 12-byte header. The size fields below sit at offsets 2
  // and 6 within it.
  const size_t first = 12;
  struct Case {
    const char* what;
    size_t at;  // field offset from the record start
    std::uint32_t value;
    const char* why;  // what the refusal says
  };
  const std::uint32_t unpacked = 11;  // "door pixels"
  const char* damaged = "the record's packed data is damaged";
  const char* out_of_range = "the record's stated size is out of range";
  // Unpacked sizes that are off by one are caught only when inflating, as damage. Zero, anything
  // over kMaxUnpackedSize, or a size no deflate ratio could reach are refused as out of range.
  const Case cases[] = {
      {"unpacked size one short", 2, unpacked - 1, damaged},
      {"unpacked size one long", 2, unpacked + 1, damaged},
      {"unpacked size zero", 2, 0, out_of_range},
      {"unpacked size beyond the cap", 2, kMaxUnpackedSize + 1, out_of_range},
      {"unpacked size beyond any deflate ratio", 2, 0x00FFFFFF, out_of_range},
      {"packed size beyond the file", 6, 0x7FFFFFFF, "the record's data lies outside the archive"},
      {"packed size one short", 6, Get32At(good, first + 6) - 1, damaged},
  };
  for (const Case& k : cases) {
    auto bytes = good;
    Put32At(bytes, first + k.at, k.value);
    LoadResult opened;
    TASDb archive = OpenBytes(bytes, opened);
    ASSERT_TRUE(opened) << k.what;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(archive.ReadRecord("images\\door.bmp", data).Why(), k.why) << k.what;
    EXPECT_TRUE(data.empty()) << k.what;
    // The other record still reads, so the damage fails only the read of the record it is in.
    EXPECT_TRUE(archive.ReadRecord("arial", data)) << k.what;
  }
}

TEST_F(ArchiveTest, SecureRecordsAreNotDeciphered) {
  auto bytes = BuildArchive(Entries());
  const size_t first = 12;
  bytes[first + 34] = 1;  // secure flag, data still plain: reads as stored
  LoadResult opened;
  TASDb plain = OpenBytes(bytes, opened);
  std::vector<std::uint8_t> data;
  EXPECT_TRUE(plain.ReadRecord("images\\door.bmp", data));
  // Enciphered data reaches the decompressor as it is and fails there.
  const std::uint32_t packed = Get32At(bytes, first + 6);
  // XORs each packed byte starting at record offset 44, so the stored stream is no longer valid
  // and the read can only fail.
  for (size_t i = 0; i < packed; ++i) bytes[first + 44 + i] ^= 0x5A;
  TASDb secure = OpenBytes(bytes, opened);
  EXPECT_FALSE(secure.ReadRecord("images\\door.bmp", data));
  // Only the low byte of the flag counts; both spellings still agree on it.
  EXPECT_EQ(secure.Record(0)->secure & 0xFF, 1);
}

// InflateExact accepts output only of exactly the stated size. 999 and 1001 both fail, as does a
// stated size of 0.
TEST(InflateExact, RefusesStreamsThatDoNotEndAtTheStatedSize) {
  std::vector<std::uint8_t> text(1000, 'a');
  auto packed = DeflateBytes(text);
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(InflateExact(packed.data(), packed.size(), 1000, out));
  EXPECT_EQ(out, text);
  EXPECT_FALSE(InflateExact(packed.data(), packed.size(), 999, out));
  EXPECT_FALSE(InflateExact(packed.data(), packed.size(), 1001, out));
  EXPECT_FALSE(InflateExact(packed.data(), packed.size() - 4, 1000, out));  // no Adler-32
  EXPECT_FALSE(InflateExact(packed.data(), packed.size(), 0, out));
}

TEST(InflatePrefix, StopsAfterTheBytesAskedForAndRefusesShortOrDamagedStreams) {
  std::vector<std::uint8_t> text(5000);
  // A pattern that repeats every 251 bytes, so the 5000 bytes are not all equal.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>(i * 7 % 251);
  auto packed = DeflateBytes(text);
  std::vector<std::uint8_t> out;
  // Prefixes of 0, 16 and 4999 bytes and the whole text must each equal the start of the original.
  for (std::size_t want : {std::size_t{0}, std::size_t{16}, std::size_t{4999}, std::size_t{5000}}) {
    ASSERT_TRUE(InflatePrefix(packed.data(), packed.size(), want, out)) << want;
    EXPECT_EQ(out, std::vector<std::uint8_t>(text.begin(), text.begin() + want)) << want;
  }
  // Only what the prefix needs of the stream is read: a cut tail is found
  // by the full read, not here.
  EXPECT_TRUE(InflatePrefix(packed.data(), packed.size() - 4, 16, out));
  // Asking for more than the stream holds fails and leaves out empty.
  EXPECT_FALSE(InflatePrefix(packed.data(), packed.size(), 5001, out));
  EXPECT_TRUE(out.empty());
  std::vector<std::uint8_t> damaged = packed;
  damaged[0] ^= 0xFF;  // not a zlib header
  EXPECT_FALSE(InflatePrefix(damaged.data(), damaged.size(), 16, out));
}

}  // namespace
}  // namespace oxa
