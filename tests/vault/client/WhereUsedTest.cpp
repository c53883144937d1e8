/*
 * Checks where-used queries from the call to the filled output arguments, with a fake server
 * giving the answers. Flags go out as named options, and items, relations, count and outcome come
 * back from separate parts of one reply. The tests also separate three kinds of failure: a fault
 * about the session, which drops it; a refusal inside a normal reply, which is copied and leaves
 * the session alone; and a server that cannot be reached, which leaves the count untouched.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/model/ULBAccess.h"

namespace quenor::vault {
namespace {

class WhereUsedTest : public test::VaultSessionTest {
 protected:
  // Looks at the latest request, as some tests call the same operation twice. At least one must
  // have been recorded, since back() on an empty list is undefined.
  std::string LastBody(const std::string& operation) { return vault.Requests(operation).back().Body; }
};

// The lists differ in length, two items against one relation, so a test notices if they are
// swapped. The last element is 0, which must arrive as false.
const std::string ItemAnswer =
    "<MethodResult><Success>true</Success></MethodResult>"
    "<XqvItems><item><GUID>I-1</GUID></item><item><GUID>I-2</GUID></item></XqvItems>"
    "<Relations><item><ChildRevisionGuid>C</ChildRevisionGuid><ParentRevisionGuid>P</ParentRevisionGuid></item>"
    "</Relations><TotalCount>2</TotalCount><IsAllParentItemsAccessible>0</IsAllParentItemsAccessible>";

TEST_F(WhereUsedTest, FlagsBecomeOptionsAndTheAnswerFillsBothLists) {
  vault.Reply("GetWhereUsedByItem", ItemAnswer);
  TEDMObjectList items, relations;
  // The starting values are the opposite of the answer, -1 against 2 and true against false, so
  // the checks pass only if the call wrote them.
  std::int32_t total = -1;
  bool accessible = true;
  rt::ComPtr<IEDM_Result> result;
  // The flags value has two bits set, and the request has to carry two options as true.
  session->GetWhereUsedByItemGUIDEx("ITEM-1", 0, 50, 0x0801, &items, &relations, total, accessible, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(items.size(), 2u);
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].Cast<IULB_WhereUsedRelation>()->GetParentRevisionGuid(), "P");
  EXPECT_EQ(total, 2);
  EXPECT_FALSE(accessible);
  const std::string body = LastBody("GetWhereUsedByItem");
  const auto all = body.find("<item>IncludeAllItemRevisions=true</item>");
  const auto skip = body.find("<item>WhereUsedSkipRestrictedFromUse=true</item>");
  ASSERT_NE(all, std::string::npos);
  ASSERT_NE(skip, std::string::npos);
  // The order of the options is part of the check: IncludeAllItemRevisions comes first.
  EXPECT_LT(all, skip);

  // Emptied so that the two items counted next can only come from the second call. With flags of
  // 0, no option in its request may be true.
  items.clear();
  session->GetWhereUsedByItemGUID("ITEM-1", 0, 50, 0, &items, total, accessible, result);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(LastBody("GetWhereUsedByItem").find("=true</item>"), std::string::npos);
}

// Renewing a sign-in within the call takes the platform's server manager, which is never there: the
// failed call ends with the message and drops the session, and the next call signs in again.
TEST_F(WhereUsedTest, RelationsArriveOnceTheCallAfterALostSessionSignedInAgain) {
  vault.Fail("GetWhereUsedByItem", "Bad Session ID given");
  // Atomic because the login reply is built on a server thread while the test thread reads the
  // count at the end.
  std::atomic<int> logins = 0;
  vault.ReplyWith("ISVaultLogin", [this, &logins](const ws::test::RecordedRequest&) {
    // The second sign-in finds the server answering again.
    if (++logins == 2) vault.Reply("GetWhereUsedByItem", ItemAnswer);
    return std::string("<UserAccount><SessionID>S-2</SessionID><UserID>U-1</UserID><Username>ann</Username>"
                       "</UserAccount><ErrorMsg></ErrorMsg>");
  });
  TEDMObjectList items, relations;
  std::int32_t total = -1;
  bool accessible = true;
  rt::ComPtr<IEDM_Result> result;
  session->GetWhereUsedByItemGUIDEx("ITEM-1", 0, 50, 0, &items, &relations, total, accessible, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_NE(result->GetMessage().find("Bad Session ID given"), std::string::npos) << result->GetMessage();
  EXPECT_TRUE(relations.empty());
  // The empty handle makes the next call sign in again; a kept one would send the lost session ID
  // once more.
  EXPECT_EQ(session->GetSessionHandle(), "");

  session->GetWhereUsedByItemGUIDEx("ITEM-1", 0, 50, 0, &items, &relations, total, accessible, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(logins, 2);
  EXPECT_EQ(items.size(), 2u);
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].Cast<IULB_WhereUsedRelation>()->GetChildRevisionGuid(), "C");
}

// The text reads like a lost session, but it comes as the outcome of an answered call and not as a
// fault. Message, fault code and even the count of 3 are therefore passed on unchanged.
TEST_F(WhereUsedTest, TheServersRefusalArrivesAsItCame) {
  vault.Reply("GetWhereUsedByRevision", "<MethodResult><Success>false</Success><Message>bad session id</Message>"
                                        "<FaultCode>F-1</FaultCode></MethodResult><TotalCount>3</TotalCount>");
  TEDMObjectList records;
  std::int32_t total = -1;
  rt::ComPtr<IEDM_Result> result;
  session->GetWhereUsedByRevisionGUID("REV-1", 5, 10, 0, &records, total, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "bad session id");
  EXPECT_EQ(result->GetFaultCode(), "F-1");
  EXPECT_EQ(total, 3);
  // The copied outcome does not drop the session: the next call signs in no more.
  session->GetWhereUsedByRevisionGUID("REV-1", 5, 10, 0, &records, total, result);
  EXPECT_EQ(vault.Requests("ISVaultLogin").size(), 1u);
}

TEST_F(WhereUsedTest, AnUnreachableServerKeepsTheCount) {
  auto unreachable = CreateReleaserVault("http://127.0.0.1:1/vault", "SID-1");
  TEDMObjectList items;
  // Starts at 42 so that a count reset to 0 or -1 by the failed call would show. The failure is
  // reported in the result and not thrown.
  std::int32_t total = 42;
  bool accessible = false;
  rt::ComPtr<IEDM_Result> result;
  unreachable->GetWhereUsedByItemGUID("ITEM-1", 0, 50, 0, &items, total, accessible, result);
  EXPECT_EQ(total, 42);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_FALSE(result->GetMessage().empty());
}

// The outcome and the metadata sit in two sibling elements of the reply, and the result object has
// to join them: success from the first, the Width entry with rank 2 from the second.
TEST_F(WhereUsedTest, ParameterMetadataKeepsTheServersOutcome) {
  vault.Reply("GetVQZ_ParametersMetadata",
              "<MethodResult><Success>true</Success></MethodResult><ParametersResult><ParametersMetadataItems><item>"
              "<ParameterHRID>Width</ParameterHRID><ParameterRank>2</ParameterRank></item></ParametersMetadataItems>"
              "</ParametersResult>");
  rt::ComPtr<IEDM_ParametersMetadataResult> result;
  session->GetParametersMetadata("", result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  ASSERT_EQ(result->GetMetadataCount(), 1);
  EXPECT_EQ(result->GetMetadata(0)->GetParameterHRID(), "Width");
  EXPECT_EQ(result->GetMetadata(0)->GetParameterRank(), 2);
}

}  // namespace
}  // namespace quenor::vault
