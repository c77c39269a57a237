/*
 * Builds a menu scene as one scrolling grid of level cells and runs it from keys and clicks. The
 * scene builder creates the camera, canvas and cells and hands the menu component pointers to its
 * buttons, scroll view and selection frame. start() then picks the first selection, and update()
 * moves it, scrolls to its world and puts the frame on it. A click and Enter both end in
 * startLevel(), which checks the lock before it loads the level scene.
 */
#include "ui/LevelListMenu.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/MenuServices.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;
using SS = StaticStrings;

constexpr int kColumns = 10;
constexpr Vec2 kCell{56, 64};
constexpr float kWorldGap = 26;

// Title gap plus exactly two rows of cells: 26 + 2 * 64 = 154. A world of more than 20 levels
// would run into the next title.
float worldHeight() { return kWorldGap + 2 * kCell.y; }

void buildMenuScene(engine::Scene& scene) {
  engine::time().timeScale = 1;
  GameObject& cam = scene.createObject("MainCamera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>().backgroundColor = engine::Color::rgba8(40, 48, 88);

  GameObject& root = scene.createObject("MenuCanvas");
  root.addComponent<engine::Canvas>();
  root.addComponent<engine::RectTransform>().stretch();
  auto& menu = root.addComponent<LevelListMenu>();
  root.addComponent<MenuServices>();

  GameObject& logo = ui::rect(root, "Logo", {0.5f, 1}, {0, -34}, {122, 62});
  ui::image(logo, ui::uiSprite("logo")).raycastTarget = false;

  GameObject& view = ui::rect(root, "Levels", {0.5f, 0.5f}, {0, -36}, {600, 270});
  ui::frame(view, "window_frame_dark");
  GameObject& viewport = ui::rect(view, "Viewport", {0.5f, 0.5f}, {0, 0}, {576, 246});
  ui::rectOf(viewport).clipChildren = true;
  auto& scroll = viewport.addComponent<engine::ScrollView>();
  const int worlds = SS::LevelsCount / SS::LevelsPerWorld;
  const float contentHeight = worlds * worldHeight();
  GameObject& content =
      ui::rect(viewport, "Content", {0.5f, 1}, {0, -contentHeight / 2}, {576, contentHeight});
  scroll.content = &ui::rectOf(content);
  menu.scroll = &scroll;

  for (int w = 0; w < worlds; ++w) {
    const float top = -w * worldHeight();
    GameObject& title = ui::rect(content, "World", {0.5f, 1}, {0, top - 11}, {300, 20});
    ui::text(title, "WORLD " + std::to_string(w + 1), 12, engine::Color::rgba8(255, 214, 90)).bold =
        true;
    for (int i = 0; i < SS::LevelsPerWorld; ++i) {
      const int level = w * SS::LevelsPerWorld + i + 1;
      const int col = i % kColumns, row = i / kColumns;
      // Columns are centred on 0: column 0 lies at -4.5 * 56 = -252 and column 9 at 252. In the
      // first world the rows lie at -58 and -122, and each later world is 154 lower.
      Vec2 pos{(col - (kColumns - 1) / 2.f) * kCell.x,
               top - kWorldGap - kCell.y / 2 - row * kCell.y};
      const bool open = LevelListMenu::unlocked(level);
      GameObject& cell =
          ui::rect(content, "Level" + std::to_string(level), {0.5f, 1}, pos, {44, 47});
      ui::image(cell, ui::uiSprite(open ? "level_button" : "level_button_locked"));
      auto& b = cell.addComponent<engine::Button>();
      b.setInteractable(open);
      b.onClick([&menu, level] { menu.startLevel(level); });
      menu.levelButtons.push_back(&b);
      GameObject& num = ui::stretched(cell, "Number");
      ui::rectOf(num).setAnchoredPosition({0, 3});
      if (open) {
        ui::text(num, std::to_string(level), 13, engine::Color::white()).bold = true;
        const int stars = std::clamp(prefs::stars(level).get(), 0, 3);
        if (stars > 0) {
          GameObject& s = ui::rect(cell, "Stars", {0.5f, 0}, {0, -4}, {40, 15});
          ui::image(s, ui::uiSprite(LevelListMenu::starBadgeSprite(stars))).raycastTarget = false;
        }
      }
    }
  }
  // Uses the same parent and anchor as the cells, so update() can copy a cell's position as it is
  // and the frame scrolls along.
  GameObject& sel = ui::rect(content, "Selection", {0.5f, 1}, {0, 0}, {52, 55});
  ui::frame(sel, "reward_highlight_frame");
  menu.selection = &sel;
  GameObject& hint = ui::rect(root, "Hint", {0.5f, 0}, {0, 10}, {600, 16});
  ui::text(hint, "Arrows choose a level, Enter plays it", 10, engine::Color::white());
}

}  // namespace

