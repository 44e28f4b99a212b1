#include "qvrc/compiler.h"

#include "context.h"
#include "error.h"
#include "parser.h"
#include "preprocessor.h"

namespace qvrc {

std::string Diagnostic::ToString() const {
  return file + ":" + std::to_string(line) + ": error: " + message;
}

CompileResult Compile(std::string_view script, const Options& options) {
  CompileResult result;
  detail::Context context(options);
  try {
    detail::Preprocessor preprocessor(context);
    std::vector<detail::Token> tokens = preprocessor.Run(script);
    detail::Parser parser(context, std::move(tokens));
    result.resources = parser.Run();
  } catch (const detail::CompileError& e) {
    result.resources.clear();
    result.errors.push_back(Diagnostic{context.FileName(e.loc.file), e.loc.line, e.message});
  }
  return result;
}

}  // namespace qvrc
