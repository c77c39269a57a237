#include "core/GameBackground.h"

namespace teko {

void GameBackground::initBackgrounds() {
  normalBack1 = Foreground;
  normalBack2 = Background;
}

void GameBackground::resetBackground() {
  Foreground = normalBack1;
  Background = normalBack2;
}

void GameBackground::setBackgroundsSprites(std::string back1, std::string back2) {
  Foreground = std::move(back1);
  Background = std::move(back2);
}

void GameBackground::SetSprites(const std::vector<std::string>& backs) {
  // A checkpoint taken before any theme was applied has an empty list: keep what shows.
  if (backs.size() > 0) Foreground = backs[0];
  if (backs.size() > 1) Background = backs[1];
}

}  // namespace teko
