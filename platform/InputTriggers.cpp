/*
 * Reads conditional key changes from a text file and hands them out in file order as their
 * conditions come true. read turns each line into a condition and a key change; due tests the line
 * at next_, fires it and goes on until one has to wait. A waiting line holds back those after it,
 * even if their conditions already hold. next_ and lastFired_ persist between calls, so due
 * expects frames in rising order.
 */
#include "platform/InputTriggers.h"

#include <charconv>
#include <sstream>

#include "platform/Input.h"
#include "platform/KeyLines.h"

namespace engine {

namespace {
// The whole string must be digits: a sign, trailing text or a value too large for 64 bits fails.
// read depends on this to tell a frame number from a field condition.
bool parseUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  std::istringstream in(s);
  in >> out;
  // Text left after the number, as in "120px", makes it invalid.
  return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}
}  // namespace

bool InputTriggers::read(const std::string& file, std::string& error) {
  std::vector<KeyLine> lines;
  if (!readKeyLines(file, "trigger", lines, error)) return false;
  for (const KeyLine& line : lines) {
    const auto& w = line.words;
    auto bad = [&](const std::string& why) {
      error = keyLineError(file, line, why);
      return false;
    };
    // The least is a condition, a one-word key name and the direction.
    if (w.size() < 3) return bad("expected '<condition> <key> down|up'");
    Line l;
    const std::string& cond = w[0];
    if (cond[0] == '+') {
      l.when = Line::When::AfterPrevious;
      if (!parseUnsigned(cond.substr(1), l.frames)) return bad("bad frame count '" + cond + "'");
    } else if (parseUnsigned(cond, l.frames)) {
      l.when = Line::When::AtFrame;
    } else {
      size_t at = cond.find_first_of("<>");
      if (at == std::string::npos || at == 0) return bad("unknown condition '" + cond + "'");
      // For "hero.x>=120", at is 6 and valueAt moves from 7 to 8, giving the operator ">=", the
      // value 120 and the path "hero", "x".
      size_t valueAt = at + 1;
      if (valueAt < cond.size() && cond[valueAt] == '=') ++valueAt;
      l.when = Line::When::FieldCompare;
      l.op = cond.substr(at, valueAt - at);
      if (!parseDouble(cond.substr(valueAt), l.value)) return bad("bad number in '" + cond + "'");
      std::istringstream path(cond.substr(0, at));
      for (std::string part; std::getline(path, part, '.');) {
        if (part.empty()) return bad("bad field in '" + cond + "'");
        l.field.push_back(part);
      }
    }
    if (std::string why = parseKeyChange(w, 1, l.key, l.down); !why.empty()) return bad(why);
    lines_.push_back(std::move(l));
  }
  return true;
}

// A path that is missing or does not end in a number or boolean counts as not true yet, so the
// line waits instead of failing.
bool InputTriggers::holds(const Line& l, const nlohmann::ordered_json& traceLine) const {
  const nlohmann::ordered_json* v = &traceLine;
  for (const std::string& part : l.field) {
    if (!v->is_object()) return false;
    auto it = v->find(part);
    if (it == v->end()) return false;
    v = &*it;
  }
  // A yes-or-no field (isSwimming, isOnLadder) compares as 1 or 0.
  if (!v->is_number() && !v->is_boolean()) return false;
  double x = v->is_boolean() ? (v->get<bool>() ? 1.0 : 0.0) : v->get<double>();
  if (l.op == ">=") return x >= l.value;
  if (l.op == "<=") return x <= l.value;
  if (l.op == ">") return x > l.value;
  // read stores only four operators, so "<" is what remains.
  return x < l.value;
}

std::vector<ReplayEvent> InputTriggers::due(uint64_t frame,
                                            const nlohmann::ordered_json* lastLine) {
  std::vector<ReplayEvent> out;
  while (next_ < lines_.size()) {
    const Line& l = lines_[next_];
    bool fire = false;
    switch (l.when) {
      case Line::When::AtFrame:
        // Not an equality test: a line for frame 10 stuck behind one that fires at 30 also fires
        // at 30, instead of blocking the rest.
        fire = frame >= l.frames;
        break;
      case Line::When::AfterPrevious:
        // "+0" fires in the same call as the line before. On a first line the count starts at
        // frame 0.
        fire = frame >= lastFired_ + l.frames;
        break;
      case Line::When::FieldCompare:
        fire = lastLine && holds(l, *lastLine);
        break;
    }
    if (!fire) break;
    out.push_back({frame, l.key, l.down});
    lastFired_ = frame;
    ++next_;
  }
  return out;
}

}  // namespace engine
