#include "download/download_failure.h"

#include <cerrno>

DownloadFailure httpFailure(const engine::HttpResponse& response) {
  if (response.isSucceed()) return DownloadFailure::None;
  // A body past the size cap is not the file asked for, whatever the server says it is.
  if (response.isBodyTooLarge()) return DownloadFailure::WrongContent;
  const long code = response.getResponseCode();
  if (code == 404 || code == 410) return DownloadFailure::NotOnServer;
  return DownloadFailure::NoConnection;
}

DownloadFailure writeFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DownloadFailure::NoSpace;
    default: return DownloadFailure::CannotSave;
  }
}
