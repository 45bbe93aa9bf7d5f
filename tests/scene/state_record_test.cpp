/*
 * Tests the record codec on its own, without a game tree: AppendStateRecord encodes one record,
 * StateReader::Next decodes records one after another, and EncodeExtended and DecodeExtended
 * convert a long double to and from its ten-byte form. The helpers turn records into bytes, hex
 * text or readable strings so each test compares a whole sequence at once. The tests cover the
 * exact layout for every tag, bit-exact extended values, resuming after an unknown tag, a cut at
 * every byte, and lengths that run past the data.
 */
#include "scene/state_record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace oxa {
namespace {

std::vector<std::uint8_t> Bytes(const StateRecord& r) {
  std::vector<std::uint8_t> out;
  AppendStateRecord(r, out);
  return out;
}

// Two upper-case hex digits and a space per byte; buf holds "FF " plus the terminator, and the
// last trailing space is dropped.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    s += buf;
  }
  if (!s.empty()) s.pop_back();
  return s;
}

// Only key, name and tag are set; the value fields keep their defaults.
StateRecord Rec(std::int32_t key, std::string name, char tag) {
  StateRecord r;
  r.key = key;
  r.name = std::move(name);
  r.tag = tag;
  return r;
}

// Reads every record; results other than kRecord are kept as "<tag?>" or
// "<damaged>" entries so tests see where reading went on or stopped.
std::vector<std::string> ReadAll(const std::vector<std::uint8_t>& bytes) {
  StateReader reader(bytes);
  std::vector<std::string> out;
  StateRecord r;
  // Only kEnd or kDamaged ends the loop; after kUnknownTag reading goes on with the next record.
  for (;;) {
    switch (reader.Next(r)) {
      case StateReader::Result::kEnd:
        return out;
      case StateReader::Result::kDamaged:
        out.push_back("<damaged>");
        return out;
      case StateReader::Result::kUnknownTag:
        out.push_back("<tag " + std::string(1, r.tag) + ">");
        break;
      case StateReader::Result::kRecord:
        out.push_back(std::to_string(r.key) + ":" + r.name + ":" + r.tag);
        break;
    }
  }
}

