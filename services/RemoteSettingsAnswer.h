#pragma once
// The remote settings document as the game reads it: where it came from and its values, read by
// type. A value of the wrong type reads as the default (the document is data, never code).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace teko {

struct RemoteSettingsAnswer {
  enum class Origin { Default, Cached, Remote };
  Origin origin = Origin::Default;
  nlohmann::json values = nlohmann::json::object();

  bool getBool(std::string_view key, bool fallback) const;
  std::string getString(std::string_view key, std::string_view fallback) const;
  // Whole numbers only (a fraction or a text is the wrong type).
  std::optional<int64_t> getInt(std::string_view key) const;

  static std::string_view originName(Origin origin);
};

}  // namespace teko
