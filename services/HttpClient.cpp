#include "services/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace teko {
namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string body;
  bool tooBig = false;
};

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
  globalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "no HTTP client";
    return r;
  }
  Sink sink;
  const std::string address(url);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "tekos-world");
  curl_slist* headers = nullptr;
  if (postBody) {
    const std::string type = "Content-Type: " + std::string(contentType);
    headers = curl_slist_append(headers, type.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  if (code != CURLE_OK) {
    r.error = sink.tooBig ? "answer too large" : curl_easy_strerror(code);
  } else if (r.status < 200 || r.status >= 300) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.body = std::move(sink.body);
  }
  if (headers) curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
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
