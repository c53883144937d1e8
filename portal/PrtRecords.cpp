/*
 * Gives the portal's record classes their field tables, the lists that drive how a record is
 * written to a request, read from a reply and copied. An entry ties a pointer to a member to an
 * XML element name, and the helper that makes the entry (string, boolean, integer, double, date or
 * nested object) fixes how the value is converted. Code that walks a record gets the table from
 * Fields() and follows it in order, so no record needs reading or writing code of its own here.
 * The constructors and destructors are defined after the tables.
 */
#include "portal/PrtRecords.h"

namespace quenor::portal {

using ws::TWireFields;
using ws::WireBoolean;
using ws::WireDateTime;
using ws::WireDouble;
using ws::WireInteger;
using ws::WireString;

// The order of the entries is part of the wire format, here and in the tables below: they are
// walked top to bottom after the parent's fields, so sorting or regrouping them changes the
// message. The element string is independent of the member's name, so renaming fSite leaves the
// wire as it is, while changing "Site" does not. A member with no entry is skipped when the table
// is walked, so a new field needs both the member and a line here.
const TWireFields<TPRT_Account>& TPRT_Account::Fields() {
  using C = TPRT_Account;
  // Built on the first call and then shared by all objects of the class, which works because the
  // entries hold member pointers rather than addresses inside one object. The language runs this
  // initialisation once even if threads race to it, and building on demand avoids relying on the
  // order in which other sources set up their statics.
  static const TWireFields<C> fields{
      WireString(&C::fAccountGUID, "AccountGUID"),
      WireString(&C::fAccountNumber, "AccountNumber"),
      WireString(&C::fAccountName, "AccountName"),
      WireString(&C::fCustomerNumber, "CustomerNumber"),
      WireString(&C::fParentGUID, "ParentGUID"),
      WireString(&C::fSite, "Site"),
      WireString(&C::fCurrency, "Currency"),
      WireString(&C::fAccount_Record_Type_formula, "Account_Record_Type_formula"),
      WireString(&C::fPhone, "Phone"),
      WireString(&C::fFax, "Fax"),
      WireString(&C::fWebsite, "Website"),
      WireString(&C::fBillingCity, "BillingCity"),
      WireString(&C::fBillingCountry, "BillingCountry"),
      WireString(&C::fBillingCounty, "BillingCounty"),
      WireString(&C::fBillingPostalCode, "BillingPostalCode"),
      WireString(&C::fBillingState, "BillingState"),
      WireString(&C::fBillingStreet, "BillingStreet"),
      WireString(&C::fShippingCity, "ShippingCity"),
      WireString(&C::fShippingCountry, "ShippingCountry"),
      WireString(&C::fShippingCounty, "ShippingCounty"),
      WireString(&C::fShippingPostalCode, "ShippingPostalCode"),
      WireString(&C::fShippingState, "ShippingState"),
      WireString(&C::fShippingStreet, "ShippingStreet"),
      WireBoolean(&C::fIsActive, "IsActive"),
      WireBoolean(&C::fIsDeleted, "IsDeleted"),
      WireBoolean(&C::fIsEducational, "IsEducational"),
      WireBoolean(&C::fShipInstallationDisks, "ShipInstallationDisks"),
  };
  // The reference stays valid until the program's statics are destroyed, so callers can keep it
  // without copying the table.
  return fields;
}

// The mailing address runs street, city, state, postal code, county, country, unlike the billing
// and shipping blocks of TPRT_Account, which start with the city and end with the street; a block
// copied from one table to the other would be in the wrong order. The booleans sit among the
// strings for the same reason, with Active sixth. EmailOptOut is a boolean, but OptInMaterial and
// OptInProducts are strings, so they cannot be handled as flags.
const TWireFields<TPRT_Contact>& TPRT_Contact::Fields() {
  using C = TPRT_Contact;
  static const TWireFields<C> fields{
      WireString(&C::fContactName, "ContactName"),
      WireString(&C::fAccountGUID, "AccountGUID"),
      WireString(&C::fCurrencyGUID, "CurrencyGUID"),
      WireString(&C::fLanguageGUID, "LanguageGUID"),
      WireString(&C::fUserGUID, "UserGUID"),
      WireBoolean(&C::fActive, "Active"),
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fSalutation, "Salutation"),
      WireString(&C::fTitle, "Title"),
      WireString(&C::fEmail, "Email"),
      WireString(&C::fEmailSalutationCH, "EmailSalutationCH"),
      WireString(&C::fEmailSalutationEN, "EmailSalutationEN"),
      WireString(&C::fEmailSalutationFR, "EmailSalutationFR"),
      WireString(&C::fEmailSalutationGE, "EmailSalutationGE"),
      WireString(&C::fEmailSalutationJP, "EmailSalutationJP"),
      WireString(&C::fEmailSalutation, "EmailSalutation"),
      WireString(&C::fPhone, "Phone"),
      WireString(&C::fMobilePhone, "MobilePhone"),
      WireString(&C::fFax, "Fax"),
      WireBoolean(&C::fHardwareTester, "HardwareTester"),
      WireString(&C::fMailingStreet, "MailingStreet"),
      WireString(&C::fMailingCity, "MailingCity"),
      WireString(&C::fMailingState, "MailingState"),
      WireString(&C::fMailingPostalCode, "MailingPostalCode"),
      WireString(&C::fMailingCounty, "MailingCounty"),
      WireString(&C::fMailingCountry, "MailingCountry"),
      WireBoolean(&C::fShipInstallationDisks, "ShipInstallationDisks"),
      WireString(&C::fProductInterests, "ProductInterests"),
      WireBoolean(&C::fEmailOptOut, "EmailOptOut"),
      WireString(&C::fOptInMaterial, "OptInMaterial"),
      WireString(&C::fOptInProducts, "OptInProducts"),
      WireString(&C::fLeadSource, "LeadSource"),
      WireBoolean(&C::fProfileEnabled, "ProfileEnabled"),
      WireString(&C::fEncryptedId, "EncryptedId"),
  };
  return fields;
}

