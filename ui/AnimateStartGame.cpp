/*
 * Runs the start banner as a chain of tweens in real time while the time scale is 0, then hands
 * over to play. start() reads where the bands rest and schedules the first Begin(); a later enable
 * calls Begin() directly. Begin() slides both bands in, lets an empty value tween serve as the
 * hold, and the bottom band's slide out ends in hide(). hide() puts back the bands, the time
 * scale, the HUD, the timer and the music, and begun_ pairs it with one Begin().
 */
#include "ui/AnimateStartGame.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/Adverts.h"
#include "ui/GameMenusController.h"

namespace teko {
namespace {
constexpr float kFirstShowDelay = 0.4f;
// Where the two bands rest while the banner is shown (anchored positions).
constexpr engine::Vec2 kTopShown{0, 26};
constexpr engine::Vec2 kBottomShown{0, -26};

engine::RectTransform* rt(engine::GameObject* o) {
  return o ? o->getComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void AnimateStartGame::awake() {
  defineOperation("Begin", [this] { Begin(); });
}

void AnimateStartGame::start() {
  // These positions are where the bands slide back to, so they must be read before the first
  // Begin() moves anything.
  if (auto* r = rt(top)) topInitPos = r->anchoredPosition();
  if (auto* r = rt(bottom)) bottomInitPos = r->anchoredPosition();
  if (text)
    if (auto* t = text->getComponent<engine::Text>()) t->setText(StaticStrings::getReadyText);
  invoke("Begin", kFirstShowDelay);
}

void AnimateStartGame::onEnable() {
  // At 0 this is the first showing, which start() begins after its delay, once the rest positions
  // are known.
  if (showCounter > 0) Begin();
  ++showCounter;
}

void AnimateStartGame::Begin() {
  engine::time().timeScale = 0;
  if (loadingCanvas) loadingCanvas->setActive(false);
  if (adverts().present()) adverts().loadBannerBottom();
  begun_ = true;
  slide(top, kTopShown, false);
  slide(bottom, kBottomShown, false);
  // Hold, then slide back out; the last slide ends the banner.
  scene()
      .tweens()
      .value(
          0, 1, holdTime, [](float) {}, &gameObject())
      .delay(slideTime)
      .realTime()
      .onComplete([this] {
        slide(top, topInitPos, false);
        // Both slides out start together and last equally long, so one of them is enough to carry
        // the ending.
        slide(bottom, bottomInitPos, true);
      });
}

void AnimateStartGame::slide(engine::GameObject* band, engine::Vec2 to, bool last) {
  if (!band) {
    // Without a bottom band no tween would end the banner, and the game would stay at time scale
    // 0.
    if (last) hide();
    return;
  }
  auto b = scene()
               .tweens()
               .moveTo(*band, {to.x, to.y, 0}, slideTime)
               .local()
               .realTime()
               .ease(last ? engine::Ease::InCubic : engine::Ease::OutBack);
  if (last) b.onComplete([this] { hide(); });
}

void AnimateStartGame::hide() {
  // A second call does nothing until Begin() has run again, so the timer and the music are not
  // started twice.
  if (!begun_) return;
  begun_ = false;
  if (auto* r = rt(top)) r->setAnchoredPosition(topInitPos);
  if (auto* r = rt(bottom)) r->setAnchoredPosition(bottomInitPos);
  GameManager& gm = GameManager::instance();
  GameMenusController* m = GameMenusController::current();
  // A pause opened in the frames between a revive and this banner stays in charge: the game goes
  // on when it is resumed, not behind its window.
  const bool paused = m && m->PauseGUI && m->PauseGUI->activeSelf();
  engine::time().timeScale = paused ? 0.f : 1.f;
  if (m && !paused) m->ShowControlsGUI();
  // Started even behind a pause, because ResumeGame() does not start it.
  if (PlayerController* p = gm.playerController.get()) p->startTimer();
  if (adverts().present()) adverts().showBanner();
  if (GameMusicManager* music = gm.MusicManager.get()) {
    if (gm.checkpointReached && gm.audioClipCheckpoint)
      music->PlayAudioClip(gm.audioClipCheckpoint);
    else
      music->PlayMainMusic();
    // The track is chosen first and muted after, so ResumeGame() only has to unmute it.
    music->MuteMusic(paused);
  }
  gameObject().setActive(false);
}

}  // namespace teko
