// The widest class of each record and result family, filled in every element of its table (nested
// objects and one item per list filled as well), in a wire form written out beforehand: read into a
// new object and written again, it must come back element for element, in the table's order.
#include "portal/PortalRegistry.h"
#include "tests/portal/FakePortal.h"
#include "tests/portal/PortalSamples.h"
#include "webservices/serialization/SerializableRegistry.h"

namespace quenor::portal::test {
namespace {

TEST(PortalFamilyWireFormTest, TheWidestClassOfEachFamilyWritesItsTableInOrder) {
  RegisterPortalSerializableClasses();
  for (const char* type : {"PRT_Contact", "PRT_User", "PRT_Opportunity", "PRT_DeployedApplication", "PRT_ClassInfo",
                           "EPM_Board", "EPM_StationConfiguration", "EPM_TestElement", "EPM_ClassInfo"}) {
    SCOPED_TRACE(type);
    const ws::TSerializableClass base = ws::ClassOf<TPortalSerializable>();
    const ws::TSerializableClass found = ws::FindSerializableClass(type, base);
    ASSERT_NE(found, base);
    const std::string golden = GoldenReply(std::string("families/") + type + ".xml");
    auto object = found->Create();
    ReadInto(*object, golden);
    EXPECT_EQ(Compact(XmlOf(*object)), Compact(golden));
  }
}

TEST(PortalFamilyWireFormTest, ReadingTheBoardClassInformationTwiceDoublesEachOfItsLists) {
  const std::string golden = GoldenReply("families/EPM_ClassInfo.xml");
  auto info = rt::CreateInterfaced<TEPM_ClassInfo>();
  ReadInto(*info, golden);
  ReadInto(*info, golden);
  for (const auto* list : {&info->fBoards, &info->fBoardKinds, &info->fProductionSites, &info->fProductionStations,
                           &info->fTestEquipmentClasses, &info->fTestEquipmentUsages, &info->fStationConfigurations,
                           &info->fConfigurationInstructions, &info->fAssemblyBatches, &info->fTestStages,
                           &info->fTestElements, &info->fTests, &info->fTestResults, &info->fTestInstructions,
                           &info->fOwnershipCertificates, &info->fAttachments})
    EXPECT_EQ(list->size(), 2u);
  EXPECT_TRUE(info->fAttachments[1].As<IPRT_Attachment>());
}

TEST(PortalFamilyWireFormTest, AContactReplyWithoutAnEmailEmptiesIt) {
  auto contact = rt::CreateInterfaced<TPRT_Contact>();
  ReadInto(*contact, GoldenReply("families/PRT_Contact.xml"));
  ASSERT_NE(contact->fEmail, "");
  ReadInto(*contact, "<R><FirstName>Ann</FirstName><Active>false</Active></R>");
  EXPECT_EQ(contact->fEmail, "");
  EXPECT_EQ(contact->fFirstName, "Ann");
  EXPECT_EQ(contact->fActive, 0);
  // A flag the reply leaves out keeps its value.
  EXPECT_EQ(contact->fHardwareTester, 1);
}

}  // namespace
}  // namespace quenor::portal::test
