#include <gtest/gtest.h>

#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

struct ErrorCase {
  const char* script;
  const char* file;
  int line;
  const char* message;
};

TEST(RcErrors, ReportedWithFileAndLine) {
  const ErrorCase cases[] = {
      {"STRINGTABLE\nBEGIN\n  1 \"never closed\nEND\n", "main.rc", 3, "unterminated string"},
      {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 9, 9\n  FOOBAR \"b\", 2, 0, 0, 9, 9\nEND\n", "main.rc", 4,
       "unknown control statement 'FOOBAR'"},
      {"\n#include \"nothere.h\"\n", "main.rc", 2, "cannot open include file"},
      {"#include \"bad.h\"\n", "bad.h", 3, "expected a file name or BEGIN"},
      {"#ifdef X\n1 RCDATA BEGIN 1 END\n", "main.rc", 1, "unterminated conditional"},
      {"#endif\n", "main.rc", 1, "without #if"},
      {"STRINGTABLE BEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "main.rc", 3, "duplicate string id 1"},
      {"1 RCDATA BEGIN\n  UNKNOWN_NAME\nEND\n", "main.rc", 2, "undefined symbol 'UNKNOWN_NAME'"},
      {"#define F(x) x\n1 RCDATA BEGIN F(1) END\n", "main.rc", 2, "function-like macro"},
      {"1 MENUEX\nBEGIN\nEND\n", "main.rc", 1, "MENUEX resources are not supported"},
      {"1 MENU\nBEGIN\n POPUP \"a\"\n BEGIN\n  WIBBLE\n END\nEND\n", "main.rc", 5, "expected POPUP, MENUITEM or END"},
      {"1 RCDATA BEGIN 1/0 END\n", "main.rc", 1, "division by zero"},
      {"#if 1 +\n#endif\n", "main.rc", 1, "expected an expression"},
      {"#error stop here\n", "main.rc", 1, "#error stop here"},
      {"1 DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP\nWIBBLE 3\nBEGIN\nEND\n", "main.rc", 3, "unknown dialog statement"},
      {"1 RCDATA BEGIN 1, 2\n", "main.rc", 1, "expected END"},
      {"1 RCDATA BEGIN 12abc END\n", "main.rc", 1, "invalid number"},
      {"1 BITMAP\n", "main.rc", 1, "expected a bitmap file name"},
      {"70000 RCDATA BEGIN END\n", "main.rc", 1, "does not fit in 16 bits"},
  };
  for (const ErrorCase& c : cases) {
    CompileResult r = CompileWith(c.script, {{"bad.h", "#define OK 1\n#define OK2 )\n1 RCDATA OK2\n"}});
    ASSERT_EQ(r.errors.size(), 1u) << c.script;
    EXPECT_TRUE(r.resources.empty());
    EXPECT_EQ(r.errors[0].file, c.file) << c.script << "\n" << Errors(r);
    EXPECT_EQ(r.errors[0].line, c.line) << c.script << "\n" << Errors(r);
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << c.script << "\n" << Errors(r);
  }
  EXPECT_EQ(Diagnostic({"a.rc", 7, "boom"}).ToString(), "a.rc:7: error: boom");
}

// Hostile input ends in an error, not in unbounded recursion, memory or time.
TEST(RcErrors, HostileInputIsBounded) {
  struct Case {
    std::string script;
    const char* message;
  };
  std::string exponential;
  for (int i = 1; i <= 40; ++i) {
    exponential += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " M" + std::to_string(i - 1) + "\n";
  }
  exponential += "#define M0 1\n1 RCDATA BEGIN M40 END\n";
  std::string chain;
  for (int i = 0; i < 500; ++i) chain += "#define C" + std::to_string(i) + " C" + std::to_string(i + 1) + "\n";
  chain += "1 RCDATA BEGIN C0 END\n";
  std::string nestedIf;
  for (int i = 0; i < 5000; ++i) nestedIf += "#if 1\n";
  const Case cases[] = {
      {"#include \"self.rc\"\n", "nested too deeply"},
      {"1 RCDATA BEGIN " + std::string(5000, '(') + "1 END\n", "nested too deeply"},
      {"#if " + std::string(5000, '(') + "1\n#endif\n", "nested too deeply"},
      {"1 RCDATA BEGIN " + std::string(5000, '-') + "1 END\n", "nested too deeply"},
      {nestedIf, "nested too deeply"},
      {exponential, "too many tokens"},
      {chain, "nested too deeply"},
      {"#define A B\n#define B A\n1 RCDATA BEGIN A END\n", "undefined symbol 'A'"},
  };
  for (const Case& c : cases) {
    CompileResult r = CompileWith(c.script, {{"self.rc", "#include \"self.rc\"\n"}});
    ASSERT_EQ(r.errors.size(), 1u) << c.script.substr(0, 60);
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << Errors(r);
  }
}

}  // namespace
}  // namespace qvrc::testing