// Uses the same three element names as TPRT_Contact but is a class with its own table, so a change
// to the contact's entries does not reach it. RegisterPortalSerializableClasses has no row for
// this class, so that call does not make it creatable by XML type name.
const TWireFields<TPRT_ContactDetailsBrief>& TPRT_ContactDetailsBrief::Fields() {
  using C = TPRT_ContactDetailsBrief;
  static const TWireFields<C> fields{
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fEmail, "Email"),
  };
  return fields;
}

// The group refers to its account and its owner by GUID string only; no nested record travels with
// it.
const TWireFields<TPRT_ContactGroup>& TPRT_ContactGroup::Fields() {
  using C = TPRT_ContactGroup;
  static const TWireFields<C> fields{
      WireString(&C::fGroupName, "GroupName"),
      WireString(&C::fGroupGUID, "GroupGUID"),
      WireString(&C::fAccountGUID, "AccountGUID"),
      WireString(&C::fOwnerContactGUID, "OwnerContactGUID"),
      WireBoolean(&C::fActive, "Active"),
  };
  return fields;
}

// Links a contact to a group by their two GUIDs. Active belongs to the link and is separate from
// the Active element of the group and that of the contact.
const TWireFields<TPRT_ContactGroupMembership>& TPRT_ContactGroupMembership::Fields() {
  using C = TPRT_ContactGroupMembership;
  static const TWireFields<C> fields{
      WireString(&C::fAutoName, "AutoName"),
      WireString(&C::fContactGUID, "ContactGUID"),
      WireString(&C::fGroupGUID, "GroupGUID"),
      WireBoolean(&C::fActive, "Active"),
  };
  return fields;
}

// The contact appears twice: as ContactGUID and, right after it, as a whole nested record. They
// are separate entries, and nothing in the table keeps them in step, so code that changes one must
// deal with the other. "PRT_Contact" is the XML type of the nested object and has to match the
// name under which TPRT_Contact is registered. Note the capital M in EMailEncodingKey beside plain
// Email: XML names are case-sensitive.
const TWireFields<TPRT_User>& TPRT_User::Fields() {
  using C = TPRT_User;
  static const TWireFields<C> fields{
      WireString(&C::fEmail, "Email"),
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fUsername, "Username"),
      WireString(&C::fTitle, "Title"),
      WireString(&C::fAlias, "Alias"),
      WireString(&C::fEMailEncodingKey, "EMailEncodingKey"),
      WireString(&C::fUserRoleId, "UserRoleId"),
      WireString(&C::fProfileId, "ProfileId"),
      WireString(&C::fContactGUID, "ContactGUID"),
      ws::WireObject(&C::fContact, "Contact", "PRT_Contact"),
      WireString(&C::fUserRightsString, "UserRightsString"),
      WireString(&C::fTimeZoneSidKey, "TimeZoneSidKey"),
      WireString(&C::fLanguageLocaleKey, "LanguageLocaleKey"),
      WireString(&C::fLocaleSidKey, "LocaleSidKey"),
      WireDateTime(&C::fLastLoginDate, "LastLoginDate"),
      WireBoolean(&C::fIsActive, "IsActive"),
      WireBoolean(&C::fIsPortalSelfRegistered, "IsPortalSelfRegistered"),
      WireBoolean(&C::fUserPermissionsCallCenterAutoLogin, "UserPermissionsCallCenterAutoLogin"),
      WireBoolean(&C::fUserPermissionsMarketingUser, "UserPermissionsMarketingUser"),
      WireBoolean(&C::fUserPermissionsOfflineUser, "UserPermissionsOfflineUser"),
  };
  return fields;
}

