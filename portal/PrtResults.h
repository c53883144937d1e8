/*
 * Declares what the portal's record operations hand back, built on the records of PrtRecords.h.
 * List results add only a name, detail results also name their list element, and the remaining
 * ones mostly add members with a Fields() table defined in PrtResults.cpp. A template base joins
 * each result to its interface, except for TResult_CreateAccountContactData, which only holds what
 * the three account-and-contact results share. Nested results are created with their owner, so a
 * new object can be filled at once. The identity macro and the record types arrive through
 * PrtRecords.h, so that include has to stay.
 */
#pragma once
// The results of the account portal's record operations: lists of one record class (with or without
// the query's date), single texts, the new account-and-contact results and the class information.
#include <string>
#include <string_view>

#include "portal/PrtRecords.h"

namespace quenor::portal {

// These interfaces all sit directly under IPRT_Result, so code can handle any of them through that
// parent and use the GUID to tell them apart. They come before the classes that take them as
// template arguments.
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_Attachments, IPRT_Result, "{D35CAE36-2430-4242-9B72-ADA7417124BE}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_Cases, IPRT_Result, "{D5516B5D-D6CF-4E08-AF62-AE26BDA9E822}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_ContactGroupMemberships, IPRT_Result, "{26BD0B2B-6BCA-4042-9C67-AEAC9428917F}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_ContactGroups, IPRT_Result, "{323F3819-B07E-4618-8128-1E77DD7F7F2A}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_Contacts, IPRT_Result, "{18BAD513-5D4C-413D-9DEC-E927D85FF150}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_EventKinds, IPRT_Result, "{DEEE327C-B58D-44B7-90AF-F3CA57147D56}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_Events, IPRT_Result, "{E824A8CC-C558-48DA-8C59-12A5C772AF0D}");
QUENOR_PORTAL_IDENTITY(IResult_GetPRT_Sessions, IPRT_Result, "{266FACF6-799F-47CC-8BB6-0ADC00AE76C4}");
QUENOR_PORTAL_IDENTITY(IResult_AccountDetails, IPRT_Result, "{42E95F2D-D2F1-4057-B0AB-C8059082A3E4}");
QUENOR_PORTAL_IDENTITY(IResult_ContactDetails, IPRT_Result, "{FD60A135-28B9-4391-92A8-C8AFEBE6F088}");
QUENOR_PORTAL_IDENTITY(IResult_CurrencyDetails, IPRT_Result, "{06A2CA0D-7CA1-4E30-A581-27F028FA013A}");
QUENOR_PORTAL_IDENTITY(IResult_OpportunityDetails, IPRT_Result, "{E7623049-E74B-439F-81D3-45C3AB3DF3C9}");
QUENOR_PORTAL_IDENTITY(IResult_QueryAppInstances, IPRT_Result, "{562430A4-5BCB-4276-9139-28E5CBA1E56F}");
QUENOR_PORTAL_IDENTITY(IResult_GetAttachmentBody, IPRT_Result, "{EB6F8EA7-8220-4C45-8BB4-C183FBE3909E}");
QUENOR_PORTAL_IDENTITY(IResult_AppOwnerAccountId, IPRT_Result, "{062A1A64-565F-4CCD-B898-A439CDFBE145}");

// The list pattern: the template base receives the class itself, its interface and the record
// class the list carries. The class adds no members and no Fields(). A copied class needs all
// three arguments and ClassName changed, because leaving the old record class in place would give
// a list of the wrong records under a new name.
class TResult_GetPRT_Attachments
    : public TPortalListResult<TResult_GetPRT_Attachments, IResult_GetPRT_Attachments, TPRT_Attachment> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_Attachments";
  TResult_GetPRT_Attachments();
  ~TResult_GetPRT_Attachments() override;
};

class TResult_GetPRT_Cases : public TPortalListResult<TResult_GetPRT_Cases, IResult_GetPRT_Cases, TPRT_Case> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_Cases";
  TResult_GetPRT_Cases();
  ~TResult_GetPRT_Cases() override;
};

// Carries the links between contacts and groups, not the groups themselves. Showing group names
// also takes the records of TResult_GetPRT_ContactGroups, matched on fGroupGUID.
class TResult_GetPRT_ContactGroupMemberships
    : public TPortalListResult<TResult_GetPRT_ContactGroupMemberships, IResult_GetPRT_ContactGroupMemberships,
                               TPRT_ContactGroupMembership> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_ContactGroupMemberships";
  TResult_GetPRT_ContactGroupMemberships();
  ~TResult_GetPRT_ContactGroupMemberships() override;
};

