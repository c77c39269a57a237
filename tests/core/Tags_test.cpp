// Tags and layers as the handlers compare them.
#include "core/Tags.h"

#include <gtest/gtest.h>

#include "platform/physics/Layers.h"

using namespace teko;

namespace {

// The test is a case-sensitive substring match: "MovingPlatformY" counts wherever the word stands
// in it, while "platform" in lower case and the empty tag do not.
TEST(Tags, OnlyTagsContainingPlatformCountAsMovingPlatforms) {
  for (auto tag : {Tags::PlatformFixedUpdate, Tags::PhysicsJointPlatform,
                   std::string_view("MovingPlatformY"), std::string_view("Platform")})
    EXPECT_TRUE(isPlatformTag(tag)) << tag;
  for (auto tag : {Tags::Physics, Tags::Bridge, Tags::Untagged, std::string_view("platform"),
                   std::string_view("")})
    EXPECT_FALSE(isPlatformTag(tag)) << tag;
}

// The layer constants and the engine's name table are separate definitions; this keeps them in
// step, so a renumbered layer shows up here.
TEST(Layers, TheLayersNamedInCodeAreTheEnginesLayersOfThoseNames) {
  EXPECT_EQ(engine::Layers::layerToName(Layers::Default), "Default");
  EXPECT_EQ(engine::Layers::layerToName(Layers::Default2), "Default2");
  EXPECT_EQ(engine::Layers::layerToName(Layers::Water), "Water");
  EXPECT_EQ(engine::Layers::layerToName(Layers::Bullet), "Bullet");
}

}  // namespace
