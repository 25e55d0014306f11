// Skinned models drawn on the real device and read back: a column of two
// bones bending, the same picture through the software pass, and one model
// drawn in two poses in one frame. Pictures are saved beside the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "media/skinned_model.h"
#include "tests/support/model_files.h"
#include "tests/support/png_file.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::Blue;
using karnoby_test::Green;
using karnoby_test::Red;

constexpr UINT Size = 128;
constexpr float ViewUnits = 16.0f;  // the view shows x -8..8 and y -6..10
constexpr float ViewTop = 10.0f;
constexpr D3DCOLOR Background = D3DCOLOR_XRGB(0, 48, 0);

class ModelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    karnoby_test::TestDeviceOptions options;
    options.width = options.height = Size;
    options.behaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING;
    target = std::make_unique<karnoby_test::TestDevice>(options);
    ASSERT_TRUE(target->Ok()) << std::hex << target->CreateResult();
    device = target->Device();
    model_tests::WriteModel("models/column.x", model_tests::ColumnModel);
    SetUpView();
  }

  void TearDown() override {
    model.ReleaseHierarchy();
    EXPECT_EQ(target->ReleaseDevice(), 0u);
  }

  HRESULT Load(DWORD blendMatrices) {
    D3DCAPS9 caps{};
    device->GetDeviceCaps(&caps);
    caps.MaxVertexBlendMatrices = std::min(caps.MaxVertexBlendMatrices, blendMatrices);
    return model.LoadFromFile(device, caps, "models/column.x");
  }

  // An orthographic view down +z centred on y 2; one light along the view.
  void SetUpView() {
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye(0, 2, -10), at(0, 2, 0), up(0, 1, 0);
    device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    device->SetTransform(D3DTS_PROJECTION, D3DXMatrixOrthoLH(&projection, ViewUnits, ViewUnits, 1, 100));
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }

  // Draws each (x, time) pose of the model in one frame.
  void DrawPoses(std::initializer_list<std::pair<float, float>> poses) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Background, 1.0f, 0);
    device->BeginScene();
    for (const auto& [x, time] : poses) {
      D3DXMATRIX world;
      D3DXMatrixTranslation(&world, x, 0, 0);
      model.DrawAnimated(&world, time, 0);
    }
    device->EndScene();
  }

  // The colour at a point of the z = 0 plane.
  std::uint32_t At(float x, float y) const {
    const UINT px = static_cast<UINT>((x + ViewUnits / 2) * Size / ViewUnits);
    const UINT py = static_cast<UINT>((ViewTop - y) * Size / ViewUnits);
    return target->Pixel(px, py);
  }

  // Fully lit: blended normals still face the light.
  static bool IsRed(std::uint32_t c) { return Red(c) > 240 && Green(c) < 16 && Blue(c) < 16; }
  static bool IsBlue(std::uint32_t c) { return Blue(c) > 240 && Red(c) < 16 && Green(c) < 16; }
  static bool IsBackground(std::uint32_t c) { return (c & 0xFFFFFF) == (Background & 0xFFFFFF); }

  std::unique_ptr<karnoby_test::TestDevice> target;
  IDirect3DDevice9* device = nullptr;
  SkinnedModel model;
};

// Bone2 at a quarter turn folds the blue upper half to the left, into the
// band x -2..0, y 1.5..2.5; the red lower half stays upright.
TEST_F(ModelWindow, TwoBonesBend) {
  ASSERT_EQ(Load(4), S_OK);
  DrawPoses({{0.0f, 1.0f}});
  target->SavePng("skinned_model_bent.png");
  EXPECT_TRUE(IsRed(At(0.0f, 1.0f))) << std::hex << At(0.0f, 1.0f);
  EXPECT_TRUE(IsBlue(At(-1.3f, 2.0f))) << std::hex << At(-1.3f, 2.0f);
  EXPECT_TRUE(IsBackground(At(0.0f, 3.5f))) << std::hex << At(0.0f, 3.5f);
  EXPECT_TRUE(IsRed(At(-2.4f, 2.0f))) << "the cap follows Bone2: " << std::hex << At(-2.4f, 2.0f);
}

TEST_F(ModelWindow, SoftwarePassDrawsTheSamePicture) {
  ASSERT_EQ(Load(4), S_OK);
  DrawPoses({{0.0f, 1.0f}});
  const std::vector<std::uint32_t> hardware = target->ReadBackBuffer();
  model.ReleaseHierarchy();
  ASSERT_EQ(Load(1), S_OK);
  DrawPoses({{0.0f, 1.0f}});
  target->SavePng("skinned_model_software.png");
  EXPECT_EQ(target->ReadBackBuffer(), hardware);
  EXPECT_FALSE(device->GetSoftwareVertexProcessing());
  DWORD blend = 1;
  device->GetRenderState(D3DRS_VERTEXBLEND, &blend);
  EXPECT_EQ(blend, 0u);
}

TEST_F(ModelWindow, OneModelInTwoPosesInOneFrame) {
  ASSERT_EQ(Load(4), S_OK);
  DrawPoses({{-4.0f, 0.0f}, {4.0f, 1.0f}});
  target->SavePng("skinned_model_two_poses.png");
  // Left: straight, blue from y 2 to 4.
  EXPECT_TRUE(IsRed(At(-4.0f, 1.0f)));
  EXPECT_TRUE(IsBlue(At(-4.0f, 3.0f))) << std::hex << At(-4.0f, 3.0f);
  // Right: the same model bent, drawn after the straight one in the same frame.
  EXPECT_TRUE(IsRed(At(4.0f, 1.0f)));
  EXPECT_TRUE(IsBackground(At(4.0f, 3.0f))) << std::hex << At(4.0f, 3.0f);
  EXPECT_TRUE(IsBlue(At(2.7f, 2.0f))) << std::hex << At(2.7f, 2.0f);
}

TEST_F(ModelWindow, MissingTextureLeavesOnlyItsSubsetUntextured) {
  ASSERT_TRUE(karnoby_test::WritePng("models/green.png", 8, 8, std::vector<std::uint32_t>(64, 0xFF00FF00u)));
  model_tests::WriteModel("models/sign.x", model_tests::TexturedModel);
  D3DCAPS9 caps{};
  device->GetDeviceCaps(&caps);
  ASSERT_EQ(model.LoadFromFile(device, caps, "models/sign.x"), S_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Background, 1.0f, 0);
  device->BeginScene();
  D3DXMATRIX world;
  model.DrawAnimated(D3DXMatrixIdentity(&world), 0.0f, 0);
  device->EndScene();
  target->SavePng("skinned_model_textures.png");
  const std::uint32_t textured = At(-1.0f, 1.0f), plain = At(1.5f, 1.0f);
  EXPECT_TRUE(Green(textured) > 240 && Red(textured) < 16 && Blue(textured) < 16) << std::hex << textured;
  EXPECT_TRUE(Red(plain) > 240 && Green(plain) > 240 && Blue(plain) > 240) << std::hex << plain;
}

}  // namespace
