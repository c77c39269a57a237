// The game set-up belongs to its engine: a second set-up in the same process, after the first
// engine is gone, registers and builds exactly what the first did.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Runner.h"
#include "platform/ui/UiSystem.h"
#include "ui/Game.h"

namespace teko::flowtest {
namespace {

// One line per object of a built template: its path, its tag and the types of its behaviours.
void describe(const engine::GameObject& o, const std::string& path, std::vector<std::string>& out) {
  std::string line = path + " [" + o.tag() + "]";
  for (auto& c : o.components()) line += std::string(" ") + typeid(*c).name();
  out.push_back(line);
  for (auto& child : o.children()) describe(*child, path + "/" + child->name(), out);
}

struct SetUpGame {
  std::vector<std::string> templates;
  std::vector<std::string> built;  // every template, built once
  std::string firstScene;
};

SetUpGame setUpOnce(const engine::RunnerOptions& options) {
  SetUpGame result;
  engine::EngineConfig config;
  config.headless = true;
  engine::Engine engine(config);
  engine.addModule(std::make_unique<engine::Input>());
  engine.addModule(std::make_unique<engine::UiSystem>(engine));
  result.firstScene = setupGame(engine, options);
  result.templates = engine.templateNames();
  for (const std::string& name : result.templates) {
    engine::GameObject* o = engine.scene().instantiate(name);
    if (!o) continue;
    describe(*o, name, result.built);
    engine.scene().destroy(*o);
    engine.scene().flushDestroyed();
  }
  return result;
}

TEST(GameSetup, ASecondSetUpInOneProcessBuildsTheSameTemplates) {
  engine::log::setQuiet(true);
  engine::RunnerOptions options;
  options.cheats = true;
  SetUpGame first = setUpOnce(options);
  SetUpGame second = setUpOnce({});
  engine::log::setQuiet(false);
  ASSERT_FALSE(first.templates.empty());
  EXPECT_EQ(first.templates, second.templates);
  EXPECT_EQ(first.built, second.built);
  EXPECT_EQ(first.firstScene, "MenuScene");
  // The hero's sensors are attached once, by its template alone.
  int forwarders = 0;
  for (const std::string& line : second.built)
    if (line.rfind("Player/PlayerTrigger ", 0) == 0)
      forwarders += line.find("PlayerTriggerController") != std::string::npos;
  EXPECT_EQ(forwarders, 1);
}

TEST(GameSetup, LaunchOptionsBelongToTheirEngine) {
  engine::RunnerOptions options;
  options.cheats = true;
  options.level = 7;
  {
    engine::Engine engine;
    setupGame(engine, options);
    EXPECT_TRUE(LaunchOptions::of(engine).cheats);
    EXPECT_EQ(LaunchOptions::of(engine).level, 7);
  }
  engine::Engine fresh;
  EXPECT_FALSE(LaunchOptions::of(fresh).cheats);
  EXPECT_FALSE(LaunchOptions::of(fresh).level.has_value());
}

}  // namespace
}  // namespace teko::flowtest
