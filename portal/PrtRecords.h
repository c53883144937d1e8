/*
 * Declares the portal's records as plain public fields, each class tied to an interface identity
 * and to a table of wire fields. A record passes itself to two bases: ws::TWireClass names the
 * data class it extends, and a portal base joins it to its interface. The static Fields() returns
 * the table that describes the members for transfer, and ClassName gives the class name as text.
 * Records refer to one another mainly by GUID text, but the two user classes also hold a contact
 * object, so TPRT_Contact is defined before them. No method declared here keeps related fields in
 * step; callers do that.
 */
#pragma once
// The account portal's records: accounts, contacts and groups, users and self-service users, sessions
// and events, cases, opportunities, attachments and the reference data. One field table each.
#include <cstdint>
#include <string>
#include <string_view>

#include "portal/PortalIdentities.h"

namespace quenor::portal {

// Each line pairs an interface with its parent and with the GUID that identifies it. These lines
// stand before the classes because a class names its interface as a template argument. A line
// copied for a new record needs a GUID of its own, since two interfaces with the same one could
// not be told apart by identity.
QUENOR_PORTAL_IDENTITY(IPRT_Account, IPRT_Object, "{8666481B-A4FF-4A63-9136-80DECAA8B898}");
QUENOR_PORTAL_IDENTITY(IPRT_Contact, IPRT_Object, "{FB4770BA-1C98-4818-A97F-05CF3E3EDF3D}");
// The one identity in this list whose parent is IPortalObject and not IPRT_Object. It has to agree
// with TPRT_ContactDetailsBrief, which is not built on TPRT_ObjectData either.
QUENOR_PORTAL_IDENTITY(IPRT_ContactDetailsBrief, IPortalObject, "{21935050-99ED-48B2-AD96-57D387A35B56}");
QUENOR_PORTAL_IDENTITY(IPRT_ContactGroup, IPRT_Object, "{12A6B474-B0BC-4077-9D0B-334DFE109A7B}");
QUENOR_PORTAL_IDENTITY(IPRT_ContactGroupMembership, IPRT_Object, "{25B75198-9198-4ED3-9AE9-EAF007D4B880}");
QUENOR_PORTAL_IDENTITY(IPRT_User, IPRT_Object, "{A15FF968-FC5C-4366-B3DD-CF6B4760DDB2}");
QUENOR_PORTAL_IDENTITY(IPRT_SelfServiceUser, IPRT_Object, "{8AC6A2A3-5F1A-4114-91FB-DC28F72C381E}");
QUENOR_PORTAL_IDENTITY(IPRT_Session, IPRT_Object, "{BD6B7CB2-9DC3-4830-A798-29AF87D89922}");
QUENOR_PORTAL_IDENTITY(IPRT_Event, IPRT_Object, "{A32EECD8-8F75-4708-9C70-DFA1A7EA5B5D}");
QUENOR_PORTAL_IDENTITY(IPRT_EventKind, IPRT_Object, "{860A5210-9EA2-4A62-8AC7-49C10D44611D}");
QUENOR_PORTAL_IDENTITY(IPRT_Case, IPRT_Object, "{8D51640E-E3AF-4C21-BE6A-96DC3D1B06D6}");
QUENOR_PORTAL_IDENTITY(IPRT_Opportunity, IPRT_Object, "{D108A07E-8685-44FE-A45F-133DB5713386}");
QUENOR_PORTAL_IDENTITY(IPRT_Attachment, IPRT_Object, "{AA427F65-A606-4417-A19D-D1C1FA58FC50}");
QUENOR_PORTAL_IDENTITY(IPRT_Country, IPRT_Object, "{17EE6668-66E9-4EC0-B74C-6FCC32780E86}");
QUENOR_PORTAL_IDENTITY(IPRT_Currency, IPRT_Object, "{A0EEDB81-7DF2-4C1A-869D-6896398B9FBE}");
QUENOR_PORTAL_IDENTITY(IPRT_DefaultSalesRegionAccount, IPRT_Object, "{651896DC-ACEE-4E43-A400-9069BB76B592}");
QUENOR_PORTAL_IDENTITY(IPRT_DeployedApplication, IPRT_Object, "{5226A802-5382-4F9D-99AE-D77EE5DF6385}");
// Sets the pattern for the records that follow, apart from the brief contact. The class hands
// itself to both bases, which lets them reach its static members at compile time. When a record is
// copied to make another, the name changes in both base arguments, in ClassName, in the
// constructor and destructor and in the type of Fields(). The compiler cannot notice a stale
// ClassName, because it is only text.
class TPRT_Account
    : public ws::TWireClass<TPRT_Account, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Account, IPRT_Account> {
 public:
  // The view points at a literal with static storage, so it stays valid for the whole run. The
  // text keeps the leading T, while the wire type names in PrtResults.cpp, such as PRT_Contact,
  // leave it out.
  static constexpr std::string_view ClassName = "TPRT_Account";
  TPRT_Account();
  ~TPRT_Account() override;
  // Static because the table describes the class and not one object. A new data member needs an
  // entry in the table as well; declaring it here gives it no wire name.
  static const ws::TWireFields<TPRT_Account>& Fields();
  std::string fAccountGUID;
  std::string fAccountNumber;
  std::string fAccountName;
  std::string fCustomerNumber;
  std::string fParentGUID;
  std::string fSite;
  std::string fCurrency;
  std::string fAccount_Record_Type_formula;
  std::string fPhone;
  std::string fFax;
  std::string fWebsite;
  std::string fBillingCity;
  std::string fBillingCountry;
  std::string fBillingCounty;
  std::string fBillingPostalCode;
  std::string fBillingState;
  std::string fBillingStreet;
  std::string fShippingCity;
  std::string fShippingCountry;
  std::string fShippingCounty;
  std::string fShippingPostalCode;
  std::string fShippingState;
  std::string fShippingStreet;
  // This flag and fIsDeleted are separate bytes, both 0 at first, so a new account reads as
  // neither active nor deleted. Setting one leaves the other alone, and code that wants them to
  // agree sets both.
  ws::BooleanByte fIsActive = 0;
  ws::BooleanByte fIsDeleted = 0;
  ws::BooleanByte fIsEducational = 0;
  ws::BooleanByte fShipInstallationDisks = 0;
};

class TPRT_Contact
    : public ws::TWireClass<TPRT_Contact, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Contact, IPRT_Contact> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Contact";
  TPRT_Contact();
  ~TPRT_Contact() override;
  static const ws::TWireFields<TPRT_Contact>& Fields();
  std::string fContactName;
  std::string fAccountGUID;
  std::string fCurrencyGUID;
  std::string fLanguageGUID;
  // The way back to the user is text only. TPRT_User and TPRT_SelfServiceUser create a contact
  // object when they are constructed, so a user object created the same way here would make
  // construction recurse without end.
  std::string fUserGUID;
  ws::BooleanByte fActive = 0;
  std::string fFirstName;
  std::string fLastName;
  std::string fSalutation;
  std::string fTitle;
  std::string fEmail;
  // The five suffixed salutations and the plain fEmailSalutation are independent texts. Filling
  // one leaves the others as they were, and the class declares no method that picks among them.
  std::string fEmailSalutationCH;
  std::string fEmailSalutationEN;
  std::string fEmailSalutationFR;
  std::string fEmailSalutationGE;
  std::string fEmailSalutationJP;
  std::string fEmailSalutation;
  std::string fPhone;
  std::string fMobilePhone;
  std::string fFax;
  ws::BooleanByte fHardwareTester = 0;
  std::string fMailingStreet;
  std::string fMailingCity;
  std::string fMailingState;
  std::string fMailingPostalCode;
  std::string fMailingCounty;
  std::string fMailingCountry;
  ws::BooleanByte fShipInstallationDisks = 0;
  std::string fProductInterests;
  // Starts at 0, so an unfilled contact reads as not opted out. The two opt-in texts start empty
  // and are not linked to this flag, so a new contact records no choice either way.
  ws::BooleanByte fEmailOptOut = 0;
  std::string fOptInMaterial;
  std::string fOptInProducts;
  std::string fLeadSource;
  ws::BooleanByte fProfileEnabled = 0;
  std::string fEncryptedId;
};