class TResult_GetPRT_ContactGroups
    : public TPortalListResult<TResult_GetPRT_ContactGroups, IResult_GetPRT_ContactGroups, TPRT_ContactGroup> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_ContactGroups";
  TResult_GetPRT_ContactGroups();
  ~TResult_GetPRT_ContactGroups() override;
};

class TResult_GetPRT_Contacts
    : public TPortalListResult<TResult_GetPRT_Contacts, IResult_GetPRT_Contacts, TPRT_Contact> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_Contacts";
  TResult_GetPRT_Contacts();
  ~TResult_GetPRT_Contacts() override;
};

// Carries the kinds, while TResult_GetPRT_Events carries the events that refer to them through
// fEventKindGUID.
class TResult_GetPRT_EventKinds
    : public TPortalListResult<TResult_GetPRT_EventKinds, IResult_GetPRT_EventKinds, TPRT_EventKind> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_EventKinds";
  TResult_GetPRT_EventKinds();
  ~TResult_GetPRT_EventKinds() override;
};

class TResult_GetPRT_Events : public TPortalListResult<TResult_GetPRT_Events, IResult_GetPRT_Events, TPRT_Event> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_Events";
  TResult_GetPRT_Events();
  ~TResult_GetPRT_Events() override;
};

class TResult_GetPRT_Sessions
    : public TPortalListResult<TResult_GetPRT_Sessions, IResult_GetPRT_Sessions, TPRT_Session> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetPRT_Sessions";
  TResult_GetPRT_Sessions();
  ~TResult_GetPRT_Sessions() override;
};

// The detail pattern differs from the list pattern in its base, TPortalDetailResult, and in the
// extra ListElement constant. The record class is still the third argument.
class TResult_AccountDetails
    : public TPortalDetailResult<TResult_AccountDetails, IResult_AccountDetails, TPRT_Account> {
 public:
  static constexpr std::string_view ClassName = "TResult_AccountDetails";
  TResult_AccountDetails();
  ~TResult_AccountDetails() override;
  // Given as text by each detail class because no single rule yields it from the record class:
  // TPRT_Account goes with "Accounts", TPRT_Currency with "Currencies" and
  // TPRT_DeployedApplication with "Records".
  static constexpr std::string_view ListElement = "Accounts";
};

// Carries TPRT_Contact, as TResult_GetPRT_Contacts does, but has another base and another
// identity. The two interfaces are siblings, so code that expects one does not accept the other
// even though the records are the same class.
class TResult_ContactDetails
    : public TPortalDetailResult<TResult_ContactDetails, IResult_ContactDetails, TPRT_Contact> {
 public:
  static constexpr std::string_view ClassName = "TResult_ContactDetails";
  TResult_ContactDetails();
  ~TResult_ContactDetails() override;
  static constexpr std::string_view ListElement = "Contacts";
};

class TResult_CurrencyDetails
    : public TPortalDetailResult<TResult_CurrencyDetails, IResult_CurrencyDetails, TPRT_Currency> {
 public:
  static constexpr std::string_view ClassName = "TResult_CurrencyDetails";
  TResult_CurrencyDetails();
  ~TResult_CurrencyDetails() override;
  static constexpr std::string_view ListElement = "Currencies";
};

class TResult_OpportunityDetails
    : public TPortalDetailResult<TResult_OpportunityDetails, IResult_OpportunityDetails, TPRT_Opportunity> {
 public:
  static constexpr std::string_view ClassName = "TResult_OpportunityDetails";
  TResult_OpportunityDetails();
  ~TResult_OpportunityDetails() override;
  // The spelling is part of the constant, which is a name to be matched and not text for display.
  // Changing it changes the element name this class supplies.
  static constexpr std::string_view ListElement = "Opportunitys";
};

class TResult_QueryAppInstances
    : public TPortalDetailResult<TResult_QueryAppInstances, IResult_QueryAppInstances, TPRT_DeployedApplication> {
 public:
  static constexpr std::string_view ClassName = "TResult_QueryAppInstances";
  TResult_QueryAppInstances();
  ~TResult_QueryAppInstances() override;
  // Names neither the record class nor the operation, so it cannot be worked out from the rest of
  // the declaration.
  static constexpr std::string_view ListElement = "Records";
};

