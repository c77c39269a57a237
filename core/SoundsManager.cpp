/*
 * Plays the button click through an audio source, called directly or by the operation name
 * registered in the constructor.
 */
#include "core/SoundsManager.h"

#include "platform/GameObject.h"

namespace teko {

SoundsManager::SoundsManager() {
  defineOperation("PlayButtonClick", [this] { PlayButtonClick(); });
}

void SoundsManager::awake() {
  if (!ButtonClick) ButtonClick = getComponent<engine::AudioSource>();
}

void SoundsManager::PlayButtonClick() {
  if (ButtonClick) ButtonClick->play();
}

}  // namespace teko