TEST(StateRecord, ByteLayoutOfEveryTag) {
  StateRecord i = Rec(-2, "VIS", 'I');
  i.integer = -1;
  StateRecord e = Rec(7, "RX", 'E');
  e.extended = 10.25L;
  StateRecord w = Rec(1, "W", 'W');
  // A W record keeps two bytes, so 0xBEEF is written as EF BE.
  w.integer = 0xBEEF;
  StateRecord o = Rec(3, "WHO", 'O');
  o.integer = 0x01020304;
  StateRecord s = Rec(4, "T", 'S');
  s.text = "ab";
  StateRecord empty = Rec(4, "", 'S');
  const struct {
    StateRecord record;
    const char* hex;
  } cases[] = {
      {i, "FE FF FF FF 03 00 00 00 56 49 53 49 FF FF FF FF"},
      // 10.25 = 1.28125 * 2^3: explicit integer bit, exponent 16383 + 3.
      {e, "07 00 00 00 02 00 00 00 52 58 45 00 00 00 00 00 00 00 A4 02 40"},
      {w, "01 00 00 00 01 00 00 00 57 57 EF BE"},
      {o, "03 00 00 00 03 00 00 00 57 48 4F 4F 04 03 02 01"},
      {s, "04 00 00 00 01 00 00 00 54 53 02 00 00 00 61 62"},
      {empty, "04 00 00 00 00 00 00 00 53 00 00 00 00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Bytes(c.record)), c.hex) << c.record.name;
    const std::vector<std::uint8_t> bytes = Bytes(c.record);
    StateReader reader(bytes);
    StateRecord back;
    ASSERT_EQ(reader.Next(back), StateReader::Result::kRecord) << c.record.name;
    EXPECT_EQ(back.key, c.record.key);
    EXPECT_EQ(back.name, c.record.name);
    EXPECT_EQ(back.tag, c.record.tag);
    EXPECT_EQ(back.text, c.record.text);
    // The extended value is not compared here; ExtendedValuesComeBackBitForBit checks it.
    if (c.record.tag != 'E') {
      EXPECT_EQ(back.integer, c.record.integer) << c.record.name;
    }
    // Each case holds exactly one record, so a second Next must report the end.
    EXPECT_EQ(reader.Next(back), StateReader::Result::kEnd);
  }
}

TEST(StateRecord, ExtendedValuesComeBackBitForBit) {
  const long double values[] = {0.1L,    -0.0L,        1.0L / 3.0L, LDBL_MAX, LDBL_MIN / 4,
                                DBL_MAX, DBL_TRUE_MIN, -1e-300L,    INFINITY, 123456789.125L};
  for (long double v : values) {
    const auto bytes = EncodeExtended(v);
    const long double back = DecodeExtended(bytes);
    // Encoding the decoded value again must give the same ten bytes, so no bits are lost; the
    // signbit check catches -0.0, which == treats as equal to 0.0.
    EXPECT_EQ(EncodeExtended(back), bytes) << static_cast<double>(v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
    EXPECT_EQ(back, v);
  }
}

TEST(StateRecord, UnknownTagSkipsOnlyToAfterTheTag) {
  StateRecord a = Rec(1, "A", 'I');
  std::vector<std::uint8_t> bytes = Bytes(a);
  // Bytes writes no value bytes for the unknown tag Z, so "3:B:S" is read only if the reader
  // resumes right after the tag byte.
  const auto unknown = Bytes(Rec(2, "Q", 'Z'));  // key, name, tag, no value
  bytes.insert(bytes.end(), unknown.begin(), unknown.end());
  const auto b = Bytes(Rec(3, "B", 'S'));
  bytes.insert(bytes.end(), b.begin(), b.end());
  EXPECT_EQ(ReadAll(bytes), (std::vector<std::string>{"1:A:I", "<tag Z>", "3:B:S"}));
}

// Every cut of a well-formed run reads the whole records before the cut
// and reports the rest as damaged, never reading past the end.
TEST(StateRecord, CutAnywhereKeepsOnlyWholeRecords) {
  StateRecord e = Rec(5, "RX", 'E');
  StateRecord s = Rec(6, "TEXT", 'S');
  s.text = "hello";
  StateRecord w = Rec(6, "W", 'W');
  std::vector<std::uint8_t> full;
  std::vector<std::size_t> ends;
  // ends holds the offset just past each record.
  for (const StateRecord& r : {e, s, w}) {
    AppendStateRecord(r, full);
    ends.push_back(full.size());
  }
  const std::vector<std::string> names = {"5:RX:E", "6:TEXT:S", "6:W:W"};
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    // Exact-size copy so that reading past the cut would be caught.
    const std::vector<std::uint8_t> part(full.begin(), full.begin() + cut);
    std::vector<std::string> expected;
    std::size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= cut) expected.push_back(names[whole++]);
    // A cut exactly at a record boundary is not damaged. The RX record is 4 + 4 + 2 + 1 + 10 = 21
    // bytes, so a cut at 21 reads just "5:RX:E", while a cut at 20 reads only "<damaged>".
    if (cut != 0 && (whole == 0 || ends[whole - 1] != cut)) expected.push_back("<damaged>");
    EXPECT_EQ(ReadAll(part), expected) << "cut at " << cut;
  }
  EXPECT_EQ(ReadAll(full), names);
}

TEST(StateRecord, BadLengthsStopReading) {
  auto with_name_length = [](std::uint32_t n) {
    std::vector<std::uint8_t> b = {1, 0, 0, 0};
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<std::uint8_t>(n >> s));
    b.insert(b.end(), {'A', 'I', 0, 0, 0, 0});
    return b;
  };
  // Either length runs far past the 14 bytes, so the reader must report damage instead of reading
  // on.
  EXPECT_EQ(ReadAll(with_name_length(0xFFFFFFFFu)), std::vector<std::string>{"<damaged>"});
  EXPECT_EQ(ReadAll(with_name_length(0x7FFFFFFFu)), std::vector<std::string>{"<damaged>"});
  // The correct length reads normally, which shows the builder itself makes a valid record.
  EXPECT_EQ(ReadAll(with_name_length(1)), std::vector<std::string>{"1:A:I"});

  StateRecord s = Rec(1, "T", 'S');
  s.text = "xy";
  std::vector<std::uint8_t> bytes = Bytes(s);
  // Key, name length, name and tag take bytes 0 to 9, so the text length is bytes 10 to 13.
  bytes[10] = 0xFE;  // string length -2
  bytes[11] = bytes[12] = bytes[13] = 0xFF;
  EXPECT_EQ(ReadAll(bytes), std::vector<std::string>{"<damaged>"});
}

}  // namespace
}  // namespace oxa
