#pragma once
// The C-style preprocessor of resource scripts: #include, object-like #define and #undef,
// conditional sections, comments. Produces the macro-expanded token stream of the script.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "context.h"
#include "lexer.h"
#include "token.h"

namespace qvrc::detail {

class Preprocessor {
 public:
  explicit Preprocessor(Context& context);

  // Throws CompileError. The result ends with an End token.
  std::vector<Token> Run(std::string_view mainText);

 private:
  struct Macro {
    std::vector<Token> body;
    bool functionLike = false;
    bool expanding = false;  // being expanded: its name stands for itself
  };
  struct Cond {
    bool active = false;       // this branch is being compiled
    bool taken = false;        // some branch of this #if was compiled
    bool sawElse = false;
    bool parentActive = false;
    Location loc;
  };
  struct Frame {
    std::unique_ptr<std::string> text;  // owned and pinned: the lexer views it
    std::unique_ptr<Lexer> lexer;
    int file = 0;
    std::size_t conditionalBase = 0;
  };

  void PushFile(std::string text, int file, Location from);
  bool Active() const { return conditionals_.empty() || conditionals_.back().active; }
  void Directive(Frame& frame, const Token& hash);
  std::vector<Token> RestOfDirective(Frame& frame);
  void Include(Frame& frame, const Token& at);
  void Define(const Token& at, std::vector<Token> line);
  void OnConditional(const std::string& name, const Token& at, std::vector<Token> line);
  bool Evaluate(const Token& at, std::vector<Token> line);
  void Expand(const Token& t, std::vector<Token>& out);
  void ExpandAt(const Token& t, Location use, std::vector<Token>& out, std::size_t& depth);
  void Emit(Token t, std::vector<Token>& out);

  Context& context_;
  std::unordered_map<std::string, Macro> macros_;
  std::vector<Cond> conditionals_;
  std::vector<Frame> frames_;
  std::size_t budget_ = 0;  // tokens produced, against runaway macro expansion
  std::size_t useStart_ = 0;
};

}  // namespace qvrc::detail
