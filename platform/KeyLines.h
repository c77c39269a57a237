#pragma once
// The line format shared by the runner's input files (--input, --triggers): '#' starts a
// comment, blank lines are skipped, and a line ends in a key change, "<key name> down|up" (a
// key name may be several words: "Left Ctrl").
#include <string>
#include <vector>

#include "platform/Input.h"

namespace engine {

struct KeyLine {
  int number = 0;  // in the file, from 1
  std::vector<std::string> words;
};

// The file's lines that hold words; false, with `error` naming the file, when it can't be read.
bool readKeyLines(const std::string& file, const char* what, std::vector<KeyLine>& out,
                  std::string& error);

// "<file>:<line>: <why>", the runner's way of naming a bad line.
std::string keyLineError(const std::string& file, const KeyLine& line, const std::string& why);

// The key change named by words[first..]; an empty string, or what is wrong with it.
std::string parseKeyChange(const std::vector<std::string>& words, size_t first, KeyCode& key,
                           bool& down);

}  // namespace engine
