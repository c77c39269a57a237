#pragma once
// One line of the runner's trace (JSON Lines): keys in the order they are set.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct TraceLine {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  template <typename V>
  void set(const std::string& key, V&& value) {
    data[key] = std::forward<V>(value);
  }
  // Rounds to 4 decimals so traces stay readable; determinism holds either way.
  static double round4(double v) {
    double r = static_cast<double>(static_cast<long long>(v * 10000.0 + (v >= 0 ? 0.5 : -0.5)));
    return r / 10000.0;
  }
};

}  // namespace engine