QUENOR_PORTAL_IDENTITY(IResult_DuplicateContact, IPRT_Result, "{483ACDA4-63DF-4075-87B7-E20E3BB5644F}");
QUENOR_PORTAL_IDENTITY(IResult_ContactReferral, IPRT_Result, "{113B8C32-573F-4A1B-8BF8-ECCB356B495D}");
QUENOR_PORTAL_IDENTITY(IResult_CreateAccountContact, IPRT_Result, "{B7CBB1CC-60D1-4B51-B7F4-4EAF810F8A17}");
// The parent here is IResult_CreateAccountContact, not IPRT_Result, so a caller that knows only
// the plain result can also take this one. The parent's identity therefore has to be declared
// first, and the same holds for the self-service variant that follows.
QUENOR_PORTAL_IDENTITY(IResult_CreateAccountContactAuthenticatedUser, IResult_CreateAccountContact,
                       "{FD9848D8-1815-4D95-8169-5089A4DEDC7F}");
QUENOR_PORTAL_IDENTITY(IResult_CreateAccountContactSSUser, IResult_CreateAccountContact,
                       "{252350C7-F949-4237-9E53-2EACD69C0FAB}");
QUENOR_PORTAL_IDENTITY(IPRT_ClassInfo, IPRT_Result, "{B30D7361-6E91-4A77-87BD-7940437C5AE9}");

// The pattern for results with members of their own: TWireClass extends TPRT_ResultData with the
// fields, and TPortalResult supplies the tie to the interface. Unlike the list results, such a
// class declares Fields(), so a new member here also needs an entry in PrtResults.cpp.
class TResult_GetAttachmentBody : public ws::TWireClass<TResult_GetAttachmentBody, TPRT_ResultData>,
                                  public TPortalResult<TResult_GetAttachmentBody, IResult_GetAttachmentBody> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetAttachmentBody";
  TResult_GetAttachmentBody();
  ~TResult_GetAttachmentBody() override;
  static const ws::TWireFields<TResult_GetAttachmentBody>& Fields();
  // Only the body comes back, without the content type, name or length that TPRT_Attachment has.
  // The string's own size() gives the number of bytes held, and an empty string is the starting
  // state.
  std::string fBody;
};

class TResult_AppOwnerAccountId : public ws::TWireClass<TResult_AppOwnerAccountId, TPRT_ResultData>,
                                  public TPortalResult<TResult_AppOwnerAccountId, IResult_AppOwnerAccountId> {
 public:
  static constexpr std::string_view ClassName = "TResult_AppOwnerAccountId";
  TResult_AppOwnerAccountId();
  ~TResult_AppOwnerAccountId() override;
  static const ws::TWireFields<TResult_AppOwnerAccountId>& Fields();
  std::string fOwnerAccountId;
};

// Serves as an element of fDuplicateContacts in the account-and-contact results. It extends
// TPRT_ResultData like a complete result, so each entry in that list carries its own copy of the
// base result's data.
class TResult_DuplicateContact : public ws::TWireClass<TResult_DuplicateContact, TPRT_ResultData>,
                                 public TPortalResult<TResult_DuplicateContact, IResult_DuplicateContact> {
 public:
  static constexpr std::string_view ClassName = "TResult_DuplicateContact";
  TResult_DuplicateContact();
  ~TResult_DuplicateContact() override;
  static const ws::TWireFields<TResult_DuplicateContact>& Fields();
  std::string fContactGUID;
  std::string fAccountName;
};

class TResult_ContactReferral : public ws::TWireClass<TResult_ContactReferral, TPRT_ResultData>,
                                public TPortalResult<TResult_ContactReferral, IResult_ContactReferral> {
 public:
  static constexpr std::string_view ClassName = "TResult_ContactReferral";
  TResult_ContactReferral();
  ~TResult_ContactReferral() override;
  static const ws::TWireFields<TResult_ContactReferral>& Fields();
  // Referrer and target are created by separate calls, so filling one does not touch the other.
  // Both exist as soon as the result does, with empty texts until they are filled.
  rt::ComPtr<IPRT_ContactDetailsBrief> fReferrer = rt::CreateInterfaced<TPRT_ContactDetailsBrief>();
  rt::ComPtr<IPRT_ContactDetailsBrief> fTarget = rt::CreateInterfaced<TPRT_ContactDetailsBrief>();
  std::string fDescription;
};

