#include "download/download_failure.h"

#include <cerrno>

DownloadFailure httpFailure(const engine::HttpResponse& response) {
  if (response.isSucceed()) return DownloadFailure::None;
  if (response.getWriteError() != 0) return writeFailure(response.getWriteError());
  if (response.isBodyTooLarge()) return DownloadFailure::TooLarge;
  if (response.isInsecureRedirect()) return DownloadFailure::InsecureRedirect;
  if (response.isStalled()) return DownloadFailure::Stalled;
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
