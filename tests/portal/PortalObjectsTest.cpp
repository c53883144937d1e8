/*
 * Tests the result classes directly, without a client or server: writing to XML and reading back,
 * cloning and assigning, and index checks on lists. The helpers write an object under a root
 * element named R and parse text into a new object, so a test can compare texts in place of
 * members. FullLogin supplies the log-in result that each test starts from; its two parameters are
 * what the expected counts rest on.
 */
#include <gtest/gtest.h>

#include "platform/core/text/DateTime.h"
#include "portal/PortalObjects.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/portal/PortalSamples.h"
#include "webservices/xml/XMLElement.h"

namespace quenor::portal {
namespace {

std::string XmlOf(IPortalObject& object) {
  ws::TXMLElement root("R");
  object.GetObject()->Serialize(root);
  return root.Value();
}

using test::Compact;

// The text is parsed first and the object then takes its fields from the parsed root. The object
// is new each time, so nothing from an earlier read can show through.
template <class T>
rt::ComPtr<T> Read(const std::string& xml) {
  ws::TXMLElement parsed;
  parsed.SetValue(xml);
  auto object = rt::CreateInterfaced<T>();
  object->DeSerialize(parsed);
  return object;
}

rt::ComPtr<TResult_Login> FullLogin() {
  auto login = rt::CreateInterfaced<TResult_Login>();
  login->SetMessage("m");
  login->SetSuccess(true);
  login->SetSessionHandle("H");
  login->SetEmail("ann@example.com");
  login->SetLastLoginDate(win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
  login->SetPasswordExpired(true);
  // The picture comes with the new result, so nothing has to be assigned before filling it.
  login->GetProfilePicture()->SetFull("full.png");
  for (const char* name : {"a", "b"}) {
    auto parameter = rt::CreateInterfaced<TPRT_Parameter>();
    parameter->SetName(name);
    parameter->SetValue(std::string(name) + "1");
    login->AddParameters(parameter);
  }
  login->SetFaultCode("Client.X");
  return login;
}

TEST(PortalObjectsTest, ClassesRoundTripByTheirTables) {
  auto login = FullLogin();
  const std::string xml = XmlOf(*login);
  // The fault code is read from replies but never sent.
  EXPECT_EQ(xml.find("FaultCode"), std::string::npos);
  // Compares positions to check the order. If the run of three elements were missing, find would
  // give npos, the largest value, and the comparison would fail.
  EXPECT_LT(Compact(xml).find("<Message>m</Message><Success>true</Success><SessionHandle>H</SessionHandle>"),
            Compact(xml).find("<ProfilePicture>"));
  auto back = Read<TResult_Login>(xml);
  EXPECT_EQ(XmlOf(*back), xml);
  EXPECT_EQ(back->GetFaultCode(), "");
  EXPECT_EQ(Read<TResult_Login>("<R><FaultCode>F</FaultCode></R>")->GetFaultCode(), "F");

  // Reading twice into one result doubles the list; a reply without parameters keeps it.
  ws::TXMLElement parsed;
  parsed.SetValue(xml);
  back->DeSerialize(parsed);
  EXPECT_EQ(back->GetParametersCount(), 4);
  EXPECT_EQ(Read<TResult_Login>("<R/>")->GetLastLoginDate(), 0);

  auto records = rt::CreateInterfaced<TResult_DeleteRecords>();
  auto deleted = rt::CreateInterfaced<TResult_DeleteRecord>();
  deleted->SetGUID("G-1");
  records->AddRecords(deleted);
  const std::string recordsXml = XmlOf(*records);
  EXPECT_NE(Compact(recordsXml).find("<Records><item><Message /><Success>false</Success><GUID>G-1</GUID></item>"),
            std::string::npos);
  EXPECT_EQ(XmlOf(*Read<TResult_DeleteRecords>(recordsXml)), recordsXml);
}

TEST(PortalObjectsTest, CloneIsDeepAndAssignCopiesOnlyIntoItsOwnKind) {
  rt::ComPtr<IResult_Login> login = FullLogin();
  auto copy = login->Clone().Cast<IResult_Login>();
  ASSERT_EQ(copy->GetParametersCount(), 2);
  EXPECT_NE(copy->GetParameters(0), login->GetParameters(0));
  EXPECT_EQ(copy->GetParameters(1)->GetName(), "b");
  EXPECT_EQ(copy->GetProfilePicture()->GetFull(), "full.png");
  EXPECT_NE(copy->GetProfilePicture(), login->GetProfilePicture());
  // The fault code is never written to XML, so its presence here shows that cloning does not go by
  // way of the written text.
  EXPECT_EQ(copy->GetFaultCode(), "Client.X");
  EXPECT_EQ(copy->GetClassName(), "TResult_Login");
  // The dynamic_cast crosses from the interface to the serializable base, and both ways must reach
  // the same object.
  EXPECT_EQ(copy->GetObject(), dynamic_cast<ws::TSerializable*>(copy.get()));

  // A plain result lacks the log-in interface: it receives nothing, not even the envelope.
  rt::ComPtr<IPRT_Result> plain = rt::CreateInterfaced<TPRT_Result>();
  login->AssignTo(plain.get());
  EXPECT_EQ(plain->GetMessage(), "");
  // The other way the log-in result answers the result's interface and takes the envelope.
  plain->SetMessage("from plain");
  plain->AssignTo(copy.get());
  EXPECT_EQ(copy->GetMessage(), "from plain");
  EXPECT_EQ(copy->GetSessionHandle(), "H");
  EXPECT_TRUE(plain.As<IPRT_Result>());
  EXPECT_FALSE(plain.As<IResult_Login>());
  EXPECT_TRUE(copy.As<IPortalObject>());
}

TEST(PortalObjectsTest, AnIndexOutsideAListRaises) {
  auto login = FullLogin();
  EXPECT_THROW(login->GetParameters(2), rt::Exception);
  EXPECT_THROW(login->GetParameters(-1), rt::Exception);
  EXPECT_THROW(login->DeleteParameters(2), rt::Exception);
  // Deleting moves later entries down: b was at 1 and is now at 0. Before this, with two
  // parameters, only 0 and 1 were valid indexes.
  login->DeleteParameters(0);
  EXPECT_EQ(login->GetParameters(0)->GetName(), "b");
}

}  // namespace
}  // namespace quenor::portal
