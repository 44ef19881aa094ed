/*
 * Fetches a version list over HTTP(S) and compares this product's published version with the
 * running one. The base address comes from an environment variable, else a build-time default; an
 * empty base means no request is made. TvVersion fetches once from its constructor through Get,
 * which drives libcurl's multi interface in short waits so the caller's cancel flag can stop it,
 * and keeps the body as comma-separated key=value entries. Fetched is set only when this product's
 * key appears in the list; otherwise IsCurrentVersion answers true and GetLatestVersion "".
 */
#include "update/TvVersion.h"

#include <curl/curl.h>

#include <cstdlib>

#include "foundation/CommonDefs.h"
#include "foundation/Shell.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextCase.h"

#ifndef TARVEX_UPDATE_URL_DEFAULT
#define TARVEX_UPDATE_URL_DEFAULT ""
#endif

namespace {

constexpr int kDefaultConnectMs = 3000;
constexpr int kDefaultTotalMs = 5000;
// Read by each Get when it sets its options, so a change affects only requests that start
// afterwards.
std::atomic<int> g_connectMs{kDefaultConnectMs};
std::atomic<int> g_totalMs{kDefaultTotalMs};
// How often a waiting request looks at its cancel flag.
constexpr int kPollMs = 50;
// Any 2xx status counts as success.
constexpr long kHttpOkFirst = 200;
constexpr long kHttpOkLast = 299;

struct Body {
    std::string text;
    bool tooLong = false;
};

// libcurl passes the body in chunks of size*count bytes; returning fewer bytes than given makes it
// abort the transfer with a write error, and tooLong records that the cap caused it.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t bytes = size * count;
    if (body->text.size() + bytes > kMaxVersionBody) {
        body->tooLong = true;
        return 0;  // ends the transfer with an error
    }
    body->text.append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The body of a 2xx answer, or false.
bool Get(const std::string& url, const std::atomic<bool>* cancel, std::string& text) {
    // Destroyed in reverse order: the multi handle is cleaned up before the easy one. The easy
    // handle is removed from the multi handle on every return after it was added.
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return false;
    Body body;
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Mozilla/5.0");
    // Only http and https are allowed, redirects are not followed, and local addresses bypass any
    // proxy.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // No signals are used for timeouts, so the request can run off the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(g_connectMs.load()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(g_totalMs.load()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi.get(), e);
    // The multi interface waits in short steps, so a cancelled request ends within one.
    int running = 1;
    while (running > 0) {
        // The cancel flag is checked before each step, so a cancelled request ends within about
        // one poll of kPollMs.
        if (cancel && cancel->load()) {
            curl_multi_remove_handle(multi.get(), e);
            return false;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (running > 0)
            curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    // Stays CURLE_FAILED_INIT unless a DONE message is read, for example after the loop breaks on
    // a multi error, and the request then fails.
    CURLcode result = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    curl_multi_remove_handle(multi.get(), e);
    long status = 0;
    // The status stays 0 when no response arrived, which falls outside 200..299.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || body.tooLong || status < kHttpOkFirst || status > kHttpOkLast)
        return false;
    text = std::move(body.text);
    return true;
}

}  // namespace

std::string UpdateBaseUrl() {
    const char* fromEnvironment = std::getenv("TARVEX_UPDATE_URL");
    // A set but empty variable counts as unset.
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return TARVEX_UPDATE_URL_DEFAULT;
}

void SetUpdateTimeoutsForTests(std::optional<UpdateTimeouts> timeouts) {
    // nullopt restores the 3000 and 5000 ms defaults.
    g_connectMs = timeouts ? timeouts->connectMilliseconds : kDefaultConnectMs;
    g_totalMs = timeouts ? timeouts->totalMilliseconds : kDefaultTotalMs;
}

TvVersion::TvVersion(const std::atomic<bool>* cancel)
    : VersionList(std::make_unique<TStringList>()), m_cancel(cancel) {
    FetchVersionInfo();
}

TvVersion::~TvVersion() = default;

void TvVersion::FetchVersionInfo() {
    // Fetches only while the list is empty; once text is loaded, later calls return at once with
    // Fetched unchanged.
    if (!VersionList->Text().empty())
        return;
    Fetched = false;
    std::string base = UpdateBaseUrl();
    if (base.empty())
        return;
    // Trailing slashes are stripped so "base/" and "base//" both give "base/versioninfo.txt".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string text;
    if (!Get(base + "/versioninfo.txt", m_cancel, text))
        return;
    VersionList->SetCommaText(text);
    // A file without this program's entry (a portal's page, say) tells nothing.
    Fetched = !PublishedValue().empty();
}

std::string TvVersion::PublishedValue() const {
    const std::string key = ProductTable[ProductIndex][ProductIdColumn];
    for (int i = 0; i < VersionList->Count(); ++i) {
        const std::string& entry = VersionList->Strings(i);
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos && SameText(entry.substr(0, equals), key))
            return entry.substr(equals + 1);
    }
    return "";
}

bool TvVersion::IsCurrentVersion() const {
    // With nothing fetched, the program counts as current.
    if (!Fetched)
        return true;
    const std::string value = PublishedValue();
    const std::size_t dot = value.rfind('.');
    const std::string published = dot == std::string::npos ? "" : value.substr(0, dot);
    return published == GetVersionText("v", 3);
}

std::string TvVersion::GetLatestVersion() const {
    return Fetched ? PublishedValue() : "";
}
