// Every generated model and texture group on a real device, in the game's
// light: each picture is saved to look at, and checked for having drawn
// something and for every texture it names having loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "world/media_tables.h"
#include "generated_media.h"
#include "media/skinned_model.h"
#include "media/texture_bank.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::TestDevice;

// Width and height of the square back buffer; the projection's aspect of 1 relies on the two being
// equal.
constexpr UINT Side = 256;
// The clear colour is also what Covered() counts as empty, so a model pixel of exactly this colour
// would not count as drawn.
constexpr D3DCOLOR Sky = D3DCOLOR_XRGB(200, 200, 255);

// Creating a folder that already exists does nothing, so each test can call this freely. The
// trailing slash lets callers append a bare file name.
std::string PictureFolder() {
  std::filesystem::create_directories(KARNOBY_TEST_PICTURES);
  return std::string(KARNOBY_TEST_PICTURES) + "/";
}

// How a model is shown: what to look at, from how far, turned how, at which time.
struct View {
  MeshSlot slot;
  const char* picture;
  // The camera looks at this point, and the eye is placed relative to it.
  D3DXVECTOR3 centre;
  // Scales the eye offset (0.45, 0.35, 1), whose length is about 1.15, so a distance of 6 puts the
  // eye about 6.9 units away.
  float distance;
  float yaw;  // enemies face the camera, as they do when they come
  float time;
  // The animation set handed to DrawAnimated.
  DWORD set;
  float alphaReference;  // course pieces are drawn with 240
};

constexpr float Facing = 3.1415927f;
// Rows are filled by position, so their order must follow the fields of View. The distances must
// also keep each model between the near plane at 1 and the far plane at 1000.
const View Views[] = {
    {MeshNekoHead, "nekoHead", {0, 3.5f, 0}, 6, 0, 0.1f, 1, 16},
    {MeshNekoMune, "nekoMune", {0, 2.5f, 0}, 7, 0, 0.1f, 1, 16},
    {MeshNekoLeg, "nekoLeg", {0, 1, 0}, 7, 0, 0.1f, 1, 16},
    {MeshNaruto, "naruto", {0, 1.5f, 0}, 14, 0, 0, 0, 16},
    {MeshOharai, "oharai", {0, 1, -7}, 20, 0, 0, 0, 16},
    {MeshSasori, "sasori", {0, 1.5f, 0}, 9, Facing, 1, 0, 16},
    {MeshEnemy2, "enemy2", {0, 1.5f, 0}, 9, Facing, 1, 0, 16},
    {MeshTourou, "tourou", {0, 2, 0}, 9, Facing, 1, 0, 16},
    {MeshImo, "imo", {0, 1, 0}, 9, Facing, 1, 0, 16},
    {MeshBekura, "bekura", {0, -15, 0}, 120, Facing, 1, 0, 16},
    {MeshEye, "eye", {0, 0, 0}, 150, Facing, 1, 0, 16},
    {MeshBone, "bone", {0, 0, 0}, 110, Facing, 1, 0, 16},
    {MeshTorii, "torii", {0, 13, 0}, 45, 0, 0, 0, 240},
    {MeshKomainu, "komainu", {0, 15, 0}, 45, 0, 0, 0, 240},
    {MeshTake, "take", {0, 35, 0}, 90, 0, 0, 0, 240},
    {MeshIwa, "iwa", {0, 3, 0}, 40, 0, 0, 0, 240},
    {MeshYasiro, "yasiro", {0, 15, 0}, 60, 0, 0, 0, 240},
    {MeshWood, "wood", {0, 20, 0}, 60, 0, 0, 0, 240},
    {MeshSuiheisen, "suiheisen", {0, -5, -35}, 40, 0, 0, 0, 16},
};

