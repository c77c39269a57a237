#pragma once
// The engine's log: plain lines on stderr at two levels. Tests may capture the lines.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning };

namespace log {
void write(LogLevel level, std::string_view line);
// Replaces the sink (nullptr restores stderr). Returns the previous sink.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink setSink(Sink sink);
// Silences information lines (warnings still shown); used by tests and benchmarks.
void setQuiet(bool quiet);

template <typename... Args>
std::string concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
template <typename... Args>
void info(const Args&... args) {
  write(LogLevel::Info, concat(args...));
}
template <typename... Args>
void warn(const Args&... args) {
  write(LogLevel::Warning, concat(args...));
}
}  // namespace log

}  // namespace engine
