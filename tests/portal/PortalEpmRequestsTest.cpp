// One request of every EPM record kind and of every EPM operation group, each compared with a golden file
// typed out by hand from the service's operation and record tables: a row of the operation table that
// disagrees with the service fails here.
#include <functional>
#include <string>
#include <vector>

#include "portal/PortalRegistry.h"
#include "tests/portal/FakePortal.h"
#include "tests/portal/PortalSamples.h"

namespace quenor::portal::test {
namespace {

using Proxy = TQuenorPortalServiceSoapIntf;

// Each call hands its result back through one of these; here the results are dropped, as only the
// request matters.
template <class R>
using Result = rt::ComPtr<R>;

// The list holding one record.
TPortalObjectList One(const rt::ComPtr<IPortalObject>& Record) { return {Record}; }

// Sets only a few fields, so the golden request also covers what a record sends for those left at
// their starting values. The returned pointer is made while kind still holds the object, so the
// record lives on after the local goes.
rt::ComPtr<IPortalObject> BoardKind() {
  auto kind = rt::CreateInterfaced<TEPM_BoardKind>();
  kind->SetGUID("K-1");
  kind->fBoardKindName = "Relay board";
  kind->fVendorID = 42;
  return rt::ComPtr<IPortalObject>(kind.get());
}

rt::ComPtr<IPortalObject> TestStage() {
  auto stage = rt::CreateInterfaced<TEPM_TestStage>();
  stage->SetGUID("S-1");
  stage->fStageName = "Burn-in";
  // The same GUID as the board kind's above, but only as text: no board kind need exist for the
  // stage to be sent.
  stage->fBoardKindGUID = "K-1";
  // The index is held as text, not as a number.
  stage->fIndex = "2";
  return rt::ComPtr<IPortalObject>(stage.get());
}

rt::ComPtr<IPortalObject> ProductionSite() {
  auto site = rt::CreateInterfaced<TEPM_ProductionSite>();
  site->SetGUID("P-1");
  site->fSiteName = "Plant 2";
  return rt::ComPtr<IPortalObject>(site.get());
}

class PortalEpmRequestsTest : public FakePortalTest {
 protected:
  // Runs anew for each test; registering again is harmless, as names still resolve to the same
  // classes.
  PortalEpmRequestsTest() { RegisterPortalSerializableClasses(); }
  std::string message;
};

// Goes through the table on one client and one server, giving each operation a reply just before
// its call. The rows share the message variable, but nothing reads it.
TEST_F(PortalEpmRequestsTest, EveryKindAndGroupSendsWhatTheServiceExpects) {
  struct Case {
    // One name serves four ends: key of the canned reply, stem of the response element, expected
    // SOAPAction and stem of the golden file. For AddEPM_BoardKinds the element is
    // AddEPM_BoardKindsResponse and the file epm/AddEPM_BoardKindsRequest.xml.
    std::string operation;
    std::function<void(Proxy&, std::string&)> call;
  };
  const std::vector<Case> cases{
      // Add and update: the records as an encoded array.
      {"AddEPM_BoardKinds",
       [](Proxy& c, std::string& m) {
         Result<IResult_AddUpdateList> r;
         c.AddEPM_BoardKinds("H-1", One(BoardKind()), m, r);
       }},
      {"UpdateEPM_TestStages",
       [](Proxy& c, std::string& m) {
         Result<IResult_AddUpdateList> r;
         c.UpdateEPM_TestStages("H-1", One(TestStage()), m, r);
       }},
      {"UpdateEPM_ProductionSites",
       [](Proxy& c, std::string& m) {
         Result<IResult_AddUpdateList> r;
         c.UpdateEPM_ProductionSites("H-1", One(ProductionSite()), m, r);
       }},
      {"AddEPM_AssemblyBatches",
       [](Proxy& c, std::string& m) {
         Result<IResult_AddUpdateList> r;
         // An empty list is sent as well, so its golden file fixes how a request without records
         // looks.
         c.AddEPM_AssemblyBatches("H-1", {}, m, r);
       }},
      {"UpdateEPM_ConfigurationInstructions",
       [](Proxy& c, std::string& m) {
         Result<IResult_AddUpdateList> r;
         c.UpdateEPM_ConfigurationInstructions("H-1", {}, m, r);
       }},
      // Deletions by GUID.
      {"DeleteEPM_OwnershipCertificates",
       [](Proxy& c, std::string& m) {
         Result<IResult_DeleteRecords> r;
         // Several GUIDs travel in one string, joined by a bar.
         c.DeleteEPM_OwnershipCertificates("H-1", "G-1|G-2", m, r);
       }},
      {"DeleteEPM_ProductionStations",
       [](Proxy& c, std::string& m) {
         Result<IResult_DeleteRecords> r;
         c.DeleteEPM_ProductionStations("H-1", "G-1|G-2", m, r);
       }},
      {"DeleteEPM_TestEquipmentClasses",
       [](Proxy& c, std::string& m) {
         Result<IResult_DeleteRecords> r;
         c.DeleteEPM_TestEquipmentClasses("H-1", "G-1|G-2", m, r);
       }},
      {"DeleteEPM_TestInstructions",
       [](Proxy& c, std::string& m) {
         Result<IResult_DeleteRecords> r;
         c.DeleteEPM_TestInstructions("H-1", "G-1|G-2", m, r);
       }},
      {"DeleteEPM_Tests",
       [](Proxy& c, std::string& m) {
         Result<IResult_DeleteRecords> r;
         c.DeleteEPM_Tests("H-1", "G-1|G-2", m, r);
       }},
      // Queries: a zero LastExecuted is left out.
      {"GetEPM_Boards",
       [](Proxy& c, std::string& m) {
         Result<IResult_GetEPM_Boards> r;
         // A real date here and 0 in the last two queries cover both forms of request, with
         // LastExecuted and without.
         c.GetEPM_Boards("H-1", SampleDate, "all", m, r);
       }},
      {"GetEPM_TestElements",
       [](Proxy& c, std::string& m) {
         Result<IResult_GetEPM_TestElements> r;
         c.GetEPM_TestElements("H-1", SampleDate, "all", m, r);
       }},
      {"GetEPM_TestResults",
       [](Proxy& c, std::string& m) {
         Result<IResult_GetEPM_TestResults> r;
         c.GetEPM_TestResults("H-1", SampleDate, "all", m, r);
       }},
      {"GetEPM_StationConfigurations",
       [](Proxy& c, std::string& m) {
         Result<IResult_GetEPM_StationConfigurations> r;
         c.GetEPM_StationConfigurations("H-1", 0, "all", m, r);
       }},
      {"GetEPM_TestEquipmentUsages",
       [](Proxy& c, std::string& m) {
         Result<IResult_GetEPM_TestEquipmentUsages> r;
         c.GetEPM_TestEquipmentUsages("H-1", 0, "all", m, r);
       }},
      // The operations of their own.
      {"CreateOwnershipCertificateForBoard",
       [](Proxy& c, std::string& m) {
         Result<IResult_AddUpdate> r;
         c.CreateOwnershipCertificateForBoard("H-1", "B-1", "C-1", m, r);
       }},
      {"GetEPM_BoardDetails",
       [](Proxy& c, std::string& m) {
         Result<IEPM_BoardDetails> r;
         c.GetEPM_BoardDetails("H-1", "U-1|U-2", m, r);
       }},
      {"GetEPM_ClassInfo",
       [](Proxy& c, std::string& m) {
         Result<IEPM_ClassInfo> r;
         c.GetEPM_ClassInfo("H-1", "EPM_Board", m, r);
       }},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.operation);
    // A bare reply is enough: an empty message and no result, since what comes back is not
    // checked.
    replies[item.operation] = "<" + item.operation + "Response xmlns=\"http://portal.quenor.com/\"><Message/></" +
                              item.operation + "Response>";
    item.call(client, message);
    // Calling back() on an empty container is undefined, so the test stops here if nothing was
    // sent.
    ASSERT_FALSE(server.Requests().empty());
    // Requests pile up over the rows; the last one belongs to this call.
    EXPECT_EQ(server.Requests().back().Header("SOAPAction"), item.operation);
    ExpectGoldenRequest(LastRequest(), "epm/" + item.operation + "Request.xml");
  }
}

}  // namespace
}  // namespace quenor::portal::test
