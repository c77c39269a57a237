/*
 * Splits an input file into numbered lines of words and parses the key change that ends a line.
 * readKeyLines runs first; its callers interpret any leading words themselves and pass the index
 * of the key name to parseKeyChange.
 */
#include "platform/KeyLines.h"

#include <fstream>
#include <sstream>

namespace engine {

bool readKeyLines(const std::string& file, const char* what, std::vector<KeyLine>& out,
                  std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = std::string("tekos-world: cannot read ") + what + " file '" + file + "'";
    return false;
  }
  std::string text;
  // Skipped lines are counted too, so error messages give the line's true place in the file.
  for (int number = 1; std::getline(in, text); ++number) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    KeyLine line{number, {}};
    for (std::string s; words >> s;) line.words.push_back(s);
    if (!line.words.empty()) out.push_back(std::move(line));
  }
  return true;
}

std::string keyLineError(const std::string& file, const KeyLine& line, const std::string& why) {
  return "tekos-world: " + file + ":" + std::to_string(line.number) + ": " + why;
}

std::string parseKeyChange(const std::vector<std::string>& words, size_t first, KeyCode& key,
                           bool& down) {
  if (words.size() < first + 2) return "expected '<key> down|up'";
  if (words.back() != "down" && words.back() != "up") return "expected 'down' or 'up' at the end";
  std::string name = words[first];
  // Joins the words between first and the direction: "5 Left Ctrl down" with first = 1 gives "Left
  // Ctrl".
  for (size_t k = first + 1; k + 1 < words.size(); ++k) name += " " + words[k];
  key = keyFromName(name);
  if (key == key::Unknown) return "unknown key '" + name + "'";
  down = words.back() == "down";
  return {};
}

}  // namespace engine
