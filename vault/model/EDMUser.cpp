/*
 * Copies the user's own fields into another user, giving the target equal features without sharing
 * the list object.
 */
#include "vault/model/EDMUser.h"

namespace quenor::vault {

void EDM_UserFields::CopyLevelTo(EDM_UserFields& to) const {
  to.fGUID = fGUID;
  to.fUserName = fUserName;
  to.fEmail = fEmail;
  to.fFirstName = fFirstName;
  to.fLastName = fLastName;
  to.fFullName = fFullName;
  to.fOrganizationGUID = fOrganizationGUID;
  to.fOrganizationName = fOrganizationName;
  // Emptying first keeps the target's old features from mixing with the copied ones.
  to.fAllowedFeatures->Clear();
  int count = 0;
  fAllowedFeatures->GetCount(count);
  for (int i = 0; i < count; ++i) {
    std::string feature;
    fAllowedFeatures->GetItem(i, feature);
    to.fAllowedFeatures->Add(feature);
  }
}

}  // namespace quenor::vault
