// 8-bit game characters to Unicode, for the code pages fonts are baked for.
#pragma once

#include <cstdint>
#include <string>

namespace fontbake {

// Unicode code point of byte `c` in the code page ("latin1" or "cp1251");
// 0 when the byte has no character there.
std::uint32_t ToUnicode(const std::string& code_page, std::uint8_t c);
bool KnownCodePage(const std::string& code_page);

}  // namespace fontbake
