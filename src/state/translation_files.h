#pragma once
// Where translation files are: the shipped ones among the resources, the downloaded ones in the
// writable folder as Zorvani/trans/<id>/<SSS>.dat. The surah loader and the downloader both ask
// here.
#include <string>

namespace translation_files {

// 27 and 40 ship with the app and are never downloaded.
bool isShipped(int id);
// The resource name of a shipped translation's file of a surah: "translations/<id>/<SSS>.dat".
std::string shippedFile(int id, int surah);
// Full path of a downloaded translation's folder, without a trailing "/".
std::string downloadedFolder(int id);
// Full path of a downloaded translation's file of a surah.
std::string downloadedFile(int id, int surah);
// Creates "Zorvani", "Zorvani/trans" and the id's folder under the writable path when missing.
void ensureDownloadedFolder(int id);

}  // namespace translation_files
