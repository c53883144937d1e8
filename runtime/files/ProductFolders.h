#pragma once
// The product's folders, registry keys and temporary files, derived from the product layout
// (ProductLayout.h) and the preference location. Folder results end with "\" unless said otherwise;
// values computed once are kept for the run.
#include <string>
#include <string_view>

namespace rt {

// With the client wrapper: the application folder + "Extensions\"; else GetApplicationDataPath + "\Extensions\".
std::string GetExtensionsPath();
std::string GetResourcesPath();
std::string GetButtonsPath();
std::string GetDocumentImagesPath();
std::string GetApplicationHelpPath();
// The system folder, or its localized resources folder when the host asks for the system language.
std::string GetLocalizedRootPath();
std::string GetHelpPath();
// A name without a folder in the localized help folder, else in the application's "Help" folder.
std::string FindHelpFile(std::string_view name);
// The system default locale mapped through "LanguageMappings.dat" of the resources folder.
int GetHelpLanguageLCID();
int GetSystemPrimaryLanguage();

// Special folders without a trailing "\".
std::string GetCommonAppDataPath();
std::string GetCommonDocumentsPath();
std::string GetWindowsPath();
// The common application data folder + the preference location, created when missing (no trailing "\").
std::string GetApplicationDataPath();
// <common application data><preference location>\PortalTableCache\, named without making the folders on its way:
// a start makes them only where they may be made. The installer keeps the portal's tables there.
std::string GetPortalTableCachePath();

// "\" + the registry's or the product's "Application" of section "Preference Location", else
// "\Quenor2004".
std::string GetApplicationPreferenceLocation();
// Values "Name" and "Build" of section "Preference Location" in the system folder's "PrefFolder.ini".
std::string GetPreferenceName();
std::string GetPreferenceBuild();
// "\Quenor\<name>", "\Quenor\Quenor2004" without a name.
std::string GetProductKeyPath();
std::string GetProductRegistryKey();
std::string GetProductPreferencesKey();
std::string GetApplicationRegistryKey();
std::string GetApplicationPreferencesKey();

// The system temporary folder; the system error goes to an error box titled "GetTemporaryPath".
std::string GetTemporaryPath();
std::string GetLongTempPath();
// A new empty file "Pro<hex>.tmp" in folder; on failure an error box titled "GetTemporaryFileName" and
// an empty name.
std::string GetTemporaryFileName(std::string_view folder);
std::string NewTemporaryFileName();

// Forgets the kept preference location and language mappings (tests pose other products).
void ResetProductFoldersForTesting();

}  // namespace rt
