// Registers this folder's scenes, object templates and trace writers with the engine.
#include "services/ServicesRegistry.h"

#include "platform/Engine.h"
#include "platform/EngineModule.h"
#include "platform/TraceLine.h"
#include "services/HouseAdverts.h"
#include "services/Services.h"

namespace teko {
namespace {

// Pumps the services at the end of every frame.
class ServicesModule final : public engine::EngineModule {
 public:
  explicit ServicesModule(engine::Engine& engine) : engine_(engine) {}
  int order() const override { return 100; }
  void endFrame() override {
    if (Services* s = Services::find(engine_)) s->frame(engine_);
  }

 private:
  engine::Engine& engine_;
};

std::string_view showingName(HouseAdverts::Showing s) {
  switch (s) {
    case HouseAdverts::Showing::Interstitial:
      return "interstitial";
    case HouseAdverts::Showing::Rewarded:
      return "rewarded";
    case HouseAdverts::Showing::AppOpen:
      return "app_open";
    case HouseAdverts::Showing::None:
      break;
  }
  return {};
}

}  // namespace

void registerServices(engine::Engine& engine) {
  Services& services = Services::of(engine);
  if (services.isSetUp()) return;
  services.setUp(engine);
  engine.addModule(std::make_unique<ServicesModule>(engine));
  // The advert on screen, in the trace, when the built-in service runs.
  if (services.houseAdverts())
    engine.addTraceWriter([&engine](engine::TraceLine& line) {
      Services* s = Services::find(engine);
      HouseAdverts* house = s ? s->houseAdverts() : nullptr;
      if (!house) return;
      const std::string_view showing = showingName(house->showing());
      if (showing.empty())
        line.set("advert", nullptr);
      else
        line.set("advert", std::string(showing));
    });
}

}  // namespace teko