class GeneratedMediaOnScreen : public ::testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test body, so the tests can use the device
  // without checking it again.
  void SetUp() override {
    generated_media::EnterRunFolder();
    karnoby_test::TestDeviceOptions options;
    options.width = options.height = Side;
    screen = std::make_unique<TestDevice>(options);
    ASSERT_TRUE(screen->Ok());
    device = screen->Device();
    // The tests pass these capabilities to LoadFromFile along with the device.
    device->GetDeviceCaps(&caps);
    SetGameStates();
  }

  // The fixed states the game draws its view with: one white light from
  // above and behind the camera, white ambient, alpha blending and testing.
  void SetGameStates() {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    // A light's direction is the way it travels: down and towards -z. It therefore comes from
    // above and from +z, the side on which both model tests put the eye. Normalised it is about
    // (0, -0.71, -0.71).
    D3DXVECTOR3 direction(0, -2, -2);
    D3DXVec3Normalize(reinterpret_cast<D3DXVECTOR3*>(&light.Direction), &direction);
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    // Only alpha strictly above the reference passes, so a reference of 240 keeps 241 to 255. The
    // reference itself is set by each model test, since it differs between models.
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    D3DXMATRIX projection;
    // The field of view is two sevenths of pi, about 51 degrees. The projection stays set for the
    // whole test unless the test replaces it, as the texture test does.
    D3DXMatrixPerspectiveFovLH(&projection, 2 * 3.1415927f / 7, 1, 1, 1000);
    device->SetTransform(D3DTS_PROJECTION, &projection);
  }

  // The share of the picture that is not the clear colour.
  float Covered() const {
    // Must run after the scene has ended and before the next Clear, since it reads whatever the
    // back buffer holds at that moment.
    const std::vector<std::uint32_t> pixels = screen->ReadBackBuffer();
    int covered = 0;
    // The top byte is masked off because the alpha left in the back buffer says nothing about
    // whether the colour changed. Each differing pixel adds one.
    for (std::uint32_t p : pixels) covered += (p & 0xFFFFFF) != (Sky & 0xFFFFFF);
    return static_cast<float>(covered) / static_cast<float>(pixels.size());
  }

  std::unique_ptr<TestDevice> screen;
  IDirect3DDevice9* device = nullptr;
  D3DCAPS9 caps{};
};

// Walks siblings in the loop and children by recursion; a null frame ends both. The cast below
// needs every container in the tree to have been made as a ModelMeshContainer.
void ExpectEveryNamedTextureLoaded(const D3DXFRAME* frame, const char* file) {
  for (; frame != nullptr; frame = frame->pFrameSibling) {
    for (auto* c = frame->pMeshContainer; c != nullptr; c = c->pNextMeshContainer) {
      const auto* container = static_cast<const ModelMeshContainer*>(c);
      for (DWORD m = 0; m < c->NumMaterials; ++m) {
        // A material without a file name is allowed to have no texture. Where there is a name, the
        // texture at the same index must exist.
        if (c->pMaterials[m].pTextureFilename != nullptr) {
          EXPECT_NE(container->textures[m], nullptr) << file << ": " << c->pMaterials[m].pTextureFilename;
        }
      }
    }
    ExpectEveryNamedTextureLoaded(frame->pFrameFirstChild, file);
  }
}

TEST_F(GeneratedMediaOnScreen, EveryModelDrawsWithItsTextures) {
  const std::string folder = PictureFolder();
  for (const View& view : Views) {
    SkinnedModel model;
    // The slot picks the file, so a row's picture name serves only for the saved image and the
    // failure messages.
    ASSERT_EQ(model.LoadFromFile(device, caps, MeshFiles[view.slot]), S_OK) << view.picture;
    ExpectEveryNamedTextureLoaded(model.Root(), view.picture);
    // For nekoHead, centre (0, 3.5, 0) and distance 6 give an eye at (2.7, 5.6, 6).
    const D3DXVECTOR3 eye = view.centre + D3DXVECTOR3(0.45f, 0.35f, 1) * view.distance;
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX look, world;
    D3DXMatrixLookAtLH(&look, &eye, &view.centre, &up);
    device->SetTransform(D3DTS_VIEW, &look);
    device->SetRenderState(D3DRS_ALPHAREF, static_cast<DWORD>(view.alphaReference));
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Sky, 1, 0);
    device->BeginScene();
    D3DXMatrixRotationY(&world, view.yaw);
    model.DrawAnimated(&world, view.time, view.set);
    device->EndScene();
    // Saved ahead of the coverage check, and neither check stops the test, so a model that draws
    // nothing still leaves its picture and the loop goes on.
    EXPECT_TRUE(screen->SavePng(folder + view.picture + ".png"));
    // One percent of 65536 pixels, so at least 656 must differ from the sky.
    EXPECT_GT(Covered(), 0.01f) << view.picture;
    model.ReleaseHierarchy();
  }
}

