#pragma once
// Keeps a level object switched off until it is about to come into view: at start it places a
// larger invisible probe (an object template carrying EnableObjectWhenVisible) around itself and
// switches itself off; the probe switches it back on when the probe is first seen.
#include <string>

#include "platform/Component.h"

namespace teko {

class CreateEnableWhenVisibleObject : public engine::Component {
 public:
  // The probe's object template ("template" in the level files).
  std::string templateName = "EnableWhenVisibleProbe";

  void start() override;
};

}  // namespace teko