// A contact cut down to three texts; TResult_ContactReferral holds two of them. It extends
// TPortalSerializable and uses TPortalPlain where the full records use TPRT_ObjectData and
// TPortalRecord. Those two bases and the interface's parent belong together, so turning this into
// a full record means changing all three.
class TPRT_ContactDetailsBrief
    : public ws::TWireClass<TPRT_ContactDetailsBrief, TPortalSerializable>,
      public TPortalPlain<TPRT_ContactDetailsBrief, IPRT_ContactDetailsBrief> {
 public:
  static constexpr std::string_view ClassName = "TPRT_ContactDetailsBrief";
  TPRT_ContactDetailsBrief();
  ~TPRT_ContactDetailsBrief() override;
  static const ws::TWireFields<TPRT_ContactDetailsBrief>& Fields();
  std::string fFirstName;
  std::string fLastName;
  std::string fEmail;
};

class TPRT_ContactGroup
    : public ws::TWireClass<TPRT_ContactGroup, TPRT_ObjectData>,
      public TPortalRecord<TPRT_ContactGroup, IPRT_ContactGroup> {
 public:
  static constexpr std::string_view ClassName = "TPRT_ContactGroup";
  TPRT_ContactGroup();
  ~TPRT_ContactGroup() override;
  static const ws::TWireFields<TPRT_ContactGroup>& Fields();
  std::string fGroupName;
  std::string fGroupGUID;
  std::string fAccountGUID;
  std::string fOwnerContactGUID;
  ws::BooleanByte fActive = 0;
};

