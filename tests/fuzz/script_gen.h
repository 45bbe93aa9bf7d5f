/*
 * Builds random script source from one seeded 64-bit state, so the same seed always yields the
 * same text. Script writes an optional preamble of assignments and optional procedure and function
 * definitions, then one to six statements. Stmt, Expr, Atom, Call, Case and Seq call each other,
 * each handing one less depth level down, so recursion ends at depth zero. Junk and a few fixed
 * statement shapes add broken or oversized text on purpose.
 */
#pragma once
// Random scripts for the rerun check: every statement and expression kind, with
// procedures, labels, deep nesting, string bounds and a share of faulty text.

#include <cstdint>
#include <string>

namespace oxa::test {

class ScriptGen {
 public:
  // Seed 0 starts from state 1, so no seed gives an all-zero state.
  explicit ScriptGen(uint64_t seed) : state_(seed * 2654435761u + 1) {}

  std::string Script() {
    std::string out;
    // Chance(4) is true one time in four, so about three scripts in four give the common names
    // values first.
    if (!Chance(4)) out += "A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;\n";
    if (!Chance(3))
      out += "PROCEDURE P(A, B); BEGIN " + Stmt(2) + "; A := A + 1 END;\n";
    if (!Chance(3))
      out += "FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE " + Stmt(2) + ";\n";
    // G is defined only about one time in six, but Call can emit G whether or not it was defined.
    if (Chance(6)) out += "FUNCTION G(); RESULT := " + Expr(2) + ";\n";
    // From 1 to 6 top-level statements.
    int count = 1 + Below(6);
    for (int i = 0; i < count; ++i) out += Stmt(3) + ";\n";
    return out;
  }