// The three parts together, running, seen from the game's camera behind.
TEST_F(GeneratedMediaOnScreen, TheRunnerAssemblesFromItsThreeParts) {
  // Indexed directly by slot, so the three neko slots must have the values 0 to 2 in some order.
  SkinnedModel parts[3];
  const D3DXVECTOR3 eye(2, 5, 7), at(0, 2, 0), up(0, 1, 0);
  D3DXMATRIX look, world;
  D3DXMatrixLookAtLH(&look, &eye, &at, &up);
  device->SetTransform(D3DTS_VIEW, &look);
  device->SetRenderState(D3DRS_ALPHAREF, 16);
  for (MeshSlot slot : {MeshNekoMune, MeshNekoHead, MeshNekoLeg}) {
    ASSERT_EQ(parts[slot].LoadFromFile(device, caps, MeshFiles[slot]), S_OK);
  }
  // The pose number is used as the animation set. The time stays at 0.12, so the pictures differ
  // only by set.
  for (int pose = 0; pose < 6; ++pose) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Sky, 1, 0);
    device->BeginScene();
    for (MeshSlot slot : {MeshNekoMune, MeshNekoHead, MeshNekoLeg}) {
      // All three parts share one world matrix, which is what makes them meet as one figure. The
      // turn of 2.6 radians is about 149 degrees.
      D3DXMatrixRotationY(&world, 2.6f);
      parts[slot].DrawAnimated(&world, 0.12f, static_cast<DWORD>(pose));
    }
    device->EndScene();
    EXPECT_TRUE(screen->SavePng(PictureFolder() + "runner_set" + std::to_string(pose) + ".png"));
    EXPECT_GT(Covered(), 0.05f);
  }
  for (SkinnedModel& part : parts) part.ReleaseHierarchy();
}

// Each group's frames side by side on a grey ground, as they are stored.
TEST_F(GeneratedMediaOnScreen, EveryTextureGroupLoadsAllItsFrames) {
  TextureBank bank;
  ASSERT_EQ(bank.InitGroups(TextureGroupCount, device), 0);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // With all three transforms at identity the quad corners are already clip coordinates, from -1
  // to 1 across the picture.
  for (auto state : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) device->SetTransform(state, &identity);
  // The quads have no normals to light. Alpha blending stays on from SetGameStates, so transparent
  // texels let the grey ground show, while switching off the alpha test keeps faint texels
  // visible.
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  // The Clear below leaves the depth buffer alone, so depth testing must be off for the quads to
  // be independent of what it holds.
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
  for (int group = 0; group < TextureGroupCount; ++group) {
    const TextureGroupInfo& info = TextureGroups[static_cast<size_t>(group)];
    ASSERT_EQ(bank.LoadGroup(group, static_cast<UINT>(info.frameCount), static_cast<UINT>(info.quadCapacity), info.basePath), S_OK)
        << info.basePath;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(96, 96, 96), 1, 0);
    device->BeginScene();
    const float width = 2.0f / static_cast<float>(info.frameCount);
    for (int frame = 0; frame < info.frameCount; ++frame) {
      IDirect3DTexture9* texture = bank.FrameTexture(group, frame);
      ASSERT_NE(texture, nullptr) << info.basePath << frame;
      D3DSURFACE_DESC desc{};
      texture->GetLevelDesc(0, &desc);
      // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
      EXPECT_EQ(desc.Width & (desc.Width - 1), 0u) << "sizes are powers of two";
      EXPECT_EQ(desc.Height & (desc.Height - 1), 0u);
      // With four frames the width is 0.5, so frame 1 runs from -0.5 to -0.025. The remaining five
      // percent is the gap before the next frame.
      const float x0 = -1 + width * static_cast<float>(frame), x1 = x0 + width * 0.95f;
      // Four strip corners in the order top left, top right, bottom left, bottom right. Each is x,
      // y, z, u, v: five floats, which gives the 20 byte stride below and matches the vertex
      // format set above.
      const float quad[] = {x0, 1, 0.5f, 0, 0, x1, 1, 0.5f, 1, 0, x0, -1, 0.5f, 0, 1, x1, -1, 0.5f, 1, 1};
      device->SetTexture(0, texture);
      device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 20);
    }
    device->EndScene();
    // Drops the first ten characters of the path, so every base path must be at least that long
    // and the rest must be usable in a file name.
    std::string name = info.basePath + 10;
    EXPECT_TRUE(screen->SavePng(PictureFolder() + "texture_" + name + ".png"));
  }
  bank.ReleaseGroups();
}

}  // namespace
