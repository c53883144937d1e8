/*
 * Checks session calls that read structured answers from a fake vault, and what happens when the
 * .NET value converter cannot be had. The canned replies are set before each call, and the
 * recorded requests show what the session really sent.
 */
#include <gtest/gtest.h>

#include "platform/core/system/DebugOutput.h"
#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/model/ParameterValueConverter.h"

namespace quenor::vault {
namespace {

class ServerWorkTest : public test::VaultSessionTest {};

TEST_F(ServerWorkTest, ATaskIsAskedWithTheStoredSessionWithoutConnecting) {
  vault.Reply("GetVQZ_AsyncScriptTask",
              "<MethodResult><GUID>T-1</GUID><Status>atsFinished</Status><ScriptResult>done</ScriptResult></MethodResult>");
  rt::ComPtr<IEDM_AsyncScriptTask> task;
  rt::ComPtr<IEDM_Result> result;
  session->GetAsyncScriptTask("T-1", task, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(task->GetStatus(), TAsyncTaskStatus::atsFinished);
  EXPECT_EQ(task->GetScriptResult(), "done");
  // The list holds this one operation, so no connecting call went ahead of it. The body carries
  // the stored handle SID-1.
  EXPECT_EQ(vault.Operations(), std::vector<std::string>{"GetVQZ_AsyncScriptTask"});
  EXPECT_NE(vault.Requests("GetVQZ_AsyncScriptTask")[0].Body.find("<SessionHandle>SID-1</SessionHandle>"),
            std::string::npos);
}

TEST_F(ServerWorkTest, ReservationsNeedAnAnswerForEveryIdentifier) {
  vault.Reply("ReserveItemHRIDs", "<Results><item><Result>rsReserved</Result><HRID>R-1</HRID></item>"
                                  "<item><Result>rsAlreadyTaken</Result><HRID>r-2</HRID></item></Results>");
  ::vault::proxy::TReservationResults results;
  // The text splits at the bars into four pieces, of which one is empty and one a blank. Only R-1
  // and R-2 count, so two answers are enough, and r-2 is accepted in spite of its case.
  session->ReserveItemHRIDs("R-1|| |R-2", results);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1]->GetResult(), ::vault::proxy::TReservationStatus::rsAlreadyTaken);
  EXPECT_NE(vault.Requests("ReserveItemHRIDs")[0].Body.find("R-2"), std::string::npos);

  vault.Reply("ReserveItemHRIDs", "<Results><item><Result>rsReserved</Result><HRID>R-1</HRID></item></Results>");
  // One answer for two identifiers makes the whole call fail. The results still hold two entries
  // from the call before, so the empty list afterwards shows that they were cleared.
  EXPECT_EQ(test::MessageOf([&] { session->ReserveItemHRIDs("R-1|R-2", results); }),
            "Invalid reservation item HRIDs response");
  EXPECT_TRUE(results.empty());
}

TEST_F(ServerWorkTest, WithoutDotNetThereIsNoConverterAndOneDebuggerLinePerCall) {
  std::vector<std::string> lines;
  win::SetDebugOutputRoutine([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(GetParameterValueConverter());
  EXPECT_FALSE(::vault::proxy::GetParameterValueConverter());
  // The routine refers to the local lines, so it has to be taken out before the test ends.
  win::SetDebugOutputRoutine(nullptr);
  // Two calls give two lines: a failed creation is reported again each time.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Exception on creation of DotNet Quenor.Data.Dimensional.Edms.ParameterValueConverter (", 0),
            0u);
  EXPECT_NE(lines[0].find("Quenor.Data.Dimensional.Edms.dll): "), std::string::npos);

  // An assembly whose factory made something else.
  EXPECT_FALSE(AsParameterValueConverter(nullptr));
  const rt::ComPtr<IEDM_Result> result = rt::CreateInterfaced<TEDM_Result>();
  // A null object gives a null converter, but an object without the converter's interface raises a
  // cast error.
  const rt::ComPtr<rt::IInterface> other(static_cast<IEDM_Result*>(result.get()));
  EXPECT_THROW(AsParameterValueConverter(other), rt::EIntfCastError);
}

}  // namespace
}  // namespace quenor::vault
