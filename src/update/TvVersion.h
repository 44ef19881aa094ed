#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class TStringList;

// The published versions of the product family, fetched once from the update address:
// "/versioninfo.txt" holds entries such as TarvexV2=v2.1.0.5, separated by commas, blanks or
// line breaks. Constructing one blocks the calling thread for the request, so windows never
// construct it on the UI thread (UpdateCheck runs it on a worker thread).
//
// Every failure is silent and counts as "current": no address, no answer, an answer that is
// not 2xx, a redirect, a body over the limit, a cancelled request, and a file without this
// program's entry or with an empty value.
class TvVersion {
  public:
    // `cancel`, when given, ends a running request soon after it is set.
    explicit TvVersion(const std::atomic<bool>* cancel = nullptr);
    ~TvVersion();
    TvVersion(const TvVersion&) = delete;
    TvVersion& operator=(const TvVersion&) = delete;

    bool Fetched = false;
    std::unique_ptr<TStringList> VersionList;

    // Nothing when the list already holds text.
    void FetchVersionInfo();
    // True when the published version's first three parts are this program's exactly, or
    // when nothing was fetched; any other difference (a lower version too) is new.
    bool IsCurrentVersion() const;
    // The published value whole ("v2.2.0.0"); empty when nothing was fetched.
    std::string GetLatestVersion() const;

  private:
    // The value of this program's entry, matched ignoring case.
    std::string PublishedValue() const;
    const std::atomic<bool>* m_cancel;
};

// The base address of the check: TARVEX_UPDATE_URL from the environment, else the build
// option of that name; empty means no request.
std::string UpdateBaseUrl();
// The time-outs of every later request, which tests shorten; std::nullopt restores the
// defaults, 3 s and 5 s.
struct UpdateTimeouts {
    int connectMilliseconds;
    int totalMilliseconds;
};
void SetUpdateTimeoutsForTests(std::optional<UpdateTimeouts> timeouts);
// The largest body accepted; a longer one is a failed fetch.
inline constexpr std::size_t kMaxVersionBody = 64 * 1024;
