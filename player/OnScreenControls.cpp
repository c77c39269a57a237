/*
 * Builds a level's touch controls in code and offers them to the engine as a template.
 * registerOnScreenControls hands over buildControls, which turns an empty root into a canvas and
 * hangs the pad and the buttons under it. widget makes each object in the same way, and ui finds
 * the sprites. The controllers get their sprites and links here, and the object names must stay as
 * they are for code that looks them up.
 */
#include "player/OnScreenControls.h"

#include <string>

#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/ABButtonsController.h"
#include "player/AB_ButtonClick.h"
#include "player/DPadTouchController.h"
#include "player/UpDownButtonsController.h"

namespace teko {

namespace {
constexpr int kControlsCanvasOrder = 5;  // over the world, under the HUD's windows

const engine::Sprite* ui(const char* name) { return engine::findSprite(std::string("ui/") + name); }

// A null sprite gives a plain rectangle without an image, as the holder of the two action buttons
// needs.
engine::GameObject& widget(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const char* sprite) {
  engine::GameObject& o = parent.scene().createObject(name, &parent);
  auto& rt = o.addComponent<engine::RectTransform>();
  rt.setAnchor(anchor);
  rt.sizeDelta = size;
  rt.setAnchoredPosition(position);
  if (sprite) o.addComponent<engine::Image>(ui(sprite));
  return o;
}

void buildControls(engine::GameObject& root) {
  root.setName("OnScreenControls");
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.sortingOrder = kControlsCanvasOrder;
  root.addComponent<engine::RectTransform>().stretch();

  engine::GameObject& pad = widget(root, "DPad", {0, 0}, {66, 66}, {88, 88}, "dpad_normal");
  auto& dpad = pad.addComponent<DPadTouchController>();
  dpad.normalSprite = ui("dpad_normal");
  dpad.leftArrow = ui("dpad_left");
  dpad.rightArrow = ui("dpad_right");
  dpad.downArrow = ui("dpad_down");
  dpad.upArrow = ui("dpad_up");

  // Anchored at the right edge, so the negative x moves the pair inwards.
  engine::GameObject& pair = widget(root, "ActionButtons", {1, 0}, {-84, 52}, {150, 90}, nullptr);
  auto& ab = pair.addComponent<ABButtonsController>();
  ab.A_Sprites = {ui("button_a_rest"), ui("button_a_pressed")};
  ab.B_Sprites = {ui("button_b_rest"), ui("button_b_pressed")};
  engine::GameObject& a =
      widget(pair, "A_Button", {0.5f, 0.5f}, {-36, -8}, {56, 59}, "button_a_rest");
  engine::GameObject& b =
      widget(pair, "B_Button", {0.5f, 0.5f}, {34, 12}, {56, 59}, "button_b_rest");
  ab.A_Button = &a;
  ab.B_Button = &b;
  // Both buttons report to the same holder; only AButton tells them apart, true for the first and
  // false for the second.
  for (engine::GameObject* o : {&a, &b}) {
    auto& click = o->addComponent<AB_ButtonClick>();
    click.AButton = o == &a;
    click.AB_ButtonMain = &pair;
  }

  engine::GameObject& up =
      widget(root, "ControlsUpButton", {0, 0}, {40, 150}, {48, 51}, "button_up_rest");
  auto& upc = up.addComponent<UpDownButtonsController>();
  upc.isUpArrow = true;
  upc.downSprite = ui("button_up_pressed");
  engine::GameObject& down =
      widget(root, "ControlsDownButton", {0, 0}, {94, 150}, {48, 51}, "button_down_rest");
  // isUpArrow is not set here, so this button keeps the component's default.
  down.addComponent<UpDownButtonsController>().downSprite = ui("button_down_pressed");
}
}  // namespace

void registerOnScreenControls(engine::Engine& engine) {
  engine.registerTemplate(kOnScreenControlsTemplate, buildControls);
}

}  // namespace teko
