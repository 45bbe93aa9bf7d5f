// Writing the files the player owns (settings, saved state, logs). None of
// these follows a symbolic link at the last step of the path: a link planted
// in a game folder must not redirect a write outside it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace oxa {

// Writes a uniquely named sibling ("NAME.XXXXXX.tmp"), forces it to disk and
// renames it over `path`: a crash or a full disk part-way leaves the
// previous file whole. After a successful replace, temporaries that earlier,
// interrupted replaces of the same file left behind are removed.
bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Creates or truncates `path` and writes `bytes`.
bool WriteFileNoFollow(const std::string& path, std::span<const std::uint8_t> bytes);

// Appends `bytes` to `path`, creating it when missing.
bool AppendFileNoFollow(const std::string& path, std::string_view bytes);

}  // namespace oxa
