#include <gtest/gtest.h>

#include "platform/core/text/DateTime.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

TEST(VaultHelpersTest, TextsTable) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {MakeSoapServiceURL("vault.example.com:9780"), "https://vault.example.com:9780/?cls=soap"},
      {MakeSoapServiceURL("http://host/vault/"), "http://host/vault/?cls=soap"},
      {MakeSoapServiceURL("HTTPS://host"), "HTTPS://host/?cls=soap"},
      {EnsureURLScheme("Http://a"), "Http://a"},
      {RemoveSoapSuffix("http://a/?CLS=SOAP?cls=soap"), "http://a/?cls=soap"},
      {RemoveSoapPathSuffix("http://a/?cls=soap"), "http://a"},
      {QuoteText("Pkg'1"), "'Pkg''1'"},
      {QuoteText(""), "''"},
      {EncodeParameterName("a b.c_d"), "a_20b_2Ec_5Fd"},
      {EncodeParameterName("x\r\ny"), "xy"},
      {EncodeParameterName("x\ny"), "x\ny"},
      {EncodeParameterName("Zz9\xC3\xA9"), "Zz9\xC3\xA9"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

  std::string options;
  AppendTrueOption(options, "IncludeItemRevisionParameters");
  AppendTrueOption(options, "ExcludeACLEntries");
  EXPECT_EQ(options, "IncludeItemRevisionParameters=true,ExcludeACLEntries=true");
}

TEST(VaultHelpersTest, ComparisonsTable) {
  EXPECT_TRUE(SameGUIDText("", ""));
  EXPECT_FALSE(SameGUIDText("", "A"));
  EXPECT_TRUE(SameGUIDText("abc-1", "ABC-1"));
  EXPECT_TRUE(ContainsTextIgnoreCase("anything", ""));
  EXPECT_TRUE(ContainsTextIgnoreCase("b-2", "A-1;B-2;C-3"));
  EXPECT_FALSE(ContainsTextIgnoreCase("D-4", "A-1;B-2"));
  EXPECT_TRUE(HasNamingSchemeMarker("$$!NAMING_SCHEME!$$x"));
  EXPECT_FALSE(HasNamingSchemeMarker("$$!naming_scheme!$$"));
  EXPECT_TRUE(IsQuenorServiceHost("https://eu.QUENOR365.com/vault"));
  EXPECT_FALSE(IsQuenorServiceHost("http://127.0.0.1/vault"));
  EXPECT_EQ(GetContentVaultURL(), "");
}

TEST(VaultHelpersTest, ListsAndCodes) {
  EXPECT_EQ(SplitStrictPipeList("a b|c| |"), (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(SplitPipeList("a b|c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(RandomCodeText(0), "");
  const std::string code = RandomCodeText(64);
  ASSERT_EQ(code.size(), 64u);
  EXPECT_EQ(code.find_first_of("IO01"), std::string::npos);
}

TEST(VaultHelpersTest, DatesUseTheOffsetInForceAtTheDate) {
  EXPECT_EQ(LocalToUTCDateTime(0), 0);
  EXPECT_EQ(UTCToLocalDateTime(0), 0);
  const TDateTime winter = win::EncodeDateTime(2024, 1, 15, 12, 0, 0, 0);
  const TDateTime summer = win::EncodeDateTime(2024, 7, 15, 12, 0, 0, 0);
  EXPECT_DOUBLE_EQ(LocalToUTCDateTime(winter), win::LocalToUniversalDateTime(winter));
  EXPECT_DOUBLE_EQ(LocalToUTCDateTime(summer), win::LocalToUniversalDateTime(summer));
  EXPECT_NEAR(UTCToLocalDateTime(LocalToUTCDateTime(summer)), summer, 1e-9);
}

TEST(VaultHelpersTest, ResultErrorAndRecordLookup) {
  auto result = rt::CreateInterfaced<TEDM_Parameter>();
  result->SetGUID("G-2");
  TEDMObjectList list{rt::CreateInterfaced<TEDM_Parameter>(), result};
  EXPECT_EQ(FindRecordByGUID(&list, "g-2"), rt::ComPtr<IEDM_Record>(result));
  EXPECT_FALSE(FindRecordByGUID(nullptr, "G-2"));
  EXPECT_TRUE(FindRecordByGUID(&list, ""));
}

}  // namespace
}  // namespace quenor::vault
