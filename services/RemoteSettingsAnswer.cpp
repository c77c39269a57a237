/*
 * Reads single values out of the settings document by key and type. The getters go through find(),
 * which gives null for a missing key or a document that is not an object, so they never throw on
 * absent data but return the caller's fallback or nullopt.
 */
#include "services/RemoteSettingsAnswer.h"

namespace teko {
namespace {
const nlohmann::json* find(const nlohmann::json& values, std::string_view key) {
  if (!values.is_object()) return nullptr;
  auto it = values.find(key);
  // Points into `values`, so it is good only while that document is unchanged.
  return it == values.end() ? nullptr : &*it;
}
}  // namespace

bool RemoteSettingsAnswer::getBool(std::string_view key, bool fallback) const {
  const nlohmann::json* v = find(values, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string RemoteSettingsAnswer::getString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* v = find(values, key);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

std::optional<int64_t> RemoteSettingsAnswer::getInt(std::string_view key) const {
  const nlohmann::json* v = find(values, key);
  if (v && v->is_number_integer()) return v->get<int64_t>();
  return std::nullopt;
}

std::string_view RemoteSettingsAnswer::originName(Origin origin) {
  switch (origin) {
    case Origin::Default:
      return "default";
    case Origin::Cached:
      return "cached";
    case Origin::Remote:
      return "remote";
  }
  return "default";
}

}  // namespace teko
