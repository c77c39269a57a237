/*
 * Checks incoming push messages and hands them out from pump(), on the caller's thread. Checks,
 * subscriptions and messages are only stored when they arrive; pump() then answers checks, sends
 * tokens and delivers messages, in that order. A check's callback may therefore subscribe and get
 * its token and the waiting messages in the same pump().
 */
#include "services/PushMessaging.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace teko {
namespace {
constexpr size_t kMaxSender = 200;
constexpr std::string_view kLocalToken = "local-desktop-token";
}  // namespace

std::optional<PushMessage> PushMessage::parse(std::string_view json, std::string& why) {
  // The false turns exceptions off: bad text gives a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  auto from = doc.find("from");
  if (from == doc.end() || !from->is_string() || from->get<std::string>().empty() ||
      from->get<std::string>().size() > kMaxSender) {
    why = "\"from\" must be a text of 1 to 200 characters";
    return std::nullopt;
  }
  PushMessage m;
  m.from = from->get<std::string>();
  // The sender is written to the log: no line breaks or other control characters.
  for (unsigned char ch : m.from)
    if (ch < 0x20 || ch == 0x7f) {
      why = "\"from\" holds control characters";
      return std::nullopt;
    }
  auto data = doc.find("data");
  // Absent is fine, but "data": null is present and not an object, so it is refused.
  if (data != doc.end() && !data->is_object()) {
    why = "\"data\" must be an object";
    return std::nullopt;
  }
  m.dataJson = data == doc.end() ? "{}" : data->dump();
  return m;
}

void LocalPushMessaging::checkDependencies(std::function<void(bool, std::string)> done) {
  checks_.push_back([done = std::move(done)] { done(true, "available"); });
}

PushMessaging::Subscription LocalPushMessaging::subscribe(
    std::function<void(std::string_view)> onToken,
    std::function<void(const PushMessage&)> onMessage) {
  subs_.push_back({next_, std::move(onToken), std::move(onMessage), false});
  // Ids start at 1 and are not reused, so an old id cannot remove a later subscriber.
  return next_++;
}

void LocalPushMessaging::unsubscribe(Subscription id) {
  std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
}

void LocalPushMessaging::pump() {
  // Taken out first: a check asked for by one of these callbacks waits for the next pump().
  auto checks = std::move(checks_);
  checks_.clear();
  for (auto& c : checks) c();
  for (size_t i = 0; i < subs_.size(); ++i) {
    if (subs_[i].tokenSent) continue;
    subs_[i].tokenSent = true;
    if (subs_[i].onToken) subs_[i].onToken(kLocalToken);
  }
  // With no subscriber the messages stay in the inbox for a later pump().
  if (subs_.empty() || inbox_.empty()) return;
  auto inbox = std::move(inbox_);
  inbox_.clear();
  for (const PushMessage& m : inbox) {
    // A handler may unsubscribe (its object destroyed): walk ids, not the live vector.
    std::vector<Subscription> ids;
    for (auto& s : subs_) ids.push_back(s.id);
    for (Subscription id : ids) {
      auto it = std::find_if(subs_.begin(), subs_.end(), [id](const Sub& s) { return s.id == id; });
      if (it != subs_.end() && it->onMessage) {
        // A copy, because the handler may unsubscribe itself and so destroy the stored one while
        // it runs.
        auto handler = it->onMessage;
        handler(m);
      }
    }
  }
}

void LocalSocialService::initialize(std::function<void(bool)> done) {
  // Set before the callback, which runs inside this call, so it already sees initialized() as
  // true.
  initialized_ = true;
  if (done) done(true);
}

void LocalSocialService::activateApp() {
  ++activations_;
  engine::log::info("social service: app activated");
}

}  // namespace teko
