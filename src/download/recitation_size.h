#pragma once
// How much a recitation fetch would bring, before it starts: HEAD requests for its files, a few
// at a time, summed as the answers come. A file whose answer gives no length counts as the
// average of those that did. An answer that shows the fetch itself would fail (no server, a file
// not there, a file over the size cap) ends the query with that cause.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "download/download_failure.h"

class RecitationSizeQuery {
 public:
  static constexpr int kRequestsAtOnce = 8;

  struct Tally {
    int total = 0;
    int answered = 0;
    int measured = 0;  // answers that gave a length
    std::uint64_t measuredBytes = 0;
    DownloadFailure failure = DownloadFailure::None;
    std::string failedFile;

    // The whole fetch: the lengths given, and their average for every other file; 0 while no
    // answer has given a length.
    std::uint64_t estimatedBytes() const;
    bool done() const { return answered == total || failure != DownloadFailure::None; }
  };
  using Listener = std::function<void(const Tally&)>;

  // Sends the first requests at once, for `files` under `baseUrl` (which ends with '/');
  // `listener` hears the tally after every answer until it is done(). It may destroy the query.
  RecitationSizeQuery(const std::string& baseUrl, const std::vector<std::string>& files, Listener listener);
  // Answers still to come are dropped.
  ~RecitationSizeQuery();
  RecitationSizeQuery(const RecitationSizeQuery&) = delete;
  RecitationSizeQuery& operator=(const RecitationSizeQuery&) = delete;

  const Tally& tally() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// The bytes this process may still write in `folder`'s file system; none when it cannot be told.
std::optional<std::uint64_t> freeBytesIn(const std::string& folder);

// What to do with the answers so far, given the free space (none when it cannot be told): wait
// for more; ask the reader (with the size when estimatedBytes() is not 0); refuse because the
// files would not fit, as soon as those measured alone would not; or tell the tally's failure.
enum class SizeVerdict { Wait, Ask, TooBig, Failed };
SizeVerdict judgeSize(const RecitationSizeQuery::Tally& tally, std::optional<std::uint64_t> freeBytes);
