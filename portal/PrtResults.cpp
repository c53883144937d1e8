/*
 * Builds the wire tables of the results that add members of their own, and defines the
 * constructors and destructors of the classes in PrtResults.h. Each Fields() creates one constant
 * table and returns a reference to it; an entry ties a pointer to member to an element name and,
 * for objects and lists, to a type name. The list and detail results have no table here, because
 * their declarations add no Fields(). The defaulted constructors run the member initialisers
 * written in the header, which is where nested results are created.
 */
#include "portal/PrtResults.h"

namespace quenor::portal {

using ws::TWireFields;
using ws::WireKindList;
using ws::WireObject;
using ws::WireString;

// The local static is built on the first call, and later calls return the same table. The language
// guards that first build against concurrent callers, and building on demand means that code
// running during static initialisation does not meet an unbuilt table.
const TWireFields<TResult_GetAttachmentBody>& TResult_GetAttachmentBody::Fields() {
  using C = TResult_GetAttachmentBody;
  // A pointer to member names the field without needing an object, so one table serves every
  // instance of the class.
  static const TWireFields<C> fields{WireString(&C::fBody, "Body")};
  return fields;
}

const TWireFields<TResult_AppOwnerAccountId>& TResult_AppOwnerAccountId::Fields() {
  using C = TResult_AppOwnerAccountId;
  static const TWireFields<C> fields{WireString(&C::fOwnerAccountId, "OwnerAccountId")};
  return fields;
}

const TWireFields<TResult_DuplicateContact>& TResult_DuplicateContact::Fields() {
  using C = TResult_DuplicateContact;
  static const TWireFields<C> fields{WireString(&C::fContactGUID, "ContactGUID"),
                                     WireString(&C::fAccountName, "AccountName")};
  return fields;
}

const TWireFields<TResult_ContactReferral>& TResult_ContactReferral::Fields() {
  using C = TResult_ContactReferral;
  // Both objects have the same type name, so only the element names, Referrer and Target, tell
  // them apart. Swapping those two texts would still compile and would exchange the two people.
  static const TWireFields<C> fields{
      WireObject(&C::fReferrer, "Referrer", "PRT_ContactDetailsBrief"),
      WireObject(&C::fTarget, "Target", "PRT_ContactDetailsBrief"),
      WireString(&C::fDescription, "Description"),
  };
  return fields;
}

const TWireFields<TResult_CreateAccountContactData>& TResult_CreateAccountContactData::Fields() {
  using C = TResult_CreateAccountContactData;
  // The duplicates member is a TPortalObjectList, whose type does not say what it holds, so the
  // element class is given as a template argument. The two results before it need no such
  // argument, as their pointers are typed.
  static const TWireFields<C> fields{
      WireObject(&C::fResult_Account, "Result_Account", "Result_AddUpdate"),
      WireObject(&C::fResult_Contact, "Result_Contact", "Result_AddUpdate"),
      WireKindList<TResult_DuplicateContact>(&C::fDuplicateContacts, "DuplicateContacts", "Result_DuplicateContact"),
  };
  return fields;
}

// Lists only the member this class adds. The account result, the contact result and the duplicates
// are in the table of TResult_CreateAccountContactData, which the class names as its parent.
const TWireFields<TResult_CreateAccountContactAuthenticatedUser>&
TResult_CreateAccountContactAuthenticatedUser::Fields() {
  using C = TResult_CreateAccountContactAuthenticatedUser;
  static const TWireFields<C> fields{
      WireObject(&C::fResult_AuthenticatedUser, "Result_AuthenticatedUser", "Result_AddUpdate")};
  return fields;
}

const TWireFields<TResult_CreateAccountContactSSUser>& TResult_CreateAccountContactSSUser::Fields() {
  using C = TResult_CreateAccountContactSSUser;
  static const TWireFields<C> fields{WireObject(&C::fResult_SSUser, "Result_SSUser", "Result_AddUpdate")};
  return fields;
}

const TWireFields<TPRT_ClassInfo>& TPRT_ClassInfo::Fields() {
  using C = TPRT_ClassInfo;
  // Class and type name are written separately for each list, as with TPRT_Country and
  // "PRT_Country". The compiler checks the class but not the text, so a copied entry needs both
  // changed.
  static const TWireFields<C> fields{
      WireKindList<TPRT_Contact>(&C::fContacts, "Contacts", "PRT_Contact"),
      WireKindList<TPRT_Case>(&C::fCases, "Cases", "PRT_Case"),
      WireKindList<TPRT_Country>(&C::fCountries, "Countries", "PRT_Country"),
      WireKindList<TPRT_ContactGroup>(&C::fContactGroups, "ContactGroups", "PRT_ContactGroup"),
      WireKindList<TPRT_ContactGroupMembership>(&C::fContactGroupMemberships, "ContactGroupMemberships",
                                                "PRT_ContactGroupMembership"),
      WireKindList<TPRT_DefaultSalesRegionAccount>(&C::fDefaultSalesRegionAccounts, "DefaultSalesRegionAccounts",
                                                   "PRT_DefaultSalesRegionAccount"),
      WireKindList<TPRT_DeployedApplication>(&C::fDeployedApplications, "DeployedApplications",
                                             "PRT_DeployedApplication"),
  };
  return fields;
}

// Defining these here keeps the code that builds and destroys the members out of every file that
// includes the header. Under the Itanium C++ ABI the destructor, as the first virtual function
// that is not inline, also decides that the class's vtable is emitted here. A new result class
// needs its pair too, or its users fail to link.
TResult_GetPRT_Attachments::TResult_GetPRT_Attachments() = default;
TResult_GetPRT_Attachments::~TResult_GetPRT_Attachments() = default;
TResult_GetPRT_Cases::TResult_GetPRT_Cases() = default;
TResult_GetPRT_Cases::~TResult_GetPRT_Cases() = default;
TResult_GetPRT_ContactGroupMemberships::TResult_GetPRT_ContactGroupMemberships() = default;
TResult_GetPRT_ContactGroupMemberships::~TResult_GetPRT_ContactGroupMemberships() = default;
TResult_GetPRT_ContactGroups::TResult_GetPRT_ContactGroups() = default;
TResult_GetPRT_ContactGroups::~TResult_GetPRT_ContactGroups() = default;
TResult_GetPRT_Contacts::TResult_GetPRT_Contacts() = default;
TResult_GetPRT_Contacts::~TResult_GetPRT_Contacts() = default;
TResult_GetPRT_EventKinds::TResult_GetPRT_EventKinds() = default;
TResult_GetPRT_EventKinds::~TResult_GetPRT_EventKinds() = default;
TResult_GetPRT_Events::TResult_GetPRT_Events() = default;
TResult_GetPRT_Events::~TResult_GetPRT_Events() = default;
TResult_GetPRT_Sessions::TResult_GetPRT_Sessions() = default;
TResult_GetPRT_Sessions::~TResult_GetPRT_Sessions() = default;
TResult_AccountDetails::TResult_AccountDetails() = default;
TResult_AccountDetails::~TResult_AccountDetails() = default;
TResult_ContactDetails::TResult_ContactDetails() = default;
TResult_ContactDetails::~TResult_ContactDetails() = default;
TResult_CurrencyDetails::TResult_CurrencyDetails() = default;
TResult_CurrencyDetails::~TResult_CurrencyDetails() = default;
TResult_OpportunityDetails::TResult_OpportunityDetails() = default;
TResult_OpportunityDetails::~TResult_OpportunityDetails() = default;
TResult_QueryAppInstances::TResult_QueryAppInstances() = default;
TResult_QueryAppInstances::~TResult_QueryAppInstances() = default;
TResult_GetAttachmentBody::TResult_GetAttachmentBody() = default;
TResult_GetAttachmentBody::~TResult_GetAttachmentBody() = default;
TResult_AppOwnerAccountId::TResult_AppOwnerAccountId() = default;
TResult_AppOwnerAccountId::~TResult_AppOwnerAccountId() = default;
TResult_DuplicateContact::TResult_DuplicateContact() = default;
TResult_DuplicateContact::~TResult_DuplicateContact() = default;
TResult_ContactReferral::TResult_ContactReferral() = default;
TResult_ContactReferral::~TResult_ContactReferral() = default;
TResult_CreateAccountContactData::TResult_CreateAccountContactData() = default;
TResult_CreateAccountContactData::~TResult_CreateAccountContactData() = default;
TResult_CreateAccountContact::TResult_CreateAccountContact() = default;
TResult_CreateAccountContact::~TResult_CreateAccountContact() = default;
TResult_CreateAccountContactAuthenticatedUser::TResult_CreateAccountContactAuthenticatedUser() = default;
TResult_CreateAccountContactAuthenticatedUser::~TResult_CreateAccountContactAuthenticatedUser() = default;
// The base constructor runs first and creates two TResult_AddUpdate objects, then this class
// creates its own, so one new object brings three.
TResult_CreateAccountContactSSUser::TResult_CreateAccountContactSSUser() = default;
TResult_CreateAccountContactSSUser::~TResult_CreateAccountContactSSUser() = default;
TPRT_ClassInfo::TPRT_ClassInfo() = default;
TPRT_ClassInfo::~TPRT_ClassInfo() = default;

}  // namespace quenor::portal
