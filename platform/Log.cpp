/*
 * Sends log lines to a replaceable sink or, when none is set, to stderr.
 */
#include "platform/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
// A function-local static is built on first use, so logging works even during static
// initialisation.
Sink& sink() {
  static Sink s;
  return s;
}
bool& quiet() {
  static bool q = false;
  return q;
}
}  // namespace

void write(LogLevel level, std::string_view line) {
  // A sink gets every line; the quiet flag affects stderr only.
  if (sink()) {
    sink()(level, line);
    return;
  }
  if (level == LogLevel::Info && quiet()) return;
  std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Info ? "[info]" : "[warn]",
               static_cast<int>(line.size()), line.data());
}

Sink setSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void setQuiet(bool q) { quiet() = q; }

}  // namespace engine::log