// One membership links one contact to one group, so a contact in three groups takes three of these
// records. Its fActive is separate from the group's: a membership at 1 in a group at 0 is a state
// the fields can hold, and code that needs both in force tests both.
class TPRT_ContactGroupMembership
    : public ws::TWireClass<TPRT_ContactGroupMembership, TPRT_ObjectData>,
      public TPortalRecord<TPRT_ContactGroupMembership, IPRT_ContactGroupMembership> {
 public:
  static constexpr std::string_view ClassName = "TPRT_ContactGroupMembership";
  TPRT_ContactGroupMembership();
  ~TPRT_ContactGroupMembership() override;
  static const ws::TWireFields<TPRT_ContactGroupMembership>& Fields();
  std::string fAutoName;
  std::string fContactGUID;
  std::string fGroupGUID;
  ws::BooleanByte fActive = 0;
};

class TPRT_User : public ws::TWireClass<TPRT_User, TPRT_ObjectData>, public TPortalRecord<TPRT_User, IPRT_User> {
 public:
  static constexpr std::string_view ClassName = "TPRT_User";
  TPRT_User();
  ~TPRT_User() override;
  static const ws::TWireFields<TPRT_User>& Fields();
  std::string fEmail;
  std::string fFirstName;
  std::string fLastName;
  std::string fUsername;
  std::string fTitle;
  std::string fAlias;
  std::string fEMailEncodingKey;
  std::string fUserRoleId;
  std::string fProfileId;
  std::string fContactGUID;
  // Created together with the user, so a new TPRT_User already has a contact object to fill. The
  // member is public and can be reassigned, so this line alone does not prove it non-null later
  // on. fContactGUID is a separate text, and assigning either one leaves the other unchanged.
  rt::ComPtr<IPRT_Contact> fContact = rt::CreateInterfaced<TPRT_Contact>();
  std::string fUserRightsString;
  std::string fTimeZoneSidKey;
  std::string fLanguageLocaleKey;
  std::string fLocaleSidKey;
  // Holds 0 until a date is filled in, so code that shows or compares logins has to treat that
  // starting value apart from a real date.
  TDateTime fLastLoginDate = 0;
  ws::BooleanByte fIsActive = 0;
  ws::BooleanByte fIsPortalSelfRegistered = 0;
  ws::BooleanByte fUserPermissionsCallCenterAutoLogin = 0;
  ws::BooleanByte fUserPermissionsMarketingUser = 0;
  ws::BooleanByte fUserPermissionsOfflineUser = 0;
};

