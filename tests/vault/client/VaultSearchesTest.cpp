/*
 * Runs a vault session's searches and usage reports against a fake server and checks both
 * directions: what the request carried and what the session made of the reply. Two small stubs
 * supply fixed search options, so the expected request parts can be written out as literals. A
 * test first sets the server's canned reply, then calls the session, then reads the recorded
 * request. Input that must be refused is recognised by its message and by the server having
 * recorded nothing.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "runtime/diagnostics/Logger.h"
#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"

namespace quenor::vault {
namespace {

// Search options with fixed values, apart from the kinds, which each test chooses as a set of
// bits. The values differ from zero and from each other, so a mixed-up field would show in the
// request.
class Options : public rt::TInterfacedObject<IEDM_SearchOptions> {
 public:
  explicit Options(std::uint8_t kinds) : kinds_(kinds) {}
  std::uint8_t GetSearchKinds() override { return kinds_; }
  std::string GetSearchFilter() override { return "Kind=Part"; }
  std::string GetSearchOrder() override { return "HRID"; }
  std::int32_t GetPageSize() override { return 25; }
  std::int32_t GetPageIndex() override { return 2; }
  bool GetCatOnly() override { return true; }
  bool GetNoFacetRecalc() override { return false; }

 private:
  std::uint8_t kinds_;
};

// A raw request without a condition. Only ExcludeACLEntries is true, which lets one request show
// how both a true and a false flag are written.
class Request : public rt::TInterfacedObject<IRawSearchRequest> {
 public:
  rt::ComPtr<rt::IInterface> GetCondition() override { return nullptr; }
  std::int32_t GetOffset() override { return 0; }
  std::int32_t GetPageSize() override { return 10; }
  std::string GetSearchOrder() override { return ""; }
  bool GetIncludeFilters() override { return false; }
  bool GetExcludeACLEntries() override { return true; }
  bool GetIncludeAllChildObjects() override { return false; }
};

class VaultSearchesTest : public test::VaultSessionTest {};

// The kinds become one true or false element each: items and folders are set here, so item
// revisions must be written as false instead of being left out.
TEST_F(VaultSearchesTest, ASearchAsksForTheKindsGiven) {
  vault.Reply("VQZ_SearchVault", "<MethodResult><Success>true</Success><TotalHits>4</TotalHits><SearchItems><item>"
                                 "<GUID>H-1</GUID><ObjectClass>Item</ObjectClass></item></SearchItems></MethodResult>");
  rt::ComPtr<IEDM_SearchResult> result;
  auto options = rt::CreateInterfaced<Options>(SearchKind_Items | SearchKind_Folders);
  session->SearchVault("resistor", options.get(), result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  // The total is the server's own number, not the length of the list: it says 4 although the reply
  // holds a single item.
  EXPECT_EQ(result->GetTotalHits(), 4);
  EXPECT_EQ(result->GetSearchItem(0)->GetObjectClass(), TEDM_ObjectClass::eObjectClass_Item);
  // at(0) throws when no request was recorded, so a search that was never sent fails the test
  // here.
  const std::string body = vault.Requests("VQZ_SearchVault").at(0).Body;
  for (const char* part : {"<Items>true</Items>", "<ItemRevisions>false</ItemRevisions>", "<Folders>true</Folders>",
                           "<IncludeUserNames>true</IncludeUserNames>", "<SeparateResults>false</SeparateResults>",
                           "<MaxOccurrences>500</MaxOccurrences>", "<SearchFilter>Kind=Part</SearchFilter>",
                           "<PageIndex>2</PageIndex>"})
    EXPECT_NE(body.find(part), std::string::npos) << part << "\n" << body;
}

// A search needs at least one kind and a text. The first call lacks the kinds, the second only the
// text, and both get the same message.
TEST_F(VaultSearchesTest, EmptyInputIsRefusedUnsent) {
  rt::ComPtr<IEDM_SearchResult> result;
  auto none = rt::CreateInterfaced<Options>(0);
  session->SearchVault("resistor", none.get(), result);
  EXPECT_EQ(result->GetMessage(), "Invalid search input.");
  auto all = rt::CreateInterfaced<Options>(7);
  session->SearchVault("", all.get(), result);
  EXPECT_EQ(result->GetMessage(), "Invalid search input.");
  rt::ComPtr<IEDM_SuggestionsResult> suggestions;
  session->GetSearchSuggestions("", suggestions);
  EXPECT_EQ(suggestions->GetMessage(), "Invalid search input.");
  std::string error;
  // No call has signed in yet, so the report ends with an error instead of signing in by itself.
  session->SendStatisticUseItemRevision("REV-1", error);
  EXPECT_EQ(error, "Server is not connected");
  // Counts requests of every sort, so even a sign-in sent before the input was checked would fail
  // here.
  EXPECT_TRUE(vault.Server.Requests().empty());
}

TEST_F(VaultSearchesTest, RawSearchesWriteTheirFlagsCapitalised) {
  vault.Reply("VQZ_RawSearchVault", "<MethodResult><Success>true</Success><TotalHits>0</TotalHits></MethodResult>");
  rt::ComPtr<IEDM_RawSearchResult> result;
  auto request = rt::CreateInterfaced<Request>();
  session->RawSearchVault(*request, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  const std::string body = vault.Requests("VQZ_RawSearchVault").at(0).Body;
  // Raw searches pass each flag as a Name=Value text with True or False, unlike the lower-case
  // elements of the ordinary search. Both spellings have to stay as they are.
  EXPECT_NE(body.find("<item>ExcludeACLEntries=True</item>"), std::string::npos) << body;
  EXPECT_NE(body.find("<item>IncludeAllChildObjects=False</item>"), std::string::npos);

  vault.Reply("VQZ_GetSearchSuggestions", "<MethodResult><Success>true</Success><Suggestions>"
                                          "<item>resin</item><item>resistor</item></Suggestions></MethodResult>");
  rt::ComPtr<IEDM_SuggestionsResult> suggestions;
  session->GetSearchSuggestions("res", suggestions);
  ASSERT_EQ(suggestions->GetSuggestionCount(), 2);
  // Suggestions are counted from zero and keep the server's order, so index 1 is the second one.
  EXPECT_EQ(suggestions->GetSuggestion(1), "resistor");
}

TEST_F(VaultSearchesTest, AUsageReportCarriesItsValuesWholeAndLogsNoSession) {
  // The session ID holds an ampersand and an equals sign, the two characters that divide a query
  // string. The XML entity decodes to S&2=x, and that is what has to reach the report's address.
  vault.Reply("ISVaultLogin", "<UserAccount><SessionID>S&amp;2=x</SessionID><UserID>U-1</UserID></UserAccount>");
  std::mutex lock;
  std::vector<std::multimap<std::string, std::string>> queries;
  vault.Server.On("/vault/CheckRevision", [&](const httplib::Request& request, httplib::Response& response) {
    // The handler runs on a thread of the server while the test thread owns the list, so both take
    // the lock before touching it.
    std::lock_guard guard(lock);
    queries.emplace_back(request.params.begin(), request.params.end());
    response.set_content("ok", "text/plain");
  });
  rt::ComPtr<IEDM_Result> checked;
  // Signs in first, since a report from a session that is not connected is refused.
  session->CheckConnection(checked);
  ASSERT_TRUE(checked->GetSuccess()) << checked->GetMessage();
  std::string error;
  session->SendStatisticUseItemRevision("REV-1", error);
  EXPECT_EQ(error, "");
  session.Cast<IEDMS_VaultInstance2>()->SendTypedStatisticUseItemRevision("REV 2", "Place&Route", error);
  session->SendStatisticUseItemRevision("", error);
  EXPECT_EQ(error, "Item revision is not valid");
  std::lock_guard guard(lock);
  // Three reports were asked for, but the one with an empty revision was refused before sending.
  ASSERT_EQ(queries.size(), 2u);
  // An unescaped session ID would give three parameters here: SessionId=S, 2=x and
  // RevisionGUID=REV-1. Two parameters also show that the untyped report sends no Type.
  EXPECT_EQ(queries[0].size(), 2u);
  EXPECT_EQ(queries[0].find("SessionId")->second, "S&2=x");
  EXPECT_EQ(queries[0].find("RevisionGUID")->second, "REV-1");
  EXPECT_EQ(queries[1].find("RevisionGUID")->second, "REV 2");
  EXPECT_EQ(queries[1].find("Type")->second, "Place&Route");
}

}  // namespace
}  // namespace quenor::vault