std::string LevelListMenu::starBadgeSprite(int stars) {
  return stars == 1 ? "level_badge_1_star" : "level_badge_" + std::to_string(stars) + "_stars";
}

bool LevelListMenu::unlocked(int level) {
  return SS::UnlockAllLevels || level == 1 || prefs::unlockedLevel(level).get() == 1;
}

// The stored level is clamped and turned into an index, then walked back to an open level. The
// walk stops at index 0 at the latest, as level 1 is open without a stored flag.
void LevelListMenu::start() {
  // Start on the furthest level played.
  selected = std::clamp(prefs::maxUnlockedLevel().get(), 1, SS::LevelsCount) - 1;
  while (selected > 0 && !unlocked(selected + 1)) --selected;
  update();
}

void LevelListMenu::update() {
  int move = 0;
  // An open dialog keeps its keys: Enter there must not start a level here.
  if (auto* services = getComponent<MenuServices>(); services && services->dialogOpen()) return;
  if (engine::Input* in = engine::Input::get()) {
    if (in->getKeyDown(engine::key::Right)) move = 1;
    if (in->getKeyDown(engine::key::Left)) move = -1;
    if (in->getKeyDown(engine::key::Down)) move = kColumns;
    if (in->getKeyDown(engine::key::Up)) move = -kColumns;
    // Down from index 115 of 120 asks for 125 and stops at 119; Right at a row's end goes on to
    // the next row.
    selected = std::clamp(selected + move, 0, int(levelButtons.size()) - 1);
    if (in->getKeyDown(engine::key::Return) || in->getKeyDown(engine::key::Space))
      startLevel(selected + 1);
  }
  if (scroll && move != 0) {
    // Keep the selected level's world in view.
    const int worlds = SS::LevelsCount / SS::LevelsPerWorld;
    const int world = selected / SS::LevelsPerWorld;
    // 1 is the top and 0 the bottom: of six worlds, index 3 gives 1 - 3/5 = 0.4. A single world
    // would divide by zero, so it stays at the top.
    scroll->setNormalizedPosition({0, worlds > 1 ? 1.f - float(world) / float(worlds - 1) : 1.f});
  }
  if (selection && selected < int(levelButtons.size()))
    if (auto* r =
            levelButtons[size_t(selected)]->gameObject().getComponent<engine::RectTransform>())
      ui::rectOf(*selection).setAnchoredPosition(r->anchoredPosition());
}

void LevelListMenu::startLevel(int level) {
  // The arrows can select a locked level, so the lock is checked here and not only through the
  // disabled button.
  if (!unlocked(level)) return;
  GameManager& gm = GameManager::instance();
  gm.CurrentLevel = level;
  AnalyticsEventTracker& tracker = AnalyticsEventTracker::Instance();
  tracker.trackButtonClick("level_" + std::to_string(level) + "_button", "levels_map");
  tracker.trackLevelStart("levels_map");
  gm.Reset();
  engine().loadScene("GameScene");
}

void registerLevelListMenu(engine::Engine& engine) {
  engine.registerScene("MenuScene", buildMenuScene);
}

}  // namespace teko
