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

}  // namespace
}  // namespace quenor::portal::test
