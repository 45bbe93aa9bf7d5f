#pragma once
// Checking a string index such as the "2" of S[2].

#include <cstddef>
#include <string>

#include "script/script_error.h"

namespace oxa {

// The 1-based position named by `index` within a string of `length` bytes; on failure
// answers false with the error.
bool StringIndexPosition(const std::string& index, size_t length, size_t& out, ScriptFault& fault);

}  // namespace oxa
