/*
 * Checks how a raised exception is sorted into internal fault or ordinary failure, and what
 * becomes of it at the top level. Exceptions are built as exception pointers without being thrown,
 * then handed to the classification, the top-level handler or the report reader. The top-level
 * tests replace the log callback and the message dialog, both global, and put them back
 * afterwards. The last test works on report text alone, adding module lines and a call stack
 * carried in an OLE exception's message.
 */
#include "runtime/diagnostics/ExceptionReporting.h"

#include <gtest/gtest.h>

#include "platform/core/text/TStringList.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/host/Interfaces.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/support/MachineRootTest.h"

namespace rt {

// Classes known to the classification only by name, as a library that is not linked would have them.
class EPTStgException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EVaultComFailure : public EOleError {
 public:
  using EOleError::EOleError;
};
// One step below EPTStgException, so that the classification has an ancestor to find and not just
// the class itself.
class EDerivedFromPTStg : public EPTStgException {
 public:
  using EPTStgException::EPTStgException;
};

namespace {

template <class E, class... A>
std::exception_ptr Raised(A&&... args) {
  // The object is stored under its static type E, so the class name seen later is exactly the one
  // the test asked for.
  return std::make_exception_ptr(E(std::forward<A>(args)...));
}

TEST(ExceptionClassificationTest, InternalFaultsByClassOrAncestorName) {
  EXPECT_TRUE(IsInternalException(Raised<EListError>("List index out of bounds (5)")));
  EXPECT_TRUE(IsInternalException(Raised<win::EStringListError>("List index out of bounds (5)")));
  EXPECT_TRUE(IsInternalException(Raised<EOSError>(5u)));
  EXPECT_TRUE(IsInternalException(Raised<EIntfCastError>()));
  EXPECT_TRUE(IsInternalException(Raised<EVaultComFailure>("x")));
  EXPECT_TRUE(IsInternalException(Raised<EDerivedFromPTStg>("x")));
  EXPECT_TRUE(IsInternalException(Raised<std::bad_alloc>()));
  EXPECT_FALSE(IsInternalException(Raised<Exception>("Cannot find schema file ")));
  // std::runtime_error is the base of EPTStgException above. A listed class makes its descendants
  // internal, not its ancestors.
  EXPECT_FALSE(IsInternalException(Raised<std::runtime_error>("x")));
  // Something thrown that is no class at all, and below it an empty pointer, have to be answered
  // without a fault.
  EXPECT_FALSE(IsInternalException(std::make_exception_ptr(42)));
  EXPECT_FALSE(IsInternalException(std::exception_ptr()));
}

TEST(ExceptionClassificationTest, SystemExceptionNames) {
  EXPECT_EQ(SystemExceptionName(0xC0000005), "Access Violation");
  EXPECT_EQ(SystemExceptionName(0xC00000FD), "Stack Overflow");
  // A code without a name is shown as eight hexadecimal digits, padded with zeros: 0xABCD gives
  // 0000ABCD.
  EXPECT_EQ(SystemExceptionName(0x0000ABCD), "Error (0000ABCD)");
}

class TopLevelExceptionTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    SetLogCallback([this](std::string_view line) { logged_.emplace_back(line); });
    // Answers as if OK had been pressed, so the test never waits for a user, and keeps caption and
    // text joined by a bar.
    CreateMessageDialogProc = [this](const TMessageDialogRequest& request) {
      shown_.push_back(request.caption + "|" + request.message);
      return mrOk;
    };
  }
  // Both hooks hold this fixture's address and outlive it if left, so they are put back before the
  // object goes.
  void TearDown() override {
    SetLogCallback(nullptr);
    CreateMessageDialogProc = HeadlessMessageDialog;
    MachineRootTest::TearDown();
  }
  std::vector<std::string> logged_;
  std::vector<std::string> shown_;
};

TEST_F(TopLevelExceptionTest, AnInternalFaultIsLoggedWithItsReportAndNotShown) {
  OnApplicationException(Raised<EListError>("List index out of bounds (5)"));
  EXPECT_TRUE(shown_.empty());
  // An ASSERT, because the next line reads the first entry and an empty log would be read past its
  // end.
  ASSERT_FALSE(logged_.empty());
  EXPECT_EQ(logged_[0], "Internal fault|List index out of bounds (5)");
  bool namesClass = false;
  // The class line may stand anywhere in the report, so every logged line is compared.
  for (const auto& line : logged_) namesClass |= line == "exception class    : EListError";
  EXPECT_TRUE(namesClass);
}

TEST_F(TopLevelExceptionTest, AnOrdinaryFailureIsShownInTheErrorBox) {
  OnApplicationException(Raised<Exception>("Disk full"));
  // A null exception adds no box: the list below still holds the single entry of the first call.
  OnApplicationException(nullptr);
  EXPECT_EQ(shown_, std::vector<std::string>{"Error|Disk full"});
}

TEST(ExtendedInfoTest, ExternalModulesAndTheDotNetCallStack) {
  std::string report = "x quenor.pcb.datamodel.x.Item y\r\nthread $1A4:\r\nstack";
  // Changes the report in place, whereas GetExtendedInfo returns the new text. The module is found
  // in the report whatever its case, and written in its own spelling.
  TExceptionInformationReader::ApplyExtendedInfo(nullptr, report);
  EXPECT_TRUE(report.starts_with("external module   : Quenor.PCB.DataModel.X.dll\r\nx quenor"));
  EXPECT_TRUE(TExceptionInformationReader::GetExtendedInfo(nullptr, "in PONDEREL").starts_with(
      "external module   : Ponderel.dll\r\n"));

  // The line break inside the module tag is dropped in the result, so a name wrapped over two
  // lines comes out whole.
  auto ole = Raised<EOleException>("failed", E_FAIL,
                                    "<ExceptionModule>Quenor.Dot\r\nNet</ExceptionModule><CallStack>at A.B()</CallStack>");
  // The call stack goes in just before the first thread section, with a blank line after it. A
  // report without threads gets it at the end instead, after a blank line.
  EXPECT_EQ(TExceptionInformationReader::GetExtendedInfo(ole, "head\r\nthread $1:\r\nmain"),
            "external module   : Quenor.DotNet\r\nhead\r\nat A.B()\r\n\r\nthread $1:\r\nmain");
  EXPECT_EQ(TExceptionInformationReader::GetExtendedInfo(ole, "no threads"),
            "external module   : Quenor.DotNet\r\nno threads\r\n\r\nat A.B()");
  // The closing tag stands before the opening one, so there is no stack between them and the
  // report comes back unchanged.
  auto reversed = Raised<EOleException>("failed", E_FAIL, "</CallStack>x<CallStack>");
  EXPECT_EQ(TExceptionInformationReader::GetExtendedInfo(reversed, "r"), "r");
}

}  // namespace
}  // namespace rt
