// Materials and lights filled from a few values.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/material_light.h"

namespace {

// Checks that the two fill functions write whole structures: each test starts from memory full of
// a non-zero pattern, fills it and reads the fields back. This helper compares the four channels
// exactly, which works because the expected values are plain copies or zeros.
void ExpectColour(const D3DCOLORVALUE& c, float r, float g, float b, float a) {
  EXPECT_EQ(c.r, r);
  EXPECT_EQ(c.g, g);
  EXPECT_EQ(c.b, b);
  EXPECT_EQ(c.a, a);
}

TEST(FillMaterial, SetsDiffuseAndAmbientAndClearsTheRest) {
  D3DMATERIAL9 material;
  // A field the function forgot would keep this pattern and fail the zero checks below.
  std::memset(&material, 0x7F, sizeof material);
  EXPECT_EQ(FillMaterial(&material, 1.0f, 0.5f, 0.25f, 1.0f), &material);
  ExpectColour(material.Diffuse, 1.0f, 0.5f, 0.25f, 1.0f);
  ExpectColour(material.Ambient, 1.0f, 0.5f, 0.25f, 1.0f);
  ExpectColour(material.Specular, 0, 0, 0, 0);
  ExpectColour(material.Emissive, 0, 0, 0, 0);
  EXPECT_EQ(material.Power, 0.0f);
}

TEST(FillLight, PointsTheWhiteLightAlongItsNormalisedPosition) {
  D3DLIGHT9 light;
  std::memset(&light, 0x7F, sizeof light);
  EXPECT_EQ(FillLight(&light, D3DLIGHT_DIRECTIONAL, 0.0f, -2.0f, -2.0f), &light);
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  ExpectColour(light.Diffuse, 1, 1, 1, 0);
  EXPECT_EQ(light.Position.y, -2.0f);
  EXPECT_EQ(light.Position.z, -2.0f);
  EXPECT_EQ(light.Direction.x, 0.0f);
  // The position (0, -2, -2) has length 2.828, and -2 / 2.828 is -0.7071; the division is inexact,
  // hence the tolerance.
  EXPECT_NEAR(light.Direction.y, -0.7071f, 1e-4f);
  EXPECT_NEAR(light.Direction.z, -0.7071f, 1e-4f);
  EXPECT_EQ(light.Range, 1000.0f);
  ExpectColour(light.Specular, 0, 0, 0, 0);
  ExpectColour(light.Ambient, 0, 0, 0, 0);
  EXPECT_EQ(light.Falloff, 0.0f);
  EXPECT_EQ(light.Attenuation0 + light.Attenuation1 + light.Attenuation2, 0.0f);
  EXPECT_EQ(light.Theta + light.Phi, 0.0f);
}

}  // namespace
