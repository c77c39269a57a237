#pragma once
// Key changes that wait for the game instead of a frame number: the level solver's way of
// saying "jump when the hero reaches x = 120" without knowing the frame. Lines are taken in
// order, one at a time:
//   <frame> <key> down|up            at that frame (as in a replay file)
//   +<n> <key> down|up               n frames after the line before it fired
//   <field>>=<value> <key> down|up   once the trace's number at <field> ("hero.x") is at least
//                                    <value>; also <=, > and <
// '#' starts a comment.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Runner.h"

namespace engine {

class InputTriggers {
 public:
  struct Line {
    enum class When { AtFrame, AfterPrevious, FieldCompare } when = When::AtFrame;
    uint64_t frames = 0;
    std::vector<std::string> field;  // path into the trace line
    std::string op;                  // ">=", "<=", ">", "<"
    double value = 0;
    int32_t key = 0;
    bool down = false;
  };

  // False with a one-line reason naming the file and line.
  bool read(const std::string& file, std::string& error);
  bool empty() const { return lines_.empty(); }

  // The key changes due before `frame` is stepped, given the trace line of the frame before it
  // (null before the first frame).
  std::vector<ReplayEvent> due(uint64_t frame, const nlohmann::ordered_json* lastLine);

 private:
  bool holds(const Line& l, const nlohmann::ordered_json& traceLine) const;
  std::vector<Line> lines_;
  size_t next_ = 0;
  uint64_t lastFired_ = 0;
};

}  // namespace engine
