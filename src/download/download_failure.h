#pragma once
// Why a download did not arrive whole, so that the user is told the real cause. Shared by every
// kind of download: the HTTP result and the write of the file are classified the same way.
#include "engine/platform/http.h"

enum class DownloadFailure {
  None,
  NoConnection,      // no answer, a broken transfer, or a server error
  Stalled,           // the server sent nothing for the client's low-speed time (10 s)
  NotOnServer,       // the server answered that it does not have the file (404 or 410)
  TooLarge,          // the body passed the size cap
  InsecureRedirect,  // an https address redirected to http, which is refused
  NoSpace,           // the storage is full, or the file would be larger than this process may write
  CannotSave,        // any other failed write: a read-only or missing folder, something in the way
  WrongContent,      // the server sent a body that is not the file asked for
};

// None for a successful response.
DownloadFailure httpFailure(const engine::HttpResponse& response);
// The cause of a failed write from its errno (see FileUtils::writeFileAtomically).
DownloadFailure writeFailure(int error);
