#pragma once
// The menu's button click, played through one audio source.
#include "platform/Component.h"
#include "platform/audio/AudioSource.h"

namespace teko {

class SoundsManager : public engine::Component {
 public:
  SoundsManager();

  engine::AudioSource* ButtonClick = nullptr;  // a source with the click clip, on this object

  void awake() override;
  void PlayButtonClick();
};

}  // namespace teko
