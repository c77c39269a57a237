/*
 * Makes one blocking request per call, with a fresh curl handle each time. get() and post() both
 * end in perform(), which checks the address, fetches the shared function table from
 * curlLibrary(), sets the options and lets write() gather the answer in a Sink on its stack.
 * Failures come back in the result's error text, not as exceptions from curl. The body is handed
 * over only for a complete 2xx answer, so a caller does not see part of one.
 */
#include "services/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/Log.h"

namespace teko {
namespace {

// libcurl is loaded on the first request, not at start: a game with no remote address set (the
// default) never maps it, nor the two dozen TLS, Kerberos and LDAP libraries it brings, some
// 6 MB resident. Loaded once for the process and never closed (its global state is one per
// process, as curl_global_init wants).
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  bool ok = false;
};

// The type comes from the field, which has the signature in curl's header; the name is matched by
// hand, so a wrong string would give a pointer called with the wrong arguments.
template <typename F>
bool bind(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

// A failure is kept for the life of the process: ok stays false, perform() answers "no HTTP
// client", and the warning is logged once. The other pointers may be used only when ok is true.
Curl loadCurl() {
  Curl c;
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    engine::log::warn("http: libcurl is not installed; no remote settings or analytics upload");
    return c;
  }
  c.ok = bind(library, "curl_global_init", c.globalInit) &&
         bind(library, "curl_easy_init", c.easyInit) &&
         bind(library, "curl_easy_setopt", c.easySetopt) &&
         bind(library, "curl_easy_perform", c.easyPerform) &&
         bind(library, "curl_easy_getinfo", c.easyGetinfo) &&
         bind(library, "curl_easy_strerror", c.easyStrerror) &&
         bind(library, "curl_easy_cleanup", c.easyCleanup) &&
         bind(library, "curl_slist_append", c.slistAppend) &&
         bind(library, "curl_slist_free_all", c.slistFreeAll);
  if (!c.ok) {
    engine::log::warn("http: the installed libcurl lacks what the game needs");
    return c;
  }
  // Has to run before the first easyInit(); the single initialisation in curlLibrary() ensures
  // that order across threads.
  c.globalInit(CURL_GLOBAL_DEFAULT);
  return c;
}

const Curl& curlLibrary() {
  static const Curl loaded = loadCurl();  // thread-safe, once
  return loaded;
}

struct Sink {
  std::string body;
  bool tooBig = false;
};

// Called by curl for each piece of the answer. Returning fewer bytes than were offered makes curl
// fail the transfer, and tooBig lets perform() tell this from other write errors. A body of
// exactly 1,048,576 bytes still passes; one byte more does not.
size_t write(char* data, size_t size, size_t n, void* user) {
  auto* s = static_cast<Sink*>(user);
  const size_t bytes = size * n;
  if (s->body.size() + bytes > static_cast<size_t>(HttpClient::kMaxBodyBytes)) {
    s->tooBig = true;
    return 0;  // ends the transfer
  }
  s->body.append(data, bytes);
  return bytes;
}

HttpResult perform(std::string_view url, double timeoutSeconds, const std::string* postBody,
                   std::string_view contentType) {
  HttpResult r;
  if (!HttpClient::allowedUrl(url)) {
    r.error = "not an http or https address";
    return r;
  }
  const Curl& lib = curlLibrary();
  CURL* curl = lib.ok ? lib.easyInit() : nullptr;
  if (!curl) {
    r.error = "no HTTP client";
    return r;
  }
  Sink sink;
  const std::string address(url);
  lib.easySetopt(curl, CURLOPT_URL, address.c_str());
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // allowedUrl() saw only the first address, so the redirect protocol list above has to cover the
  // later ones. The options are variadic, so numbers must be passed as long.
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  // Whole milliseconds: 2.5 seconds becomes 2500. Anything under 0.001 becomes 0, which curl reads
  // as no limit of its own for the whole request.
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, write);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
  lib.easySetopt(curl, CURLOPT_USERAGENT, "tekos-world");
  curl_slist* headers = nullptr;
  if (postBody) {
    const std::string type = "Content-Type: " + std::string(contentType);
    headers = lib.slistAppend(headers, type.c_str());
    lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps this pointer and does not copy the bytes, so the body must outlive easyPerform().
    // The explicit size lets it hold zero bytes.
    lib.easySetopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
  }
  const CURLcode code = lib.easyPerform(curl);
  // Read even after a failure: an answer that was cut off may have a status of 200 with ok still
  // false.
  lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  if (code != CURLE_OK) {
    r.error = sink.tooBig ? "answer too large" : lib.easyStrerror(code);
  } else if (r.status < 200 || r.status >= 300) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.body = std::move(sink.body);
  }
  // curl uses the header list during the transfer, so it is freed only now.
  if (headers) lib.slistFreeAll(headers);
  lib.easyCleanup(curl);
  return r;
}

}  // namespace

bool HttpClient::allowedUrl(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"})
    if (url.starts_with(scheme) && url.size() > scheme.size() &&
        url.find_first_of(" \r\n\t") == std::string_view::npos)
      return true;
  return false;
}

HttpResult HttpClient::get(std::string_view url, double timeoutSeconds) {
  return perform(url, timeoutSeconds, nullptr, {});
}

HttpResult HttpClient::post(std::string_view url, std::string_view contentType,
                            std::string_view body, double timeoutSeconds) {
  const std::string copy(body);
  return perform(url, timeoutSeconds, &copy, contentType);
}

}  // namespace teko
