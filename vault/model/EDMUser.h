/*
 * Holds a vault user's data in a plain field struct and exposes it through an interface.
 * EDM_UserFace supplies the accessors and reaches the strings and the feature list through d(),
 * while TEDM_User joins storage and accessors. Feature checks read the same list that callers can
 * fetch.
 */
#pragma once
// A user of the vault with the features the user may use.
#include <string>

#include "vault/model/EDMObject.h"

namespace quenor::vault {

struct EDM_UserFields {
  virtual ~EDM_UserFields() = default;
  void CopyLevelTo(EDM_UserFields& to) const;
  std::string fGUID;
  std::string fUserName;
  std::string fEmail;
  std::string fFirstName;
  std::string fLastName;
  std::string fFullName;
  std::string fOrganizationGUID;
  std::string fOrganizationName;
  // Each new user starts with its own list object. CopyLevelTo relies on this, as it clears and
  // fills the target's list without a null test.
  rt::ComPtr<rt::IWideStrings> fAllowedFeatures = rt::CreateInterfaced<rt::TWideStringsAdapter>();
};

template <class D>
class EDM_UserFace : public TEDM_Face<D, IEDM_User> {
 public:
  void SetGUID(std::string_view Value) override { this->d().fGUID = Value; }
  void SetUserName(std::string_view Value) override { this->d().fUserName = Value; }
  void SetEmail(std::string_view Value) override { this->d().fEmail = Value; }
  void SetFirstName(std::string_view Value) override { this->d().fFirstName = Value; }
  void SetLastName(std::string_view Value) override { this->d().fLastName = Value; }
  void SetFullName(std::string_view Value) override { this->d().fFullName = Value; }
  void SetOrganizationGUID(std::string_view Value) override { this->d().fOrganizationGUID = Value; }
  void SetOrganizationName(std::string_view Value) override { this->d().fOrganizationName = Value; }
  std::string GetGUID() override { return this->d().fGUID; }
  std::string GetUserName() override { return this->d().fUserName; }
  std::string GetEmail() override { return this->d().fEmail; }
  std::string GetFirstName() override { return this->d().fFirstName; }
  std::string GetLastName() override { return this->d().fLastName; }
  std::string GetFullName() override { return this->d().fFullName; }
  std::string GetOrganizationGUID() override { return this->d().fOrganizationGUID; }
  std::string GetOrganizationName() override { return this->d().fOrganizationName; }
  // Hands out the list itself, not a copy, so a change made through it shows up in later
  // IsFeatureAllowed calls.
  rt::ComPtr<rt::IWideStrings> GetAllowedFeatures() override { return this->d().fAllowedFeatures; }
  bool IsFeatureAllowed(std::string_view Name) override {
    // The answer starts as no: a null list, a failed Contains call or a missing name gives false.
    bool contains = false;
    return this->d().fAllowedFeatures && rt::Succeeded(this->d().fAllowedFeatures->Contains(Name, contains)) &&
           contains;
  }
};

// The body is empty because storage comes from the fields base and the accessors from the face.
class TEDM_User : public EDM_UserFields,
                  public TEDM_Object<TEDM_User, IEDM_User, TCopyShape::Record, TFieldLevels<EDM_UserFields>,
                                     EDM_UserFace<TEDM_User>> {};

}  // namespace quenor::vault
