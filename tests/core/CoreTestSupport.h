#pragma once
// Small helpers shared by the core tests: captured log lines, a scratch folder, recorded
// analytics user properties.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "services/AnalyticsUserProperties.h"

namespace teko::testing {

// Collects every log line while alive.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::log::setSink([this](engine::LogLevel level, std::string_view line) {
      (level == engine::LogLevel::Warning ? warnings : infos).emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::setSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> warnings;
  std::vector<std::string> infos;

 private:
  engine::log::Sink previous_;
};

// A fresh folder named after the running test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised tests have slashes in their names
    path = std::filesystem::temp_directory_path() /
           ("teko_core_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Records user properties instead of logging them, while alive.
class RecordedUserProperties : public AnalyticsUserProperties {
 public:
  RecordedUserProperties() { previous_ = setAnalyticsUserProperties(this); }
  ~RecordedUserProperties() override { setAnalyticsUserProperties(previous_); }
  void setUserProperty(std::string_view name, std::string_view value) override {
    calls.emplace_back(std::string(name), std::string(value));
  }
  std::vector<std::pair<std::string, std::string>> calls;

 private:
  AnalyticsUserProperties* previous_ = nullptr;
};

}  // namespace teko::testing
