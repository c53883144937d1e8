/*
 * Checks the search conversions: results and parameter metadata coming from the wire, and queries
 * going to it. Results are built as wire objects and read into a model. For queries, small fakes
 * with fixed answers stand behind the search interfaces; they are joined into a boolean tree, and
 * the converter walks it from the request's condition down to the terms. Much of the checking is
 * about borderline input, such as null items, missing conditions and plain parameters without a
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vault/model/SearchConverters.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// Builds one wire hit. Plain parameters are "name=value" texts, while the typed ones are named T0,
// T1 and so on; a typedCount of 0 leaves the typed list empty, which triggers the fallback tested
// below.
rt::ComPtr<wire::IVQZ_SearchItem> Hit(std::vector<std::string> parameters, int typedCount) {
  auto hit = wire::New<wire::TVQZ_SearchItem>();
  // The class travels as text, and lower-case "folder" must be read as eObjectClass_Folder.
  hit->fObjectClass = "folder";
  hit->fParameters = std::move(parameters);
  for (int i = 0; i < typedCount; ++i) {
    auto typed = wire::New<wire::TVQZ_TypedParameter>();
    typed->fParamName = "T" + std::to_string(i);
    typed->fParamType = "Length";
    typed->fParamValue = "5mm";
    typed->fParamRealValue = 0.005;
    typed->fIsSystem = true;
    hit->fTypedParameters.push_back(rt::ComPtr<wire::IVQZ_TypedParameter>(typed.get()));
  }
  return rt::ComPtr<wire::IVQZ_SearchItem>(hit.get());
}

// Hits as the search result delivers them.
TEST(SearchConvertersTest, HitsKeepTheirParametersAsTheWireGivesThem) {
  // Plain and Typed are the input; the remaining lists are the names and values expected on the
  // model.
  struct Case {
    std::string Name;
    std::vector<std::string> Plain;
    int Typed;
    std::vector<std::string> PlainNames, PlainValues;
    std::vector<std::string> TypedNames;
  };
  // "Flag" has no equals sign and becomes a name with an empty value. "Formula=a=b" is cut at the
  // first sign, leaving "a=b". In the last case the one typed parameter stops Width from being
  // added to the typed list, though it stays among the plain ones.
  const Case cases[] = {
      {"plain ones become default-typed", {"Width=5", "Flag"}, 0, {"Width", "Flag"}, {"5", ""}, {"Width", "Flag"}},
      {"split at the first equals", {"Formula=a=b"}, 0, {"Formula"}, {"a=b"}, {"Formula"}},
      {"typed ones win", {"Width=5"}, 1, {"Width"}, {"5"}, {"T0"}},
  };
  for (const auto& c : cases) {
    wire::TVQZ_SearchResult result;
    result.fSuccess = 1;
    result.fTotalHits = 7;
    result.fSearchItems.push_back(Hit(c.Plain, c.Typed));
    rt::ComPtr<IEDM_SearchResult> model = rt::CreateInterfaced<TEDM_SearchResult>();
    AssignFromVQZ_SearchResult(*model, &result);
    ASSERT_EQ(model->GetSearchItemCount(), 1) << c.Name;
    // The total is taken from the wire and not counted from the list, which holds a single item.
    EXPECT_EQ(model->GetTotalHits(), 7);
    auto hit = model->GetSearchItem(0);
    EXPECT_EQ(hit->GetObjectClass(), TEDM_ObjectClass::eObjectClass_Folder);
    ASSERT_EQ(hit->GetParameterCount(), static_cast<int>(c.PlainNames.size())) << c.Name;
    for (std::size_t i = 0; i < c.PlainNames.size(); ++i) {
      EXPECT_EQ(hit->GetParameterNameAt(static_cast<int>(i)), c.PlainNames[i]) << c.Name;
      EXPECT_EQ(hit->GetParameterValueAt(static_cast<int>(i)), c.PlainValues[i]) << c.Name;
    }
    ASSERT_EQ(hit->GetTypedParameterCount(), static_cast<int>(c.TypedNames.size())) << c.Name;
    for (std::size_t i = 0; i < c.TypedNames.size(); ++i)
      EXPECT_EQ(hit->GetTypedParameterName(static_cast<int>(i)), c.TypedNames[i]) << c.Name;
    // Typed parameters derived from plain ones get the default type and no number, hence NaN;
    // those sent as typed keep their system flag.
    if (c.Typed == 0) {
      EXPECT_EQ(hit->GetTypedParameterType(0), DefaultParameterType);
      EXPECT_TRUE(std::isnan(hit->GetTypedParameterRealValue(0)));
    } else {
      EXPECT_TRUE(hit->GetTypedParameterIsSystem(0));
    }
  }
}

class Term : public rt::TInterfacedObject<ISearchQueryTerm> {
 public:
  std::string GetField() override { return "HRID"; }
  std::string GetValue() override { return "R*"; }
};

class Wildcard : public rt::TInterfacedObject<ISearchQueryWildcard> {
 public:
  // Makes a new term on every call, so the converter cannot count on getting the same object
  // twice.
  rt::ComPtr<ISearchQueryTerm> GetTerm() override { return rt::CreateInterfaced<Term>(); }
};

class Range : public rt::TInterfacedObject<ISearchQueryRange> {
 public:
  std::string GetField() override { return "Size"; }
  // A raw number that the converter has to translate; the test below expects IntegerType for 9.
  std::int32_t GetFieldType() override { return 9; }
  double GetMin() override { return 1; }
  double GetMax() override { return 2; }
  std::int32_t GetPrecisionStep() override { return 4; }
  bool GetMinInclusive() override { return true; }
  bool GetMaxInclusive() override { return false; }
};

// Takes the condition and the occurrence as they come, so a test can also pass a null condition or
// an occurrence outside the usual values.
class Item : public rt::TInterfacedObject<ISearchQueryBooleanItem> {
 public:
  Item(rt::ComPtr<rt::IInterface> condition, std::uint8_t occur) : condition_(std::move(condition)), occur_(occur) {}
  rt::ComPtr<rt::IInterface> GetCondition() override { return condition_; }
  std::uint8_t GetOccur() override { return occur_; }

 private:
  rt::ComPtr<rt::IInterface> condition_;
  std::uint8_t occur_;
};

class Boolean : public rt::TInterfacedObject<ISearchQueryBoolean> {
 public:
  std::vector<rt::ComPtr<ISearchQueryBooleanItem>> items;
  // Index must lie between 0 and GetItemCount() - 1. An entry may be null, and is then handed out
  // as null.
  rt::ComPtr<ISearchQueryBooleanItem> GetItem(int Index) override { return items[static_cast<std::size_t>(Index)]; }
  int GetItemCount() override { return static_cast<int>(items.size()); }
};

class Request : public rt::TInterfacedObject<IRawSearchRequest> {
 public:
  // Left open to the test so that one request can be converted first with a tree and then without
  // a condition.
  rt::ComPtr<rt::IInterface> condition;
  rt::ComPtr<rt::IInterface> GetCondition() override { return condition; }
  std::int32_t GetOffset() override { return 20; }
  std::int32_t GetPageSize() override { return 10; }
  std::string GetSearchOrder() override { return "HRID"; }
  bool GetIncludeFilters() override { return true; }
  bool GetExcludeACLEntries() override { return false; }
  bool GetIncludeAllChildObjects() override { return true; }
};

TEST(SearchConvertersTest, ConditionTreesBecomeWireQueries) {
  auto tree = rt::CreateInterfaced<Boolean>();
  // Brings the different fakes to the one interface type that Item and Request accept as a
  // condition.
  const auto as = [](auto object) { return rt::ComPtr<rt::IInterface>(static_cast<rt::IInterface*>(object.get())); };
  tree->items.push_back(rt::CreateInterfaced<Item>(as(rt::CreateInterfaced<Wildcard>()), 0));
  tree->items.push_back(rt::CreateInterfaced<Item>(as(rt::CreateInterfaced<Range>()), 1));
  // The null entry must vanish while the item after it stays, so four entries become three on the
  // wire.
  tree->items.push_back(nullptr);
  // An item without a condition is still sent, with an empty FItem. Its occurrence of 7 is neither
  // 0 (must) nor 1 (should) and comes out as must not.
  tree->items.push_back(rt::CreateInterfaced<Item>(nullptr, 7));
  auto request = rt::CreateInterfaced<Request>();
  request->condition = as(tree);
  auto params = ConvertToVQZ_RawSearchParams(*request);
  const auto& fields = wire::WireOf<wire::TVQZ_RawSearchParams>(params);
  EXPECT_EQ(fields.FOffset, 20);
  EXPECT_EQ(fields.FPageSize, 10);
  EXPECT_EQ(fields.FIncludeFilters, 1);
  const auto& query = wire::WireOf<wire::TVQZ_SearchConditionBooleanQuery>(fields.FCondition);
  ASSERT_EQ(query.FQueryItems.size(), 3u);
  const auto& first = wire::WireOf<wire::TVQZ_SearchConditionBooleanQueryItem>(query.FQueryItems[0]);
  EXPECT_EQ(first.FOccur, wire::TVQZ_SearchConditionOccur::scoMust);
  // The item's condition is known only as a base interface, so the converter has to find out its
  // kind; the wildcard must bring its term along.
  const auto& wildcard = wire::WireOf<wire::TVQZ_SearchConditionWildcardQuery>(first.FItem);
  EXPECT_EQ(wire::WireOf<wire::TVQZ_SearchConditionTerm>(wildcard.FTerm).FValue, "R*");
  const auto& second = wire::WireOf<wire::TVQZ_SearchConditionBooleanQueryItem>(query.FQueryItems[1]);
  EXPECT_EQ(second.FOccur, wire::TVQZ_SearchConditionOccur::scoShould);
  const auto& range = wire::WireOf<wire::TVQZ_SearchConditionRangeQuery>(second.FItem);
  EXPECT_EQ(range.FFieldType, wire::TVQZ_SearchConditionFieldType::IntegerType);
  EXPECT_EQ(range.FPrecisionStep, 4);
  const auto& third = wire::WireOf<wire::TVQZ_SearchConditionBooleanQueryItem>(query.FQueryItems[2]);
  EXPECT_EQ(third.FOccur, wire::TVQZ_SearchConditionOccur::scoMustNot);
  EXPECT_FALSE(third.FItem);

  // Without a condition the conversion must still succeed and leave FCondition empty.
  request->condition = nullptr;
  auto empty = ConvertToVQZ_RawSearchBaseParams(*request);
  EXPECT_FALSE(wire::WireOf<wire::TVQZ_RawSearchBaseParams>(empty).FCondition);
}

TEST(SearchConvertersTest, MetadataTravelsBothWaysWithoutTheOutcome) {
  wire::TVQZ_ParametersMetadataResult received;
  // The wire's outcome is made to differ from the model's, success 0 against true and "partly"
  // against an empty message, so any copying would be noticed.
  received.fSuccess = 0;
  received.fMessage = "partly";
  auto metadata = wire::New<wire::TVQZ_ParameterMetadata>();
  metadata->FParameterHRID = "Width";
  metadata->FParameterRank = 3;
  received.FParametersMetadata.push_back(rt::ComPtr<wire::IVQZ_ParameterMetadata>(metadata.get()));
  rt::ComPtr<IEDM_ParametersMetadataResult> model = rt::CreateInterfaced<TEDM_ParametersMetadataResult>();
  model->SetSuccess(true);
  AssignFromVQZ_ParametersMetadataResult(*model, &received);
  // Reading takes over the metadata list but leaves the model's own success and message as they
  // were.
  EXPECT_TRUE(model->GetSuccess());
  EXPECT_EQ(model->GetMessage(), "");
  ASSERT_EQ(model->GetMetadataCount(), 1);
  EXPECT_EQ(model->GetMetadata(0)->GetParameterRank(), 3);

  wire::TVQZ_ParametersMetadataResult sent;
  AssignToVQZ_ParametersMetadataResult(sent, model.get());
  // In the sending direction success is expected on the wire, with the model's true written as 1.
  EXPECT_EQ(sent.fSuccess, 1);
  ASSERT_EQ(sent.FParametersMetadata.size(), 1u);
  EXPECT_EQ(wire::WireOf<wire::TVQZ_ParameterMetadata>(sent.FParametersMetadata[0]).FParameterHRID, "Width");
}

}  // namespace
}  // namespace quenor::vault