// Shares many fields with TPRT_User but does not derive from it, and their interfaces are siblings
// under IPRT_Object. A change to a common field such as fTimeZoneSidKey therefore has to be made
// in both classes.
class TPRT_SelfServiceUser
    : public ws::TWireClass<TPRT_SelfServiceUser, TPRT_ObjectData>,
      public TPortalRecord<TPRT_SelfServiceUser, IPRT_SelfServiceUser> {
 public:
  static constexpr std::string_view ClassName = "TPRT_SelfServiceUser";
  TPRT_SelfServiceUser();
  ~TPRT_SelfServiceUser() override;
  static const ws::TWireFields<TPRT_SelfServiceUser>& Fields();
  std::string fSelfServiceUserName;
  std::string fContactGUID;
  std::string fEmail;
  std::string fFirstName;
  std::string fLanguageLocaleKey;
  std::string fLastName;
  std::string fLocaleSidKey;
  std::string fTimeZoneSidKey;
  std::string fUsername;
  TDateTime fLastLoginDate = 0;
  ws::BooleanByte fSuperUser = 0;
  ws::BooleanByte fIsActive = 0;
  rt::ComPtr<IPRT_Contact> fContact = rt::CreateInterfaced<TPRT_Contact>();
  std::string fUserRightsString;
};

class TPRT_Session
    : public ws::TWireClass<TPRT_Session, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Session, IPRT_Session> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Session";
  TPRT_Session();
  ~TPRT_Session() override;
  static const ws::TWireFields<TPRT_Session>& Fields();
  std::string fSessionName;
  std::string fSessionID;
  std::string fStationGUID;
  std::string fOperatorGUID;
  // Kept beside fOperatorGUID as a text of its own, so a later change of the operator's name does
  // not reach a session already filled.
  std::string fOperatorName;
  std::string fAddress_HDD;
  std::string fAddress_MAC;
  std::string fAddress_IP;
  std::string fComputerName;
  std::string fComputerUserName;
  std::string fComputerDomainName;
  std::string fSoftwareVersion;
  TDateTime fCreatedDate = 0;
};

class TPRT_Event : public ws::TWireClass<TPRT_Event, TPRT_ObjectData>, public TPortalRecord<TPRT_Event, IPRT_Event> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Event";
  TPRT_Event();
  ~TPRT_Event() override;
  static const ws::TWireFields<TPRT_Event>& Fields();
  std::string fInstanceName;
  std::string fContactGUID;
  std::string fEventKindGUID;
  // Repeats the kind's name next to its GUID, which lets an event be shown without its
  // TPRT_EventKind. Renaming the kind leaves events already held with the former name.
  std::string fEventKindName;
  std::string fSessionHandle;
  std::string fSessionGUID;
};

class TPRT_EventKind
    : public ws::TWireClass<TPRT_EventKind, TPRT_ObjectData>,
      public TPortalRecord<TPRT_EventKind, IPRT_EventKind> {
 public:
  static constexpr std::string_view ClassName = "TPRT_EventKind";
  TPRT_EventKind();
  ~TPRT_EventKind() override;
  static const ws::TWireFields<TPRT_EventKind>& Fields();
  std::string fEventKindName;
  std::string fDescription;
};

class TPRT_Case : public ws::TWireClass<TPRT_Case, TPRT_ObjectData>, public TPortalRecord<TPRT_Case, IPRT_Case> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Case";
  TPRT_Case();
  ~TPRT_Case() override;
  static const ws::TWireFields<TPRT_Case>& Fields();
  std::string fAccountGUID;
  std::string fCaseNumber;
  std::string fOrigin;
  std::string fReason;
  std::string fRecordTypeGUID;
  std::string fContactGUID;
  std::string fDescription;
  std::string fPriority;
  std::string fSubject;
  std::string fCaseType;
  // Starts at 0, so a new case reads as not visible in self service until this is set.
  ws::BooleanByte fIsVisibleInSelfService = 0;
  std::string fProduct;
  std::string fVersion;
  ws::BooleanByte fPreSales = 0;
};