// Shares many element names with TPRT_User but not their order: here LastName follows
// LanguageLocaleKey, and the nested Contact comes near the end instead of next to ContactGUID. The
// two tables therefore cannot be swapped or merged. SelfServiceUserName and Username are two
// distinct fields.
const TWireFields<TPRT_SelfServiceUser>& TPRT_SelfServiceUser::Fields() {
  using C = TPRT_SelfServiceUser;
  static const TWireFields<C> fields{
      WireString(&C::fSelfServiceUserName, "SelfServiceUserName"),
      WireString(&C::fContactGUID, "ContactGUID"),
      WireString(&C::fEmail, "Email"),
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLanguageLocaleKey, "LanguageLocaleKey"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fLocaleSidKey, "LocaleSidKey"),
      WireString(&C::fTimeZoneSidKey, "TimeZoneSidKey"),
      WireString(&C::fUsername, "Username"),
      WireDateTime(&C::fLastLoginDate, "LastLoginDate"),
      WireBoolean(&C::fSuperUser, "SuperUser"),
      WireBoolean(&C::fIsActive, "IsActive"),
      ws::WireObject(&C::fContact, "Contact", "PRT_Contact"),
      WireString(&C::fUserRightsString, "UserRightsString"),
  };
  return fields;
}

// Apart from CreatedDate, which is converted as a date, the values are plain strings, the
// addresses included, so the table does not check their format. The underscores in the Address_
// names are part of the element names.
const TWireFields<TPRT_Session>& TPRT_Session::Fields() {
  using C = TPRT_Session;
  static const TWireFields<C> fields{
      WireString(&C::fSessionName, "SessionName"),
      WireString(&C::fSessionID, "SessionID"),
      WireString(&C::fStationGUID, "StationGUID"),
      WireString(&C::fOperatorGUID, "OperatorGUID"),
      WireString(&C::fOperatorName, "OperatorName"),
      WireString(&C::fAddress_HDD, "Address_HDD"),
      WireString(&C::fAddress_MAC, "Address_MAC"),
      WireString(&C::fAddress_IP, "Address_IP"),
      WireString(&C::fComputerName, "ComputerName"),
      WireString(&C::fComputerUserName, "ComputerUserName"),
      WireString(&C::fComputerDomainName, "ComputerDomainName"),
      WireString(&C::fSoftwareVersion, "SoftwareVersion"),
      WireDateTime(&C::fCreatedDate, "CreatedDate"),
  };
  return fields;
}

// Carries the event kind both as a GUID and as a name, and the session both as a handle and as a
// GUID. Each is an independent string; filling one does not fill its partner.
const TWireFields<TPRT_Event>& TPRT_Event::Fields() {
  using C = TPRT_Event;
  static const TWireFields<C> fields{
      WireString(&C::fInstanceName, "InstanceName"),
      WireString(&C::fContactGUID, "ContactGUID"),
      WireString(&C::fEventKindGUID, "EventKindGUID"),
      WireString(&C::fEventKindName, "EventKindName"),
      WireString(&C::fSessionHandle, "SessionHandle"),
      WireString(&C::fSessionGUID, "SessionGUID"),
  };
  return fields;
}

// EventKindName is also an element of TPRT_Event, so a rename on the wire concerns both tables.
const TWireFields<TPRT_EventKind>& TPRT_EventKind::Fields() {
  using C = TPRT_EventKind;
  static const TWireFields<C> fields{
      WireString(&C::fEventKindName, "EventKindName"),
      WireString(&C::fDescription, "Description"),
  };
  return fields;
}

