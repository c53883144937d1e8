/*
 * Copies a registry product and one of its versions into a new record that the caller owns:
 * identity and category come from the product, the texts, publisher and release date from the
 * version.
 */
#include "engine/locators/AppRegistryExtension.h"

namespace quenor::engine {

std::unique_ptr<TProductExtension> NewExtensionFromProduct(const ws::TASR_Product& Product,
                                                           const ws::TASR_ProductVersion& Version) {
  using ws::WireText;
  auto extension = std::make_unique<TProductExtension>();
  extension->HRID = WireText(Product.HRID);
  extension->Guid = WireText(Product.Guid);
  extension->CategoryGuid = WireText(Product.CategoryGuid);
  extension->CreatedBy = WireText(Version.PublisherName);
  extension->ReadMe = WireText(Version.ReadMe);
  extension->Help = WireText(Version.Help);
  extension->Requirements = WireText(Version.Requirements);
  extension->Title = WireText(Version.Title);
  extension->ShortDescription = WireText(Version.ShortDescription);
  extension->LongDescription = WireText(Version.LongDescription);
  extension->Version = WireText(Version.Version);
  extension->ReleaseNotes = WireText(Version.ReleaseNotes);
  extension->URL = WireText(Version.URL);
  // The version's own GUID, kept apart from the product's in Guid.
  extension->VersionGuid = WireText(Version.Guid);
  // Copied as it is, without the conversion the texts go through.
  extension->ReleasedDate = Version.ReleaseDate;
  const auto& platforms = Version.PlatformVersion.records;
  // Each record gives a platform name and its value; with no records, PlatformVersions stays as
  // constructed.
  for (int i = 0; i < platforms.Count(); ++i)
    extension->PlatformVersions.SetVersion(WireText(platforms.Items(i).Name), WireText(platforms.Items(i).Value));
  return extension;
}

}  // namespace quenor::engine