 private:
  uint32_t Next() {
    // A 64-bit linear congruential step; shifting by 33 keeps the top 31 bits, which vary more
    // than the low ones.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  // n must be at least 1, or the modulo divides by zero.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  bool Chance(int one_in) { return Below(one_in) == 0; }
  template <size_t N>
  const char* Pick(const char* const (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

  std::string Name() {
    static const char* const kNames[] = {"A", "B", "I", "N", "S", "X", "T[1]", "T[I]", "S[2]",
                                         "SELF.X", ".X", "BTN.X", "KID", "RESULT", "TEXT",
                                         "T[1,2]", "Q.R", "X[I][1]"};
    return Pick(kNames);
  }

  std::string Expr(int depth) {
    // Depth zero always ends in an atom, and a third of deeper calls stop early as well.
    if (depth <= 0 || Chance(3)) return Atom();
    static const char* const kOps[] = {" + ", " - ", " * ", " / ", " ^ ", " = ", " <> ", " < ",
                                       " > ", " <= ", " >= ", " AND ", " OR ", " XOR ", " SHL ",
                                       " SHR "};
    // Cases 0 to 3 each come one time in eight; the default takes the other four values, so half
    // of the expressions are binary operations.
    switch (Below(8)) {
      case 0:
        return "(" + Expr(depth - 1) + ")";
      case 1:
        return std::string(Chance(2) ? "NOT " : "-") + Atom();
      case 2:
        return Call(depth);
      case 3:
        // One time in four this case gives a junk token; otherwise it falls through to a binary
        // operation.
        if (Chance(4)) return Junk();
        [[fallthrough]];
      default:
        return Expr(depth - 1) + Pick(kOps) + Expr(depth - 1);
    }
  }

  std::string Atom() {
    static const char* const kConsts[] = {"0", "1", "2", "3", "7", "-1", "2147483647",
                                          "3000000000", "1.5", "0.1", "'ab'", "'abc'",
                                          "''", "'5'", "TRUE", "FALSE", "\"k\""};
    // Half names, half constants; 2147483647 and 3000000000 sit at and past the signed 32-bit
    // limit.
    return Chance(2) ? Name() : Pick(kConsts);
  }

  std::string Call(int depth) {
    switch (Below(9)) {
      case 0:
        return "Length(" + Expr(depth - 1) + ")";
      case 1:
        return "Copy(S, " + Expr(depth - 1) + ", 2)";
      case 2:
        return "IntToStr(" + Expr(depth - 1) + ")";
      case 3:
        return "Random(5)";
      case 4:
        return "F(" + Expr(depth - 1) + ")";
      case 5:
        return "G";
      case 6:
        return "Inc(N)";
      case 7:
        return "Poss('b', " + Expr(depth - 1) + ")";
      default:
        return "Unknown(" + Expr(depth - 1) + ")";
    }
  }

  std::string Junk() {
    static const char* const kJunk[] = {"(", ")", "[", "]", ",", ":", ":=", "..", "THEN", "END",
                                        "ELSE", "DO", "OF", ";", "1 2 3", "+", "A(", "T[1", "'x"};
    return Pick(kJunk);
  }

  std::string Seq(int depth) {
    std::string out;
    int count = 1 + Below(3);
    // "; " goes between statements, never before the first.
    for (int i = 0; i < count; ++i) out += (i ? "; " : "") + Stmt(depth);
    return out;
  }

  std::string Stmt(int depth) {
    // Depth zero ends the recursion with a plain assignment.
    if (depth <= 0) return Name() + " := " + Expr(1);
    // Cases 0 to 13 each come once in 18; the default takes four of the 18 values.
    switch (Below(18)) {
      case 0:
        return "IF " + Expr(2) + " THEN " + Stmt(depth - 1) +
               (Chance(2) ? " ELSE " + Stmt(depth - 1) : "");
      case 1:
        return "I := " + Expr(1) + "; FOR I := " + Expr(1) + (Chance(2) ? " TO " : " DOWNTO ") +
               Expr(1) + " DO " + Stmt(depth - 1);
      case 2:
        return "WHILE " + Expr(2) + " DO " + Stmt(depth - 1);
      case 3:
        return "REPEAT " + Seq(depth - 1) + " UNTIL " + Expr(2);
      case 4:
        return "BEGIN " + Seq(depth - 1) + " END";
      case 5:
        return Case(depth);
      case 6:
        // Only labels L0 to L2 exist, so a GOTO may target a label written once, several times or
        // not at all.
        return Chance(2) ? "GOTO L" + std::to_string(Below(3)) : "L" + std::to_string(Below(3)) +
                                                                    ": " + Stmt(depth - 1);
      case 7: {
        static const char* const kJumps[] = {"BREAK", "CONTINUE", "EXIT", "BREAK 1", "EXIT X"};
        return Pick(kJumps);
      }
      case 8:
        return "P(" + Name() + ", " + Expr(1) + ")";
      case 9:
        return "S := " + Expr(1) + "; S[" + Expr(1) + "] := " + Expr(1);
      case 10:
        return Junk() + " " + Expr(1);
      case 11:
        // S doubles 2, 4, ... 4096, and since 4096 is below 5000 it doubles once more to 8192,
        // past the 4096 bound the fuzz entries set.
        return "S := 'ab'; WHILE Length(S) < 5000 DO S := S + S";
      case 12:
        return "T[" + Expr(1) + "] := " + Expr(1);
      case 13:
        // 200 to 299 opening against 250 or 300 closing parentheses: e.g. Below(100) = 50 and 250
        // closing balance, most draws do not.
        return "X := " + std::string(200 + Below(100), '(') + "1" + std::string(Below(2) ? 250 : 300, ')');
      default:
        return Name() + " := " + Expr(3);
    }
  }

  std::string Case(int depth) {
    std::string out = "CASE " + Expr(1) + " OF ";
    int arms = 1 + Below(3);
    for (int i = 0; i < arms; ++i) {
      switch (Below(5)) {
        case 0:
          out += Atom() + ".." + Atom();
          break;
        case 1:
          out += Atom() + ", " + Atom();
          break;
        case 2:
          out += "ELSE";
          break;
        default:
          out += Atom();
      }
      // An ELSE arm is followed by a space, every other arm by a colon.
      out += (out.size() >= 4 && out.compare(out.size() - 4, 4, "ELSE") == 0 ? " " : ": ") +
             Stmt(depth - 1) + "; ";
    }
    // One CASE in eight is left without its END.
    return out + (Chance(8) ? "" : "END");
  }

  // The whole generator state; a copy of ScriptGen replays the same sequence.
  uint64_t state_;
};

}  // namespace oxa::test