// The two booleans are the eleventh and the last entries, between and after strings; moving them
// together would alter the element order. Version is a string, so comparing two of them compares
// text, where "10" sorts before "9".
const TWireFields<TPRT_Case>& TPRT_Case::Fields() {
  using C = TPRT_Case;
  static const TWireFields<C> fields{
      WireString(&C::fAccountGUID, "AccountGUID"),
      WireString(&C::fCaseNumber, "CaseNumber"),
      WireString(&C::fOrigin, "Origin"),
      WireString(&C::fReason, "Reason"),
      WireString(&C::fRecordTypeGUID, "RecordTypeGUID"),
      WireString(&C::fContactGUID, "ContactGUID"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fPriority, "Priority"),
      WireString(&C::fSubject, "Subject"),
      WireString(&C::fCaseType, "CaseType"),
      WireBoolean(&C::fIsVisibleInSelfService, "IsVisibleInSelfService"),
      WireString(&C::fProduct, "Product"),
      WireString(&C::fVersion, "Version"),
      WireBoolean(&C::fPreSales, "PreSales"),
  };
  return fields;
}

// Amount, ExpectedRevenue and Probability are integer fields, so they hold whole numbers only: an
// amount of 1250.75 has no exact form here. Their currency is given separately by CurrencyIsoCode,
// the last entry. Fiscal is a string, while FiscalQuarter and FiscalYear are integers, and the
// table does not derive one from the others. IsClosed and IsWon are likewise independent flags, so
// the table itself does not rule out a record that is won but not closed.
const TWireFields<TPRT_Opportunity>& TPRT_Opportunity::Fields() {
  using C = TPRT_Opportunity;
  static const TWireFields<C> fields{
      WireString(&C::fOpportunityName, "OpportunityName"),
      WireString(&C::fAccountGUID, "AccountGUID"),
      WireString(&C::fCampaignGUID, "CampaignGUID"),
      WireString(&C::fInitiativeGUID, "InitiativeGUID"),
      WireString(&C::fRecordTypeId, "RecordTypeId"),
      WireInteger(&C::fAmount, "Amount"),
      WireInteger(&C::fExpectedRevenue, "ExpectedRevenue"),
      WireInteger(&C::fProbability, "Probability"),
      WireDateTime(&C::fCloseDate, "CloseDate"),
      WireString(&C::fDealLostReason, "DealLostReason"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fFiscal, "Fiscal"),
      WireInteger(&C::fFiscalQuarter, "FiscalQuarter"),
      WireInteger(&C::fFiscalYear, "FiscalYear"),
      WireString(&C::fForecastCategory, "ForecastCategory"),
      WireString(&C::fLeadSource, "LeadSource"),
      WireString(&C::fNextStep, "NextStep"),
      WireString(&C::fReportingCenterName, "ReportingCenterName"),
      WireString(&C::fStageName, "StageName"),
      WireBoolean(&C::fHasOpportunityLineItem, "HasOpportunityLineItem"),
      WireBoolean(&C::fIsClosed, "IsClosed"),
      WireBoolean(&C::fIsDeleted, "IsDeleted"),
      WireBoolean(&C::fIsWon, "IsWon"),
      WireString(&C::fCurrencyIsoCode, "CurrencyIsoCode"),
  };
  return fields;
}

// Body travels as a string and BodyLength as a separate integer. The table neither computes the
// length nor compares it with the body, so code that replaces Body has to set BodyLength itself.
const TWireFields<TPRT_Attachment>& TPRT_Attachment::Fields() {
  using C = TPRT_Attachment;
  static const TWireFields<C> fields{
      WireString(&C::fBody, "Body"),
      WireInteger(&C::fBodyLength, "BodyLength"),
      WireString(&C::fContentType, "ContentType"),
      WireString(&C::fAttachmentName, "AttachmentName"),
      WireString(&C::fParentGUID, "ParentGUID"),
  };
  return fields;
}

// SalesRegion is a plain string, and the same element name occurs in
// TPRT_DefaultSalesRegionAccount.
const TWireFields<TPRT_Country>& TPRT_Country::Fields() {
  using C = TPRT_Country;
  static const TWireFields<C> fields{
      WireString(&C::fCountryName, "CountryName"),
      WireString(&C::fLanguage, "Language"),
      WireString(&C::fNativeName, "NativeName"),
      WireString(&C::fCountryCode, "CountryCode"),
      WireString(&C::fSalesRegion, "SalesRegion"),
  };
  return fields;
}

