#pragma once
// The local cache of released revision archives, one ZIP file per revision and vault below the
// application data folder, and the unpacking of an archive into a folder.
#include <string>
#include <string_view>

namespace quenor::vault {

// <application data>\QuenorVaultCache\<MD5 of the vault GUID>\<revision GUID>.zip
std::string GetRevisionCachePath(std::string_view VaultGUID, std::string_view RevisionGUID);
// Makes the cache folders of an archive path, the cache itself private to its owner.
void CreateRevisionCacheFolder(std::string_view CachePath);
// Unpacks the archive (entries that would land outside the folder are refused) and makes every file
// read-only. An empty or unreadable archive is deleted so that the next download fetches it again.
// False without the archive (ErrorText unchanged), and with "Invalid zip file." or
// "Failed to unzip archive".
bool ExtractRevisionArchive(std::string_view ArchivePath, std::string_view DestinationFolder, std::string& ErrorText);

}  // namespace quenor::vault
