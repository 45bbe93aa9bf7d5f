// The readable text form of game files (".oxt"), for authors and tools.
//
//   TOxaDB {
//     Id = "Hello"
//     InitScreen = 1
//     exInit = <<END
//       Y := 1;
//     END
//     TOxaScreen {
//       Key = 1
//     }
//   }
//
// A block is a class name and braces holding "Name = value" lines and child
// blocks. Values: integers (decimal or 0x hex), true/false, phLeft/phCenter/
// phRight, pvTop/pvCenter/pvBottom, floats, quoted strings with \" \\ \n
// \r \t \xHH escapes, or a here-document <<TAG ... TAG whose lines are
// joined with CR LF (the line ends game scripts use); the common leading
// indentation of its lines is removed. Properties may come in any order;
// the record holds every property up to the last one named, unnamed ones
// with their defaults. Exact-copy escapes for bytes the tree cannot show:
// "@count N" (the record's property count), "@tail HEX" (bytes after the
// property values of a record that announces more than its class has) and
// "@raw HEX" (a child entry kept as bytes: unknown class or cut short).
// Dump then build gives the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

bool DumpGameFile(std::span<const std::uint8_t> bytes, std::string& text, std::string& error);
bool BuildGameFile(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace oxa
