// Materials to and from a recording device.
#include <gtest/gtest.h>

#include <cstring>

#include "render/material.h"
#include "render/device/material_dx9.h"
#include "support/recording_manager.h"

using MaterialTest = RecordingManagerTest;

// Builds a material from four colours and a power, then checks that Set writes them to the device
// as seventeen consecutive floats, in the order the constructor took them.
TEST_F(MaterialTest, SetCopiesTheSeventeenFloatsInRecordOrder) {
  StartManager();
  const MaterialDX9 material({0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {0.9f, 1.0f, 1.1f, 1.2f},
                             {1.3f, 1.4f, 1.5f, 1.6f}, 17.0f);
  // The cast lets the non-const Set run on an object declared const.
  const_cast<MaterialDX9&>(material).Set();
  const float expected[17] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f,
                              1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 17.0f};
  // A bytewise comparison, so it holds only if the device record is exactly these seventeen floats
  // with nothing between them.
  EXPECT_EQ(std::memcmp(&device_->state.material, expected, sizeof(expected)), 0);
}

TEST_F(MaterialTest, GetThenSetLeavesTheDeviceMaterialUnchanged) {
  StartManager();
  // The specular and emissive values differ from ambient and from each other, so a Get that swaps
  // two fields would not round-trip unchanged.
  const D3DMATERIAL9 original{{1, 0.5f, 0.25f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 0}, {0.1f, 0, 0, 0}, 5.0f};
  device_->state.material = original;
  Material* material = Material::Create();
  EXPECT_NE(dynamic_cast<MaterialDX9*>(material), nullptr);
  EXPECT_EQ(material->diffuse, Color()) << "a new material is all zero";
  EXPECT_EQ(material->power, 0.0f);
  // Get fills the material's fields from the device record; diffuse becomes (1, 0.5, 0.25, 1).
  material->Get();
  EXPECT_EQ(material->diffuse, Color(1, 0.5f, 0.25f, 1));
  // Writing back what was just read must leave every byte of the device record as it was.
  material->Set();
  EXPECT_EQ(std::memcmp(&device_->state.material, &original, sizeof(original)), 0);
  EXPECT_EQ(log_->back(), "SetMaterial()");
  // The caller owns the object Create returns.
  delete material;
}