// ExchangeRate is the only field in these tables converted as a double, so it can hold a fraction
// but is subject to binary rounding; compare rates with a tolerance rather than for equality.
const TWireFields<TPRT_Currency>& TPRT_Currency::Fields() {
  using C = TPRT_Currency;
  static const TWireFields<C> fields{
      WireString(&C::fIsoCode, "IsoCode"),
      WireDouble(&C::fExchangeRate, "ExchangeRate"),
      WireInteger(&C::fDecimalPlaces, "DecimalPlaces"),
  };
  return fields;
}

// Pairs a sales region with an account GUID. The table holds one pair per object, so several
// regions take several objects.
const TWireFields<TPRT_DefaultSalesRegionAccount>& TPRT_DefaultSalesRegionAccount::Fields() {
  using C = TPRT_DefaultSalesRegionAccount;
  static const TWireFields<C> fields{
      WireString(&C::fAccountGUID, "AccountGUID"),
      WireString(&C::fSalesRegion, "SalesRegion"),
  };
  return fields;
}

// The element is WebSite with a capital S, whereas TPRT_Account uses Website. As XML names are
// case-sensitive, the two spellings must not be unified.
const TWireFields<TPRT_DeployedApplication>& TPRT_DeployedApplication::Fields() {
  using C = TPRT_DeployedApplication;
  static const TWireFields<C> fields{
      WireString(&C::fAppGUID, "AppGUID"),
      WireBoolean(&C::fActive, "Active"),
      WireString(&C::fApplicationName, "ApplicationName"),
      WireString(&C::fWebSite, "WebSite"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fParameters, "Parameters"),
      WireString(&C::fOwnerOrganisationGUID, "OwnerOrganisationGUID"),
      WireString(&C::fOwnerAccountID, "OwnerAccountID"),
  };
  return fields;
}
// Defaulting these here, not in the class, makes each constructor user-provided. Writing
// TPRT_Account() therefore does not zero the object first: a plain boolean or number starts with a
// known value only if its declaration gives one, while strings start empty. Keep this in mind when
// adding a scalar field to any record below.
TPRT_Account::TPRT_Account() = default;
TPRT_Account::~TPRT_Account() = default;
TPRT_Contact::TPRT_Contact() = default;
TPRT_Contact::~TPRT_Contact() = default;
TPRT_ContactDetailsBrief::TPRT_ContactDetailsBrief() = default;
TPRT_ContactDetailsBrief::~TPRT_ContactDetailsBrief() = default;
TPRT_ContactGroup::TPRT_ContactGroup() = default;
TPRT_ContactGroup::~TPRT_ContactGroup() = default;
TPRT_ContactGroupMembership::TPRT_ContactGroupMembership() = default;
TPRT_ContactGroupMembership::~TPRT_ContactGroupMembership() = default;
TPRT_User::TPRT_User() = default;
// The body is empty because members clean up after themselves; fContact is released or not
// according to its own type's destructor.
TPRT_User::~TPRT_User() = default;
TPRT_SelfServiceUser::TPRT_SelfServiceUser() = default;
TPRT_SelfServiceUser::~TPRT_SelfServiceUser() = default;
TPRT_Session::TPRT_Session() = default;
TPRT_Session::~TPRT_Session() = default;
TPRT_Event::TPRT_Event() = default;
TPRT_Event::~TPRT_Event() = default;
TPRT_EventKind::TPRT_EventKind() = default;
TPRT_EventKind::~TPRT_EventKind() = default;
TPRT_Case::TPRT_Case() = default;
TPRT_Case::~TPRT_Case() = default;
// This record has the most scalar fields, integers as well as booleans, so it depends most on
// initial values given in the class declaration.
TPRT_Opportunity::TPRT_Opportunity() = default;
TPRT_Opportunity::~TPRT_Opportunity() = default;
TPRT_Attachment::TPRT_Attachment() = default;
TPRT_Attachment::~TPRT_Attachment() = default;
TPRT_Country::TPRT_Country() = default;
TPRT_Country::~TPRT_Country() = default;
TPRT_Currency::TPRT_Currency() = default;
TPRT_Currency::~TPRT_Currency() = default;
TPRT_DefaultSalesRegionAccount::TPRT_DefaultSalesRegionAccount() = default;
TPRT_DefaultSalesRegionAccount::~TPRT_DefaultSalesRegionAccount() = default;
TPRT_DeployedApplication::TPRT_DeployedApplication() = default;
TPRT_DeployedApplication::~TPRT_DeployedApplication() = default;

}  // namespace quenor::portal
