// Preparation: tokenizing, procedure declarations and USES/INCLUDE files.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/game_path.h"
#include "script/pas_calc.h"
#include "script/statement_reader.h"
#include "script/tokenizer.h"

namespace oxa {

namespace {

// Script include files are small; a larger file is refused instead of being read whole.
constexpr long kMaxIncludeBytes = 16L << 20;

const std::string kSemicolon = MakeToken(kTokSemicolon, ";");

bool IsHeading(std::string_view stmt) {
  size_t pos = 0;
  unsigned char code = ReadToken(stmt, pos).code;
  return code == kTokProcedure || code == kTokFunction;
}

// Reads a whole file; false with errno-style `error` when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out, int& error) {
  // Only regular files: a device or pipe named by a script could block the game forever.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = errno ? errno : ENOENT;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = EACCES;
    return false;
  }
  errno = 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = errno ? errno : ENOENT;
    return false;
  }
  out.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > static_cast<size_t>(kMaxIncludeBytes)) {
      std::fclose(f);
      error = EFBIG;
      return false;
    }
    out.append(buf, n);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) error = EIO;
  return !failed;
}

}  // namespace

std::string TPasCalc::Prepare(const std::string& source) {
  // A hook that sets a hook property prepares on its own instance in the middle of its run.
  // The error state is reset then (an error in the new text ends the running hook), but the
  // running statement sequences keep their depth, pending jump and procedures.
  const bool mid_run = block_depth_ >= 0;
  const int saved_depth = block_depth_;
  const int saved_jump = jump_;
  TProcList saved_procs;
  if (mid_run) saved_procs = procs_;
  ResetRunState();
  procs_.Clear();
  struct Restore {
    TPasCalc& c;
    bool mid_run;
    int depth, jump;
    TProcList& procs;
    ~Restore() {
      if (!mid_run) return;
      c.block_depth_ = depth;
      c.jump_ = jump;
      c.procs_ = std::move(procs);
    }
  } restore{*this, mid_run, saved_depth, saved_jump, saved_procs};
  std::string tokens;
  if (HasTokenMark(source)) {
    tokens = source;
  } else {
    if (source != cached_source_) {
      cached_tokens_ = Tokenize(source);
      cached_source_ = source;
    }
    tokens = cached_tokens_;
  }
  std::string decls, main;
  Preprocess(tokens, decls, main, 0);
  return decls + main;
}

void TPasCalc::Preprocess(std::string_view tokens, std::string& decls, std::string& main,
                          int include_depth) {
  size_t pos = 0;
  ScriptErr err;
  while (error_code_ == 0) {
    std::string_view stmt;
    if (!ReadStatement(tokens, pos, stmt, false, err)) {
      SetError(err, stmt);
      return;
    }
    if (stmt.empty()) return;
    size_t p = 0;
    unsigned char code = ReadToken(stmt, p).code;
    if (code == kTokProcedure || code == kTokFunction) {
      std::string_view body;
      size_t body_pos = pos;
      if (!ReadStatement(tokens, body_pos, body, false, err)) {
        SetError(err, body);
        return;
      }
      if (!Declare(stmt, body)) return;
      pos = body_pos;
      // Kept in the prepared text so that Run can install them again; an empty body is
      // written as BEGIN END so that it cannot swallow the next statement.
      decls.append(stmt).append(kSemicolon);
      if (body.empty())
        decls.append(MakeToken(kTokBegin, "BEGIN")).append(MakeToken(kTokEndKw, "END"));
      else
        decls.append(body);
      decls.append(kSemicolon);
    } else if (code == kTokUses || code == kTokInclude) {
      IncludeFile(stmt, code, decls, main, include_depth);
    } else {
      main.append(stmt).append(kSemicolon);
    }
  }
}

bool TPasCalc::Declare(std::string_view heading, std::string_view body) {
  size_t pos = 0;
  TProcedure proc;
  proc.is_function = ReadToken(heading, pos).code == kTokFunction;
  Token name = ReadToken(heading, pos);
  if (name.code != kTokName) {
    SetError(ScriptErr::kInvalidProcedureName, heading);
    return false;
  }
  proc.name = std::string(name.text);
  if (procs_.IndexOf(proc.name) >= 0) {
    SetError(ScriptErr::kDuplicateProcedure, heading);
    return false;
  }
  if (ReadToken(heading, pos).code != kTokLParen) {
    SetError(ScriptErr::kOpenParenExpected, heading);
    return false;
  }
  size_t probe = pos;
  if (ReadToken(heading, probe).code == kTokRParen) {
    pos = probe;
  } else {
    while (true) {
      Token param = ReadToken(heading, pos);
      Token sep = ReadToken(heading, pos);
      if (param.code != kTokName || (sep.code != kTokComma && sep.code != kTokRParen)) {
        SetError(ScriptErr::kInvalidFunctionCall, heading);
        return false;
      }
      proc.param_names.emplace_back(param.text);
      if (sep.code == kTokRParen) break;
    }
  }
  proc.body = std::string(body);
  procs_.Add(proc);
  return true;
}

void TPasCalc::IncludeFile(std::string_view stmt, unsigned char keyword, std::string& decls,
                           std::string& main, int include_depth) {
  size_t pos = 0;
  ReadToken(stmt, pos);
  std::string_view expr = stmt.substr(pos);
  std::string quoted(1, '"');
  quoted += TokensAsText(expr);
  quoted += '"';
  Value name;
  if (!Evaluate(expr, name)) {
    SetError(ScriptErr::kInvalidFileName, stmt, {quoted, KeywordText(keyword)});
    return;
  }
  if (include_depth >= kMaxIncludeDepth) {
    SetError(ScriptErr::kIncludeTooDeep, stmt, {quoted});
    return;
  }
  std::string content;
  int error = 0;
  // Relative names are taken from the game folder (like every other game file), letter
  // case ignored and "\" accepted as separator; before a game is loaded, from the current
  // directory.
  std::string path = ResolveGamePath(state_->game_folder, ToText(name));
  if (!ReadWholeFile(path, content, error)) {
    SetError(ScriptErr::kCannotOpenFile, stmt, {quoted, std::to_string(error)});
    return;
  }
  std::string tokens = HasTokenMark(content) ? content : Tokenize(content);
  std::string dropped;
  Preprocess(tokens, decls, keyword == kTokInclude ? main : dropped, include_depth + 1);
}

size_t TPasCalc::InstallDeclarations(std::string_view prepared) {
  size_t pos = 0;
  ScriptErr err;
  while (error_code_ == 0) {
    size_t before = pos;
    std::string_view heading, body;
    if (!ReadStatement(prepared, pos, heading, false, err) || !IsHeading(heading)) return before;
    if (!ReadStatement(prepared, pos, body, false, err)) {
      SetError(err, body);
      return before;
    }
    if (!Declare(heading, body)) return before;
  }
  return pos;
}

}  // namespace oxa
