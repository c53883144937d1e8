// Every wire class by its table: filled, written, read back and written again; Clone and Assign by the
// copy notes; the registry; real values; the packed hit parameters; a condition tree.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ScopedCommaLocale.h"
#include "tests/vault/proxy/WireFill.h"
#include "vault/proxy/ParameterValue.h"
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "vault/proxy/VaultRegistry.h"
#include "webservices/serialization/SerializableRegistry.h"

namespace vault::proxy::test {
namespace {

// One row of the class table. The round trip applies to every row, while the last two members
// decide what is expected of a Clone.
struct ClassCase {
  ws::TSerializableClass Class;
  // The class a Clone is made of.
  std::string_view CloneClass;
  // Every field written is copied: a Clone writes what its source writes.
  bool CopiesAll;
};

// The defaults describe the plain case: a Clone has the class of its source and writes the same
// text. Exceptions are spelled out in the table.
template <class T>
ClassCase Case(bool CopiesAll = true, std::string_view CloneClass = T::ClassName) {
  return {ws::ClassOf<T>(), CloneClass, CopiesAll};
}

// Built on first use inside the function, so the table does not depend on the order in which
// static objects of other files are initialised. A new wire class needs a row here to be covered
// by the round trip.
const std::vector<ClassCase>& Classes() {
  static const std::vector<ClassCase> classes{
      Case<TVQZ_Result>(), Case<TVQZ_GetResult>(), Case<TVQZ_EditResult>(), Case<TVQZ_EditResultList>(),
      Case<TVQZ_URLResult>(), Case<TVQZ_URLResultList>(), Case<TVQZ_IdentityServiceResult>(),
      Case<TVQZ_CatalogServiceResult>(),
      // DisplayVersion and EventChannel are not copied.
      Case<TVQZ_Vault>(false), Case<TTISResult>(), Case<TTISACLEntriesResult>(), Case<TTACLEntries>(),
      Case<TTISUserAccount>(), Case<TTACLEntry>(), Case<TTISParameter>(), Case<TTISParameters>(), Case<TTISAssets>(),
      Case<TTISUserRole>(), Case<TTISUserRoles>(), Case<TVQZ_Object>(), Case<TVQZ_ShareableObject>(),
      Case<TVQZ_ACLEntry>(), Case<TVQZ_ContentType>(), Case<TVQZ_FolderType>(), Case<TVQZ_DataFile>(),
      // Clones of revisions leave their identifier texts behind.
      Case<TVQZ_DataFolder>(), Case<TVQZ_Component>(false), Case<TVQZ_FolderParameter>(),
      // Attributes and Weight are not copied.
      Case<TVQZ_Folder>(false), Case<TVQZ_OperationParameter>(), Case<TVQZ_Operation>(false),
      Case<TVQZ_AbstractSearchRecord>(), Case<TVQZ_ACLEntryRecord>(), Case<TVQZ_Item>(false), Case<TVQZ_ItemParameter>(),
      Case<TVQZ_ItemLink>(), Case<TVQZ_ItemLinkParameter>(),
      // The revision-identifier texts are not copied.
      Case<TVQZ_ItemRevision>(false), Case<TVQZ_ItemRevisionLinkType>(), Case<TVQZ_ItemRevisionLink>(),
      Case<TVQZ_ItemRevisionLinkParameter>(), Case<TVQZ_ItemRevisionParameter>(), Case<TVQZ_LifeCycleDefinition>(),
      Case<TVQZ_LifeCycleStage>(), Case<TVQZ_LifeCycleState>(), Case<TVQZ_LifeCycleStateTransition>(),
      Case<TVQZ_LifeCycleStateChange>(), Case<TVQZ_ContentTypeLink>(), Case<TVQZ_RevisionNamingScheme>(),
      Case<TVQZ_RevisionNameLevel>(), Case<TVQZ_MoveFolder>(), Case<TVQZ_MoveItem>(), Case<TVQZ_Language>(),
      Case<TVQZ_TagFamily>(), Case<TVQZ_Tag>(), Case<TVQZ_ItemTag>(), Case<TVQZ_ParameterMetadata>(),
      Case<TVQZ_TypedParameter>(false, "TVQZ_AbstractSerializable"), Case<TVQZ_SearchItem>(false),
      Case<TVQZ_SearchItemOptimized>(false, "TVQZ_SearchItem"), Case<TTDBObject>(),
      Case<TTDBRecord>(true, "TTDBObject"), Case<TVQZ_ItemRevisionParameterRecord>(), Case<TVQZ_UserInRoleRecord>(),
      Case<TVQZ_UserRoleRecord>(), Case<TView_ItemRevisionRecord>(), Case<TView_RevisionParametersRecord>(),
      Case<TView_UserRoleRecord>(), Case<TView_ItemRevisionBackLinksRecord>(), Case<TView_ItemRevisionLinksRecord>(),
      Case<TView_ItemRevisionModelsRecord>(), Case<TVQZ_AsyncScriptTask>(), Case<TVQZ_WhereUsedByItemParams>(),
      Case<TVQZ_WhereUsedByRevisionParams>(), Case<TVQZ_WhereUsedRelation>(),
      Case<TVQZ_SearchOptions>(false, "TVQZ_AbstractSerializable"),
      // The options are written but not copied.
      // Clones of hits leave their parameters behind.
      Case<TVQZ_SearchScope>(false), Case<TVQZ_SearchResult>(false), Case<TVQZ_SuggestResult>(false),
      Case<TVQZ_ParametersMetadataResult>(), Case<TVQZ_SearchCondition>(true, "TVQZ_AbstractSerializable"),
      Case<TVQZ_SearchConditionTerm>(), Case<TVQZ_SearchConditionStrictQuery>(),
      Case<TVQZ_SearchConditionWildcardQuery>(), Case<TVQZ_SearchConditionBooleanQueryItem>(),
      Case<TVQZ_SearchConditionBooleanQuery>(), Case<TVQZ_SearchConditionRangeQuery>(),
      Case<TVQZ_RawSearchBaseParams>(), Case<TVQZ_RawSearchParams>(false),
      Case<TVQZ_SearchFilterField>(false, "TVQZ_Result"), Case<TVQZ_RawSearchResult>(false),
      Case<TVQZ_RawSearchParametersResult>(),
  };
  return classes;
}

// Compares texts rather than fields: an object is filled, written, read into a second one and
// written again. A field that is read but not written therefore goes unnoticed here, which is why
// CopyNotes checks such fields by name.
TEST(VaultWireClassesTest, EveryClassReadsBackWhatItWrites) {
  // A flag whose default equals the value fed to it would pass even if it were ignored. With both
  // values, one of the two runs differs from the default.
  for (const bool flags : {true, false})
    for (const auto& c : Classes()) {
      SCOPED_TRACE(std::string(c.Class->ClassName()) + (flags ? " (true)" : " (false)"));
      auto filled = ws::AdoptInterface<IVQZ_AbstractObject>(c.Class->Create());
      ASSERT_TRUE(filled);
      TWireFill fill(flags);
      // The class's own reading code asks the filler for its fields, so no sample XML per class is
      // needed.
      filled->GetObject()->DeSerialize(fill);
      const std::string written = XmlOf(*filled->GetObject());

      auto read = ws::AdoptInterface<IVQZ_AbstractObject>(c.Class->Create());
      ReadXml(*read->GetObject(), written);
      EXPECT_EQ(XmlOf(*read->GetObject()), written);

      auto copy = filled->Clone();
      EXPECT_EQ(copy->GetClassName(), c.CloneClass);
      // A Clone of another class may write other fields, so its text is not compared. TTDBRecord,
      // for example, has CopiesAll set but clones as TTDBObject, and only the class name is
      // checked.
      if (c.CopiesAll && copy->GetClassName() == filled->GetClassName()) {
        EXPECT_EQ(XmlOf(*copy->GetObject()), written);
      }
    }
}

TEST(VaultWireClassesTest, ReservationResultWritesResultFirst) {
  TReservationResult reservation;
  // Comparing the whole text pins the layout as well as the order: four spaces of indent, CRLF
  // line ends, the enumeration by its name and an empty text as a self-closed element.
  EXPECT_EQ(XmlOf(reservation),
            "<Root>\r\n    <Result>rsUndefined</Result>\r\n    <HRID />\r\n</Root>\r\n");
}

TEST(VaultWireClassesTest, CopyNotes) {
  // Read only, not copied: what only a read fills stays out of a copy and of what is written.
  TVQZ_Vault vaultRecord;
  // The fields fall into different groups: VersionId is copied, DisplayVersion is written but not
  // copied, AcquisitionServiceURL is neither, and AccessRights is copied but not written.
  ReadXml(vaultRecord, "<Root><Description>D</Description><VersionId>3</VersionId><DisplayVersion>3 (b)</DisplayVersion>"
                       "<AcquisitionServiceURL>http://acq</AcquisitionServiceURL><EventChannel>E</EventChannel>"
                       "<AccessRights>4</AccessRights></Root>");
  const std::string written = XmlOf(vaultRecord);
  EXPECT_NE(written.find("<DisplayVersion>3 (b)</DisplayVersion>"), std::string::npos);
  EXPECT_EQ(written.find("AcquisitionServiceURL"), std::string::npos);
  EXPECT_EQ(written.find("AccessRights"), std::string::npos);
  auto vaultCopy = vaultRecord.Clone();
  const auto& copied = WireOf<TVQZ_Vault>(vaultCopy);
  EXPECT_EQ(copied.fDescription, "D");
  EXPECT_EQ(copied.fVersionId, "3");
  EXPECT_EQ(copied.fDisplayVersion, "");
  EXPECT_EQ(copied.fAcquisitionServiceURL, "");
  EXPECT_EQ(copied.fEventChannel, "");
  // Never sent, but copied.
  EXPECT_EQ(copied.fAccessRights, 4);

  TVQZ_ItemRevision revision;
  // Both flags are read as false, the opposite of their default, so a copy that shows 1 proves
  // they were left behind.
  ReadXml(revision, "<Root><SourceGUID>S</SourceGUID><IsVisible>false</IsVisible><IsApplicable>false</IsApplicable>"
                    "<RevisionIdLevels><item>A</item></RevisionIdLevels><Description>R</Description></Root>");
  auto revisionCopy = revision.Clone();
  const auto& revisionCopied = WireOf<TVQZ_ItemRevision>(revisionCopy);
  EXPECT_EQ(revisionCopied.fDescription, "R");
  EXPECT_EQ(revisionCopied.fSourceGUID, "");
  EXPECT_EQ(revisionCopied.fIsVisible, 1);
  EXPECT_EQ(revisionCopied.fIsApplicable, 1);
  EXPECT_TRUE(revisionCopied.fRevisionIdLevels.empty());
  EXPECT_EQ(XmlOf(revision).find("IsVisible"), std::string::npos);

  // Constant: "GroupAware" is always sent true and never read.
  TVQZ_SearchScope scope;
  ReadXml(scope, "<Root><GroupAware>false</GroupAware></Root>");
  EXPECT_NE(XmlOf(scope).find("<GroupAware>true</GroupAware>"), std::string::npos);

  // A plain record row clones as its base; a condition and a typed parameter as the bare base.
  TTDBRecord row;
  // Set to a value that can be recognised in the copy, since the check that follows is about the
  // base part surviving while the record interface is lost.
  row.fStatus_1 = TDBObjectStatus::dbsNew;
  auto rowCopy = row.Clone();
  EXPECT_EQ(WireOf<TTDBObject>(rowCopy).fStatus_1, TDBObjectStatus::dbsNew);
  // As gives an empty pointer when the object does not support the interface, so this is a test of
  // the copy's class and not of its content.
  EXPECT_FALSE(rowCopy.As<ITDBRecord>());
  EXPECT_FALSE(TVQZ_SearchCondition().Clone().As<IVQZ_SearchCondition>());

  // A component's Assign appends: assigning twice doubles the target's lists.
  TVQZ_Component component;
  component.FSymbols.push_back(New<TVQZ_ItemRevision>());
  auto target = New<TVQZ_Component>();
  component.Assign(target.get());
  // One source symbol assigned twice gives two in the target. A caller who wants a plain copy has
  // to start from a fresh component.
  component.Assign(target.get());
  EXPECT_EQ(target->FSymbols.size(), 2u);
  // The lists hold different objects: Assign copies the entries instead of sharing them, so a
  // change to one side does not reach the other.
  EXPECT_NE(target->FSymbols[0], component.FSymbols[0]);

  // Assign into another class does nothing.
  TVQZ_Folder folder;
  folder.fGUID = "F";
  auto item = New<TVQZ_Item>();
  // The mismatch raises nothing, so a caller gets no sign that the target was left as it was.
  folder.Assign(item.get());
  EXPECT_EQ(item->fGUID, "");
}

TEST(VaultWireClassesTest, ReadingTwiceAppendsAndNilsWriteNothing) {
  // Arrays and address lists grow with every read; texts and numbers are set again.
  const std::string reply = "<Root><Description>D</Description><Revisions><item/><item/></Revisions></Root>";
  // Two revisions per reply, read twice into the same object, make four. To reload an item, read
  // into a new one.
  TVQZ_Item item;
  ReadXml(item, reply);
  ReadXml(item, reply);
  EXPECT_EQ(item.fRevisions.size(), 4u);
  TVQZ_URLResult urls;
  // URL goes into the first place and the further addresses are appended: "a" replaces "old-1",
  // "old-2" stays, and "b" lands behind it.
  urls.fURLs = {"old-1", "old-2"};
  ReadXml(urls, "<Root><URL>a</URL><URL2>b</URL2></Root>");
  EXPECT_EQ(urls.fURLs, (std::vector<std::string>{"a", "old-2", "b"}));
  TVQZ_URLResult none;
  ReadXml(none, "<Root/>");
  // The first place is filled even when the reply has no URL element, hence one empty text instead
  // of an empty list.
  EXPECT_EQ(none.fURLs, std::vector<std::string>{""});

  // The nil integer, the zero date and the nil real write no element; an empty text an empty one.
  TVQZ_Folder folder;
  folder.fAttributes = ws::NilInteger;
  const std::string written = XmlOf(folder);
  EXPECT_EQ(written.find("Attributes"), std::string::npos);
  EXPECT_EQ(written.find("CreatedAt"), std::string::npos);
  EXPECT_NE(written.find("<Description />"), std::string::npos);
  TVQZ_ACLEntryRecord row;
  row.fAllowPermissions = ws::NilDouble;
  EXPECT_EQ(XmlOf(row).find("AllowPermissions"), std::string::npos);
}

TEST(VaultWireClassesTest, SupportsAnswersByGuid) {
  // A link answers for its own base interfaces but not for an unrelated one, where As gives an
  // empty pointer.
  auto link = New<TVQZ_ItemRevisionLink>();
  EXPECT_TRUE(link.As<IVQZ_ItemRevisionLinkType>());
  EXPECT_TRUE(link.As<IVQZ_Object>());
  EXPECT_TRUE(link.As<IVQZ_AbstractObject>());
  EXPECT_FALSE(link.As<IVQZ_Item>());
  auto scope = New<TVQZ_SearchScope>();
  // On a freshly made scope this pointer does not answer as search options, so code that needs
  // them has to test the result of As first.
  EXPECT_FALSE(scope->fOptions.As<IVQZ_SearchOptions>());
  auto filter = New<TVQZ_SearchFilterField>();
  // The filter field answers as a result too, in line with the class table, where its Clone is a
  // plain TVQZ_Result.
  EXPECT_TRUE(filter.As<IVQZ_Result>());
  EXPECT_TRUE(filter.As<IVQZ_SearchFilterField>());
}

TEST(VaultWireClassesTest, RegistryNamesAndPolymorphicReads) {
  RegisterVaultSerializableClasses();
  // Registering again has to be harmless, because the server fixture does it for each of its tests
  // and other tests do it as well, all in one process.
  RegisterVaultSerializableClasses();
  for (const std::string_view name : {"VQZ_EditResultList", "TISACLEntriesResult", "TDBRecord", "View_UserRoleRecord",
                                      "VQZ_SearchItemOptimized", "VQZ_AsyncScriptTask"}) {
    // Names are registered as they appear on the wire, without the leading T of the class name.
    const auto found = ws::FindSerializableClass(name, ws::ClassOf<ws::TSerializable>());
    EXPECT_EQ(found->ClassName(), "T" + std::string(name));
  }
  struct PolyCase {
    const char* Type;
    ws::TSerializableClass Base;
    std::string_view Expected;
  };
  // The prefix before the colon does not matter, but upper and lower case do: "vqz_getresult" is
  // not found and gives the base class. The base is also the answer when the type is missing, or
  // names a class that does not fit, as VQZ_Folder does for TTISResult.
  const PolyCase cases[] = {
      {"ns1:VQZ_Result", ws::ClassOf<TVQZ_Result>(), "TVQZ_Result"},
      {"ns1:VQZ_GetResult", ws::ClassOf<TVQZ_Result>(), "TVQZ_GetResult"},
      {"other:VQZ_GetResult", ws::ClassOf<TVQZ_Result>(), "TVQZ_GetResult"},
      {"ns1:vqz_getresult", ws::ClassOf<TVQZ_Result>(), "TVQZ_Result"},
      {"ns1:VQZ_Folder", ws::ClassOf<TTISResult>(), "TTISResult"},
      {"ns1:TISACLEntriesResult", ws::ClassOf<TTISResult>(), "TTISACLEntriesResult"},
      {"", ws::ClassOf<TVQZ_Result>(), "TVQZ_Result"},
  };
  for (const auto& c : cases) {
    ws::TXMLElement reply;
    // For the row with an empty type the attribute is left out altogether, rather than written
    // with an empty value.
    reply.SetValue(std::string("<R><MethodResult xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ") +
                   (*c.Type ? std::string("xsi:type=\"") + c.Type + "\"" : "") + "/></R>");
    const auto object = reply.ReadPolyObject("MethodResult", c.Base);
    EXPECT_EQ(object->ClassType()->ClassName(), c.Expected) << c.Type;
  }
}

TEST(VaultWireClassesTest, RealValuesInEveryLocale) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("quenor-comma-" + std::to_string(getpid()));
  quenor::test::ScopedCommaLocale comma(folder);
  // Without a locale that uses a decimal comma the checks below would pass without testing
  // anything, so the test is skipped instead.
  if (!comma.Active()) GTEST_SKIP() << "no comma locale";
  struct RealCase {
    double Value;
    const char* Text;
  };
  // The format has one digit, a point, fourteen decimals and a signed exponent of four digits:
  // -0.25 is -2.5 times ten to the minus one. These values are exact in binary, so reading them
  // back can be compared with plain equality.
  for (const auto& c : {RealCase{1.5, "1.50000000000000E+0000"}, RealCase{-0.25, "-2.50000000000000E-0001"},
                        RealCase{2.25, "2.25000000000000E+0000"}, RealCase{0, "0.00000000000000E+0000"}}) {
    TVQZ_ItemRevisionParameter parameter;
    parameter.fParameterRealValue = c.Value;
    const std::string written = XmlOf(parameter);
    // The search text ends with the opening bracket of the closing tag, so extra digits would be
    // noticed.
    EXPECT_NE(written.find(std::string("<ParameterRealValue>") + c.Text + "<"), std::string::npos) << c.Text;
    TVQZ_ItemRevisionParameter read;
    ReadXml(read, written);
    EXPECT_EQ(read.fParameterRealValue, c.Value);
  }
  TVQZ_ItemParameter nan;
  nan.fParameterRealValue = std::nan("");
  // NaN keeps its element here and leaves it empty, and an empty element reads back as NaN, so the
  // state survives the round trip.
  EXPECT_NE(XmlOf(nan).find("<ParameterRealValue />"), std::string::npos);
  TVQZ_ItemParameter read;
  ReadXml(read, "<Root><ParameterValue>sent</ParameterValue><ParameterRealValue></ParameterRealValue></Root>");
  EXPECT_TRUE(std::isnan(read.fParameterRealValue));
  EXPECT_EQ(read.fParameterValue, "sent");
  try {
    // A number followed by other characters fails as a whole; it is not cut down to 12.
    ReadXml(read, "<Root><ParameterRealValue>12x</ParameterRealValue></Root>");
    FAIL() << "no exception";
  } catch (const rt::EConvertError& error) {
    EXPECT_STREQ(error.what(), "'12x' is not a valid floating point value");
  }
  // Typed parameters read "," as well, and text that is no number as NaN.
  EXPECT_EQ(TypedParameterValue("1,5"), 1.5);
  EXPECT_TRUE(std::isnan(TypedParameterValue("abc")));
  std::filesystem::remove_all(folder);
}

// Reports success for every type but gives an empty text for those it does not know. This lets the
// test see how a parameter treats an empty answer.
class FixedConverter : public rt::TInterfacedObject<IParameterValueConverter> {
 public:
  bool GetDisplayValue(double Value, std::string_view Type, std::string& Display) override {
    // The cast drops the decimals, since to_string of the double would give "3.000000 mm".
    Display = Type == "T-mm" ? std::to_string(static_cast<int>(Value)) + " mm" : "";
    return true;
  }
};

TEST(VaultWireClassesTest, DisplayTextComesFromAnInstalledConverter) {
  // The provider is a setting shared by the whole process, so it has to be reset at the end or
  // later tests would get converted texts.
  SetParameterValueConverterProvider([] { return rt::ComPtr<IParameterValueConverter>(rt::CreateInterfaced<FixedConverter>()); });
  TVQZ_ItemRevisionParameter parameter;
  ReadXml(parameter, "<Root><ParameterValue>3</ParameterValue><ParameterTypeGUID>T-mm</ParameterTypeGUID>"
                     "<ParameterRealValue>3.0</ParameterRealValue></Root>");
  // The reply said "3"; the converter's text, made from the real value and the type, takes its
  // place.
  EXPECT_EQ(parameter.fParameterValue, "3 mm");
  ReadXml(parameter, "<Root><ParameterValue>4</ParameterValue><ParameterTypeGUID>T-x</ParameterTypeGUID>"
                     "<ParameterRealValue>4.0</ParameterRealValue></Root>");
  // The converter returned true with an empty text, and the text that was sent stays.
  EXPECT_EQ(parameter.fParameterValue, "4");
  SetParameterValueConverterProvider(nullptr);
}

TEST(VaultWireClassesTest, OptimizedHitsPackTheirParameters) {
  // Plain is the packed list expected after reading, and Typed is the number of typed lines, which
  // are kept beside the packed ones.
  struct HitCase {
    const char* Name;
    const char* Content;
    std::vector<std::string> Plain;
    std::size_t Typed;
  };
  // A line holds name, type, value, real value and system flag, separated by tabs. In the first
  // case "Comment" has flag -1, so it is packed under its own name, while the other two are
  // numbered RP_0 and RP_1 and give RP_COUNT=2. Plain parameters in the reply switch the packing
  // off, count included. A line with too few fields still takes a number, with name and value
  // empty.
  const HitCase cases[] = {
      {"three typed lines",
       "<TypedParameters><item>Part Number\tT\tX1\t\t0</item><item>Comment\tT\tabc\t\t-1</item>"
       "<item>Value\tT\t10k\t\tFalse</item></TypedParameters>",
       {"RP_0=Part_20Number:X1", "Comment=abc", "RP_1=Value:10k", "RP_COUNT=2"},
       3},
      {"no lines", "", {"RP_COUNT=0"}, 0},
      {"plain parameters kept", "<Parameters><item>A=1</item></Parameters><TypedParameters><item>V\tT\t1\t\t0</item>"
                                "</TypedParameters>",
       {"A=1"}, 1},
      {"short line", "<TypedParameters><item>Only\tTwo</item></TypedParameters>", {"RP_0=:", "RP_COUNT=1"}, 1},
  };
  for (const auto& c : cases) {
    TVQZ_SearchItemOptimized hit;
    ReadXml(hit, std::string("<Root>") + c.Content + "</Root>");
    EXPECT_EQ(hit.fParameters, c.Plain) << c.Name;
    EXPECT_EQ(hit.fTypedParameters.size(), c.Typed) << c.Name;
  }
  TVQZ_TypedParameter typed;
  typed.SetAsText("Gain\tT-1\t2.5\t2.50000000000000E+0000\t-1");
  EXPECT_EQ(typed.GetAsText(), "Gain\tT-1\t2.5\t2.50000000000000E+0000\t-1");
  EXPECT_TRUE(typed.fIsSystem);
  // The object still holds "Gain" from before, so this also shows that a short line clears the old
  // values.
  typed.SetAsText("A\tB");
  EXPECT_EQ(typed.fParamName, "");
  EXPECT_TRUE(std::isnan(typed.fParamRealValue));
  // Other characters become an underscore and two hex digits: a space is _20 and a slash _2F. The
  // underscore itself has to become _5F, or it could not be told from the start of a code. Line
  // ends are dropped.
  EXPECT_EQ(EncodeParameterName("a b_c/d\r\n"), "a_20b_5Fc_2Fd");
}

TEST(VaultWireClassesTest, NestedBooleanQueryRoundTrip) {
  // Reading the tree back looks classes up by the type name in the XML, so they have to be
  // registered first.
  RegisterVaultSerializableClasses();
  auto strict = New<TVQZ_SearchConditionStrictQuery>();
  WireOf<TVQZ_SearchConditionTerm>(strict->FTerm).FField = "HRID";
  auto range = New<TVQZ_SearchConditionRangeQuery>();
  range->FField = "Value";
  range->FFieldType = TVQZ_SearchConditionFieldType::DateTimeType;
  range->FMin = ws::NilDouble;
  range->FMax = 10;
  auto inner = New<TVQZ_SearchConditionBooleanQuery>();
  auto innerItem = New<TVQZ_SearchConditionBooleanQueryItem>();
  innerItem->FItem = range;
  innerItem->FOccur = TVQZ_SearchConditionOccur::scoMustNot;
  inner->FQueryItems.push_back(innerItem);
  auto outer = New<TVQZ_SearchConditionBooleanQuery>();
  // Both pointers are converted to the common interface because a braced list in a range loop
  // needs elements of one type.
  for (const rt::ComPtr<IVQZ_SearchCondition>& condition : {rt::ComPtr<IVQZ_SearchCondition>(strict),
                                                             rt::ComPtr<IVQZ_SearchCondition>(inner)}) {
    auto item = New<TVQZ_SearchConditionBooleanQueryItem>();
    item->FItem = condition;
    item->FOccur = TVQZ_SearchConditionOccur::scoShould;
    outer->FQueryItems.push_back(item);
  }
  TVQZ_RawSearchParams params;
  params.FCondition = outer;
  const std::string written = XmlOf(params);
  // The type attribute is what tells the reader which condition class to create, as the field
  // itself is declared with the general interface.
  EXPECT_NE(written.find("xsi:type=\"ns1:VQZ_SearchConditionBooleanQuery\""), std::string::npos);
  EXPECT_NE(written.find("<FieldType>DateTimeType</FieldType>"), std::string::npos);
  // A nil real writes no element.
  EXPECT_EQ(written.find("<Min>"), std::string::npos);

  // The tree holds this same object, so the new minimum shows up the next time the parameters are
  // written, without rebuilding anything.
  range->FMin = -0.5;
  const std::string sent = XmlOf(params);
  TVQZ_RawSearchParams read;
  ReadXml(read, sent);
  EXPECT_EQ(XmlOf(read), sent);
  const auto& tree = WireOf<TVQZ_SearchConditionBooleanQuery>(read.FCondition);
  // Stops the test on a wrong size, because the next line indexes the second entry.
  ASSERT_EQ(tree.FQueryItems.size(), 2u);
  // The second entry is the inner query, since the order of the items survives writing and
  // reading.
  const auto& second = WireOf<TVQZ_SearchConditionBooleanQueryItem>(tree.FQueryItems[1]);
  EXPECT_EQ(second.FOccur, TVQZ_SearchConditionOccur::scoShould);
  const auto& nested = WireOf<TVQZ_SearchConditionBooleanQuery>(second.FItem);
  ASSERT_EQ(nested.FQueryItems.size(), 1u);
  const auto& readRange = WireOf<TVQZ_SearchConditionRangeQuery>(
      WireOf<TVQZ_SearchConditionBooleanQueryItem>(nested.FQueryItems[0]).FItem);
  EXPECT_EQ(readRange.FMax, 10);
  EXPECT_EQ(readRange.FMin, -0.5);

  // Without a condition no element is written.
  params.FCondition = nullptr;
  EXPECT_EQ(XmlOf(params).find("Condition"), std::string::npos);
}

}  // namespace
}  // namespace vault::proxy::test
