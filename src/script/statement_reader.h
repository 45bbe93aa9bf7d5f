#pragma once
// Cutting token-form text into statements.

#include <string_view>
#include <vector>

#include "script/script_error.h"

namespace oxa {

// Reads the statement at `pos`: tokens up to a ";" with BEGIN/CASE..END and REPEAT..UNTIL
// balanced, skipping ";" tokens before it. The ending ";" is consumed. With
// `stop_at_else`, an ELSE at the outer level also ends it (and is not consumed). `stmt` is
// empty only at the end of the text. On unbalanced text answers false with the error,
// `stmt` then holding the rest of the text.
bool ReadStatement(std::string_view text, size_t& pos, std::string_view& stmt, bool stop_at_else,
                   ScriptErr& err);

// Offset of the first token of `code` at or after `from` (and the offset after it), or npos.
size_t FindToken(std::string_view text, size_t from, unsigned char code, size_t& after);

// Where a FOR statement's TO or DOWNTO stands (whichever comes first); `at` is npos when it
// has neither.
struct ForDirection {
  size_t at = std::string_view::npos;
  size_t after = 0;
  bool down = false;
};
ForDirection FindForDirection(std::string_view text, size_t after_for);

// Splits "LABEL: statement" into the label text and the statement proper; without a label
// the label is empty and the statement is unchanged.
std::string_view SplitLabel(std::string_view stmt, std::string_view& label);

// Splits a token list at the commas outside ( ) and, with `brackets`, outside [ ].
void SplitAtCommas(std::string_view text, bool brackets, std::vector<std::string_view>& parts);

}  // namespace oxa
