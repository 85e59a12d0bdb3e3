#pragma once
// Where translation files are: the shipped ones among the resources, the downloaded ones in the
// writable folder as Zorvani/trans/<id>/<SSS>.dat. The surah loader and the downloader both ask
// here.
#include <cstddef>
#include <string>

namespace translation_files {

// The longest line and the largest file a translation may have: the longest ayah of any served
// translation takes about 3.3 KB, and every line is laid out whole at each start.
constexpr std::size_t kMaxLineBytes = 16 * 1024;
constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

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