class TPRT_Opportunity
    : public ws::TWireClass<TPRT_Opportunity, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Opportunity, IPRT_Opportunity> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Opportunity";
  TPRT_Opportunity();
  ~TPRT_Opportunity() override;
  static const ws::TWireFields<TPRT_Opportunity>& Fields();
  std::string fOpportunityName;
  std::string fAccountGUID;
  std::string fCampaignGUID;
  std::string fInitiativeGUID;
  std::string fRecordTypeId;
  // Whole numbers only: 1999.50 cannot keep its fraction, and the largest value is 2,147,483,647.
  // The currency is in fCurrencyIsoCode, so adding the amounts of two opportunities makes sense
  // only when their codes match.
  std::int32_t fAmount = 0;
  std::int32_t fExpectedRevenue = 0;
  std::int32_t fProbability = 0;
  TDateTime fCloseDate = 0;
  std::string fDealLostReason;
  std::string fDescription;
  std::string fFiscal;
  // A quarter or year of 0 is the unfilled state. fFiscal is a separate text that is not computed
  // from these two numbers, so changing one of the three does not update the others.
  std::int32_t fFiscalQuarter = 0;
  std::int32_t fFiscalYear = 0;
  std::string fForecastCategory;
  std::string fLeadSource;
  std::string fNextStep;
  std::string fReportingCenterName;
  std::string fStageName;
  ws::BooleanByte fHasOpportunityLineItem = 0;
  // Independent of fIsWon: the two bytes can hold all four combinations, and 0 and 0 on a new
  // record reads as open and not won. A deal closed as won has both set, since neither implies the
  // other here.
  ws::BooleanByte fIsClosed = 0;
  ws::BooleanByte fIsDeleted = 0;
  ws::BooleanByte fIsWon = 0;
  std::string fCurrencyIsoCode;
};

class TPRT_Attachment
    : public ws::TWireClass<TPRT_Attachment, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Attachment, IPRT_Attachment> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Attachment";
  TPRT_Attachment();
  ~TPRT_Attachment() override;
  static const ws::TWireFields<TPRT_Attachment>& Fields();
  std::string fBody;
  // A count kept beside fBody, not taken from it. After five characters are assigned to the fBody
  // of a new record, this still reads 0, so code that changes the body sets both.
  std::int32_t fBodyLength = 0;
  std::string fContentType;
  std::string fAttachmentName;
  std::string fParentGUID;
};

class TPRT_Country
    : public ws::TWireClass<TPRT_Country, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Country, IPRT_Country> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Country";
  TPRT_Country();
  ~TPRT_Country() override;
  static const ws::TWireFields<TPRT_Country>& Fields();
  std::string fCountryName;
  std::string fLanguage;
  std::string fNativeName;
  std::string fCountryCode;
  std::string fSalesRegion;
};

class TPRT_Currency
    : public ws::TWireClass<TPRT_Currency, TPRT_ObjectData>,
      public TPortalRecord<TPRT_Currency, IPRT_Currency> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Currency";
  TPRT_Currency();
  ~TPRT_Currency() override;
  static const ws::TWireFields<TPRT_Currency>& Fields();
  std::string fIsoCode;
  // An unfilled rate of 0 does not fail when used: 250 multiplied by it gives 0, and with IEEE
  // doubles 250 divided by it gives infinity. Code that converts amounts has to test for 0 first.
  double fExchangeRate = 0;
  // 0 is the starting value and also a real count, as for the yen, so it cannot show whether the
  // record has been filled.
  std::int32_t fDecimalPlaces = 0;
};

class TPRT_DefaultSalesRegionAccount
    : public ws::TWireClass<TPRT_DefaultSalesRegionAccount, TPRT_ObjectData>,
      public TPortalRecord<TPRT_DefaultSalesRegionAccount, IPRT_DefaultSalesRegionAccount> {
 public:
  static constexpr std::string_view ClassName = "TPRT_DefaultSalesRegionAccount";
  TPRT_DefaultSalesRegionAccount();
  ~TPRT_DefaultSalesRegionAccount() override;
  static const ws::TWireFields<TPRT_DefaultSalesRegionAccount>& Fields();
  std::string fAccountGUID;
  // Compared as plain text, so a match with TPRT_Country::fSalesRegion depends on the same
  // spelling, letter case and spaces.
  std::string fSalesRegion;
};

class TPRT_DeployedApplication
    : public ws::TWireClass<TPRT_DeployedApplication, TPRT_ObjectData>,
      public TPortalRecord<TPRT_DeployedApplication, IPRT_DeployedApplication> {
 public:
  static constexpr std::string_view ClassName = "TPRT_DeployedApplication";
  TPRT_DeployedApplication();
  ~TPRT_DeployedApplication() override;
  static const ws::TWireFields<TPRT_DeployedApplication>& Fields();
  std::string fAppGUID;
  ws::BooleanByte fActive = 0;
  std::string fApplicationName;
  std::string fWebSite;
  std::string fDescription;
  std::string fParameters;
  std::string fOwnerOrganisationGUID;
  std::string fOwnerAccountID;
};

}  // namespace quenor::portal
