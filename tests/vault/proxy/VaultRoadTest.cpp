/*
 * Drives a vault SOAP proxy against a loopback HTTP server and checks both what the proxy decodes
 * and what it sends. Replies are stored under the operation name, so one has to be scripted before
 * the call it answers, and it stays in force until it is replaced or erased. Results come back as
 * interface pointers, and WireOf reaches the concrete object behind one, so the pointer has to
 * outlive the reference. The tests follow one chain of calls from login to download addresses,
 * then the login's choice between session and message, then the state of the results after a
 * failed call.
 */
#include <cmath>

#include "tests/vault/proxy/VaultServer.h"

namespace vault::proxy::test {
namespace {

// The two parameters differ on purpose: "Size" carries a real value, "Note" an empty element that
// has to read as NaN. IsApplicable is left out so that its default shows, and cursor C-1 leads to
// the second page.
const char* const RevisionPage1 =
    "<Records>"
    "<item><GUID>REV-1</GUID><HRID>Pkg'1-A.1</HRID><ItemHRID>Pkg'1</ItemHRID><RevisionId>1</RevisionId>"
    "<SourceVaultGUID>V-0</SourceVaultGUID><IsVisible>false</IsVisible>"
    "<RevisionParameters>"
    "<item><HRID>Size</HRID><ParameterValue>1.5 MB</ParameterValue><ParameterTypeGUID>T-1</ParameterTypeGUID>"
    "<ParameterRealValue>1.50000000000000E+0000</ParameterRealValue></item>"
    "<item><HRID>Note</HRID><ParameterValue>none</ParameterValue><ParameterRealValue></ParameterRealValue></item>"
    "</RevisionParameters></item>"
    "</Records>"
    "<MethodResult><Success>true</Success><MoreDataAvailable>true</MoreDataAvailable>"
    "<OutputCursor>C-1</OutputCursor></MethodResult>";

// Holds one revision under another GUID, so a list that grew instead of being replaced would show
// two entries.
const char* const RevisionPage2 =
    "<Records><item><GUID>REV-2</GUID><HRID>Pkg'1-A.2</HRID></item></Records>"
    "<MethodResult><Success>true</Success><MoreDataAvailable>false</MoreDataAvailable></MethodResult>";

TEST_F(VaultServerTest, TheOnlineInstallRoadInOrder) {
  Reply("ISVaultLogin",
        "<UserAccount><SessionID>S-2</SessionID><AccountID>ACC-7</AccountID><Username>ann</Username>"
        "<UserRoles><Roles><item><RoleName>Reader</RoleName></item></Roles></UserRoles>"
        "<AllowedFeatures>Install</AllowedFeatures><AllowedFeatures>Update</AllowedFeatures>"
        "</UserAccount><ErrorMsg></ErrorMsg>");
  auto account = proxy.ISVaultLogin("SID-1", "", "");
  const auto& user = WireOf<TTISUserAccount>(account);
  EXPECT_EQ(user.fSessionID, "S-2");
  EXPECT_EQ(user.fAccountID, "ACC-7");
  EXPECT_EQ(WireOf<TTISUserRoles>(user.fUserRoles).fRoles.size(), 1u);
  // AllowedFeatures repeats directly under the account, without item wrappers, and each occurrence
  // adds one text.
  EXPECT_EQ(user.fAllowedFeatures, (std::vector<std::string>{"Install", "Update"}));
  // The reply has no groups element, yet the field still holds an object with an empty list.
  EXPECT_TRUE(WireOf<TTISAssets>(user.fGroups).fRecords.empty());
  // LastRequest gives the body of the newest request, so this comparison has to run before the
  // next call.
  ExpectGoldenRequest(LastRequest(), "ISVaultLoginRequest.xml");
  // The header is the bare operation name. The fixture looks replies up by exactly this text, so
  // quotes around it would end in a fault.
  EXPECT_EQ(server.Requests().back().Header("SOAPAction"), "ISVaultLogin");

  Reply("GetVQZ_VaultRecord",
        "<Vault><GUID>V-1</GUID><HRID>Main</HRID><VersionId>3.1</VersionId><DisplayVersion>3.1 (b7)</DisplayVersion>"
        "<AcquisitionServiceURL>http://acq</AcquisitionServiceURL><AccessRights>5</AccessRights></Vault>"
        "<MethodResult xsi:type=\"ns1:VQZ_Result\"><Success>true</Success></MethodResult>");
  rt::ComPtr<IVQZ_Vault> vaultRecord;
  rt::ComPtr<IVQZ_Result> methodResult;
  proxy.GetVQZ_VaultRecord("S-2", vaultRecord, methodResult);
  const auto& record = WireOf<TVQZ_Vault>(vaultRecord);
  EXPECT_EQ(record.fGUID, "V-1");
  EXPECT_EQ(record.fVersionId, "3.1");
  EXPECT_EQ(record.fAcquisitionServiceURL, "http://acq");
  EXPECT_EQ(record.fAccessRights, 5);
  EXPECT_EQ(methodResult->GetClassName(), "TVQZ_Result");
  EXPECT_EQ(WireOf<TVQZ_Result>(methodResult).fSuccess, 1);
  ExpectGoldenRequest(LastRequest(), "GetVQZ_VaultRecordRequest.xml");

  Reply("GetIdentityServiceURL",
        "<MethodResult><Success>true</Success><IdentityServiceURL>https://ids.example/ids</IdentityServiceURL>"
        "</MethodResult>");
  EXPECT_EQ(Keep<TVQZ_IdentityServiceResult>(proxy.GetIdentityServiceURL()).fIdentityServiceURL,
            "https://ids.example/ids");
  ExpectGoldenRequest(LastRequest(), "GetIdentityServiceURLRequest.xml");

  const TStringList options{"IncludeItemRevisionParameters=true", "ExcludeACLEntries=true"};
  rt::ComPtr<IVQZ_GetResult> page;
  TVaultInterfaceList revisions;
  Reply("GetVQZ_ItemRevisions", RevisionPage1);
  proxy.GetVQZ_ItemRevisions("S-2", options, "HRID = 'Pkg''1'", "", page, revisions);
  ASSERT_EQ(revisions.size(), 1u);
  const auto& revision = WireOf<TVQZ_ItemRevision>(revisions[0]);
  EXPECT_EQ(revision.fGUID, "REV-1");
  EXPECT_EQ(revision.fSourceVaultGUID, "V-0");
  EXPECT_EQ(revision.fIsVisible, 0);
  // Not in the reply, so this is the default of 1, whereas IsVisible was sent as false and reads
  // 0.
  EXPECT_EQ(revision.fIsApplicable, 1);
  ASSERT_EQ(revision.fRevisionParameters.size(), 2u);
  const auto& size = WireOf<TVQZ_ItemRevisionParameter>(revision.fRevisionParameters[0]);
  EXPECT_EQ(size.fParameterRealValue, 1.5);
  EXPECT_EQ(size.fParameterValue, "1.5 MB");
  EXPECT_EQ(size.fParameterType, "T-1");
  // NaN compares unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(WireOf<TVQZ_ItemRevisionParameter>(revision.fRevisionParameters[1]).fParameterRealValue));
  const auto& first = WireOf<TVQZ_GetResult>(page);
  EXPECT_EQ(first.fMoreDataAvailable, 1);
  EXPECT_EQ(first.fOutputCursor, "C-1");
  ExpectGoldenRequest(LastRequest(), "GetVQZ_ItemRevisionsRequest.xml");

  Reply("GetVQZ_ItemRevisions", RevisionPage2);
  proxy.GetVQZ_ItemRevisions("S-2", options, "HRID = 'Pkg''1'", first.fOutputCursor, page, revisions);
  // Still one entry after two calls: the second page replaces the first, and a caller who wants
  // all pages has to collect them.
  ASSERT_EQ(revisions.size(), 1u);
  EXPECT_EQ(WireOf<TVQZ_ItemRevision>(revisions[0]).fGUID, "REV-2");
  EXPECT_EQ(WireOf<TVQZ_GetResult>(page).fMoreDataAvailable, 0);
  EXPECT_NE(LastRequest().find("<InputCursor>C-1</InputCursor>"), std::string::npos);

  Reply("GetVQZ_ItemRevisionDownloadURLs",
        "<MethodResult><Success>true</Success><Results>"
        "<item><Success>true</Success><URL>http://files/a.zip</URL><URL2>http://mirror/a.zip</URL2>"
        "<URL4>http://lost/a.zip</URL4><Size>1024</Size></item>"
        "<item><Success>false</Success><Message>Not released</Message></item>"
        "</Results></MethodResult>");
  auto urls = proxy.GetVQZ_ItemRevisionDownloadURLs("S-2", {"GetDirectLinks=true"}, {"REV-1", "REV-2"});
  const auto& list = WireOf<TVQZ_URLResultList>(urls);
  ASSERT_EQ(list.fResults.size(), 2u);
  const auto& urlsOfFirst = WireOf<TVQZ_URLResult>(list.fResults[0]);
  // URL and URL2 are gathered in order, but URL4 is not picked up when URL3 is missing.
  EXPECT_EQ(urlsOfFirst.fURLs, (std::vector<std::string>{"http://files/a.zip", "http://mirror/a.zip"}));
  EXPECT_EQ(urlsOfFirst.fSize, 1024);
  // An item without any address still yields one empty text, so a list size above zero does not
  // mean there is something to download.
  EXPECT_EQ(WireOf<TVQZ_URLResult>(list.fResults[1]).fURLs, std::vector<std::string>{""});
  ExpectGoldenRequest(LastRequest(), "GetVQZ_ItemRevisionDownloadURLsRequest.xml");
}

TEST_F(VaultServerTest, LoginFailures) {
  // A message without a session raises it; a session wins over any message; two empty texts raise nothing.
  Reply("ISVaultLogin", "<UserAccount><SessionID></SessionID></UserAccount><ErrorMsg>Password has expired.</ErrorMsg>");
  // EXPECT_THROW would check the type alone; catching by hand lets the message be compared too.
  try {
    proxy.ISVaultLogin("", "ann", "pw");
    FAIL() << "no exception";
  } catch (const rt::Exception& error) {
    EXPECT_STREQ(error.what(), "Password has expired.");
  }
  Reply("ISVaultLogin", "<UserAccount><SessionID>S-3</SessionID></UserAccount><ErrorMsg>Ignored</ErrorMsg>");
  EXPECT_EQ(Keep<TTISUserAccount>(proxy.ISVaultLogin("", "ann", "pw")).fSessionID, "S-3");
  Reply("ISVaultLogin", "<UserAccount/><ErrorMsg/>");
  // An account object comes back all the same, so the caller has to look at the session text to
  // know whether the login worked.
  EXPECT_EQ(Keep<TTISUserAccount>(proxy.ISVaultLogin("", "ann", "pw")).fSessionID, "");
}

TEST_F(VaultServerTest, FailuresEmptyTheResultsHandedOut) {
  // Both results start out filled, otherwise their being empty afterwards would prove nothing.
  rt::ComPtr<IVQZ_GetResult> page = New<TVQZ_GetResult>();
  TVaultInterfaceList revisions{New<TVQZ_ItemRevision>()};
  // With no scripted reply the server answers status 500 and a SOAP fault.
  Fault("GetVQZ_ItemRevisions");
  EXPECT_ANY_THROW(proxy.GetVQZ_ItemRevisions("S", {}, "", "", page, revisions));
  EXPECT_FALSE(page);
  EXPECT_TRUE(revisions.empty());

  // The callback sees the outcome; what it raises fails the call and empties the results.
  Reply("GetVQZ_VaultRecord", "<Vault><GUID>V</GUID></Vault><MethodResult><Success>false</Success>"
                              "<Message>Bad session id</Message></MethodResult>");
  std::string seen;
  // The callback refers to a local variable while the proxy belongs to the fixture, so it is taken
  // out again before the test ends.
  proxy.SetValidateWebResultProc([&](const rt::ComPtr<IVQZ_Result>& result) {
    seen = WireOf<TVQZ_Result>(result).fMessage;
    throw rt::Exception("refused: " + seen);
  });
  rt::ComPtr<IVQZ_Vault> vaultRecord;
  rt::ComPtr<IVQZ_Result> methodResult;
  EXPECT_THROW(proxy.GetVQZ_VaultRecord("S", vaultRecord, methodResult), rt::Exception);
  // Shows that the exception came from the callback, after the outcome was decoded; a transport
  // failure would have left this text empty.
  EXPECT_EQ(seen, "Bad session id");
  EXPECT_FALSE(vaultRecord);
  EXPECT_FALSE(methodResult);

  // Without a callback a failed outcome comes back unchecked.
  proxy.SetValidateWebResultProc(nullptr);
  proxy.GetVQZ_VaultRecord("S", vaultRecord, methodResult);
  EXPECT_EQ(WireOf<TVQZ_Result>(methodResult).fSuccess, 0);
}

}  // namespace
}  // namespace vault::proxy::test