// The fields of TResult_CreateAccountContact, shared with its two extensions so that a copy from it
// into them carries these members.
class TResult_CreateAccountContactData : public ws::TWireClass<TResult_CreateAccountContactData, TPRT_ResultData> {
 public:
  static constexpr std::string_view ClassName = "TResult_CreateAccountContactData";
  TResult_CreateAccountContactData();
  ~TResult_CreateAccountContactData() override;
  static const ws::TWireFields<TResult_CreateAccountContactData>& Fields();
  // Two separate outcomes, because one operation adds both an account and a contact. Code that
  // reads the result has to look at each, as one says nothing about the other.
  rt::ComPtr<IResult_AddUpdate> fResult_Account = rt::CreateInterfaced<TResult_AddUpdate>();
  rt::ComPtr<IResult_AddUpdate> fResult_Contact = rt::CreateInterfaced<TResult_AddUpdate>();
  // The list type does not name its element class; the entry in Fields() does, as
  // TResult_DuplicateContact. Objects of another class put in here would not agree with that
  // table.
  TPortalObjectList fDuplicateContacts;
};

// Adds the interface to the shared data and no members, so it uses ws::Serializable and declares
// no Fields(). Its direct base is thus a template instance, and the alias inherited names the data
// class behind it.
class TResult_CreateAccountContact
    : public ws::Serializable<TResult_CreateAccountContact, TResult_CreateAccountContactData>,
      public TPortalResult<TResult_CreateAccountContact, IResult_CreateAccountContact> {
 public:
  using inherited = TResult_CreateAccountContactData;
  static constexpr std::string_view ClassName = "TResult_CreateAccountContact";
  TResult_CreateAccountContact();
  ~TResult_CreateAccountContact() override;
};

// Extends the data class and not TResult_CreateAccountContact, although its interface does extend
// IResult_CreateAccountContact. Deriving from that class would bring in its TPortalResult base
// beside the one named here. As a result the two are related through their interfaces, but a
// pointer to this class does not convert to TResult_CreateAccountContact.
class TResult_CreateAccountContactAuthenticatedUser
    : public ws::TWireClass<TResult_CreateAccountContactAuthenticatedUser, TResult_CreateAccountContactData>,
      public TPortalResult<TResult_CreateAccountContactAuthenticatedUser,
                           IResult_CreateAccountContactAuthenticatedUser> {
 public:
  static constexpr std::string_view ClassName = "TResult_CreateAccountContactAuthenticatedUser";
  TResult_CreateAccountContactAuthenticatedUser();
  ~TResult_CreateAccountContactAuthenticatedUser() override;
  static const ws::TWireFields<TResult_CreateAccountContactAuthenticatedUser>& Fields();
  // A third outcome beside the account and contact results from the base. It is created with the
  // object, so a non-null pointer does not show that a user was added.
  rt::ComPtr<IResult_AddUpdate> fResult_AuthenticatedUser = rt::CreateInterfaced<TResult_AddUpdate>();
};

// Built like the authenticated-user result, and a sibling of it: both extend the same data class
// and the same parent interface, but neither converts to the other. A member needed by both
// belongs in TResult_CreateAccountContactData.
class TResult_CreateAccountContactSSUser
    : public ws::TWireClass<TResult_CreateAccountContactSSUser, TResult_CreateAccountContactData>,
      public TPortalResult<TResult_CreateAccountContactSSUser, IResult_CreateAccountContactSSUser> {
 public:
  static constexpr std::string_view ClassName = "TResult_CreateAccountContactSSUser";
  TResult_CreateAccountContactSSUser();
  ~TResult_CreateAccountContactSSUser() override;
  static const ws::TWireFields<TResult_CreateAccountContactSSUser>& Fields();
  rt::ComPtr<IResult_AddUpdate> fResult_SSUser = rt::CreateInterfaced<TResult_AddUpdate>();
};

// Collects seven lists of different record classes in one result, so a single answer can carry
// contacts, cases and reference data together.
class TPRT_ClassInfo : public ws::TWireClass<TPRT_ClassInfo, TPRT_ResultData>,
                       public TPortalResult<TPRT_ClassInfo, IPRT_ClassInfo> {
 public:
  static constexpr std::string_view ClassName = "TPRT_ClassInfo";
  TPRT_ClassInfo();
  ~TPRT_ClassInfo() override;
  static const ws::TWireFields<TPRT_ClassInfo>& Fields();
  // All seven lists have the same type, so assigning one to another by mistake compiles. Which
  // record class belongs in which list is stated only in the Fields() table, and a list added here
  // needs its entry there.
  TPortalObjectList fContacts;
  TPortalObjectList fCases;
  TPortalObjectList fCountries;
  TPortalObjectList fContactGroups;
  TPortalObjectList fContactGroupMemberships;
  TPortalObjectList fDefaultSalesRegionAccounts;
  TPortalObjectList fDeployedApplications;
};

}  // namespace quenor::portal
