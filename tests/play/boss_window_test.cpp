// Each boss mid-attack on a real device, seen from where the play view looks:
// the posed model with its pattern of shots around it over a floor, saved as
// a picture, and checked against the same view without the fight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boss_fight_fixture.h"
#include "game/fixed_device_state.h"
#include "media/quad_vertex.h"
#include "media/skinned_model.h"
#include "media/texture_bank.h"
#include "play/bekura_boss.h"
#include "play/bone_boss.h"
#include "play/eye_boss.h"
#include "overlay/white_material.h"
#include "arithmetic/single_precision.h"
#include "tests/support/screen_point.h"
#include "tests/support/test_device.h"

namespace boss_test {
namespace {

constexpr UINT ViewSide = 512;
constexpr DWORD ClearColour = 0xFFC8C8FFu;  // the play view's sky
const std::string MediaFolder = BOSS_MEDIA_DIR;

// A box standing in for a boss model that the media generator has not made:
// half-size h, one coloured material, a normal per face, each face wound
// both ways so that it shows whatever the culling.
std::string StandInModel(float h, float r, float g, float b) {
  struct Face {
    D3DXVECTOR3 normal, across, up;
  };
  const Face faces[] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  std::ostringstream vertices, normals, polygons, polygonNormals;
  const char* separator = "";
  for (int f = 0; f < 6; ++f) {
    const Face& face = faces[f];
    for (const float a : {-1.0f, 1.0f}) {
      for (const float u : {-1.0f, 1.0f}) {
        const D3DXVECTOR3 corner = (face.normal + face.across * a + face.up * u) * h;
        vertices << separator << corner.x << ";" << corner.y << ";" << corner.z << ";";
        normals << separator << face.normal.x << ";" << face.normal.y << ";" << face.normal.z << ";";
        separator = ",";
      }
    }
    const int o = 4 * f;
    polygons << (f ? "," : "") << "4;" << o << "," << o + 1 << "," << o + 3 << "," << o + 2 << ";,4;" << o + 2 << ","
             << o + 3 << "," << o + 1 << "," << o << ";";
    polygonNormals << (f ? "," : "") << "4;" << o << "," << o + 1 << "," << o + 3 << "," << o + 2 << ";,4;" << o + 2
                   << "," << o + 3 << "," << o + 1 << "," << o << ";";
  }
  std::ostringstream x;
  x << "xof 0303txt 0032\nFrame Body { Mesh Box { 24; " << vertices.str() << "; 12; " << polygons.str() << ";\n"
    << "MeshNormals { 24; " << normals.str() << "; 12; " << polygonNormals.str() << "; }\n"
    << "MeshMaterialList { 1; 12; 0,0,0,0,0,0,0,0,0,0,0,0;; Material { " << r << ";" << g << ";" << b
    << ";1;; 0; 0;0;0;; 0;0;0;; } } } }\n";
  return x.str();
}

class BossWindowTest : public BossFightTest {
 protected:
  struct BossLook {
    int slot;
    const char* file;
    float standInSize;
    float r, g, b;
  };

  void SetUp() override {
    ASSERT_TRUE(context.Ok()) << context.CreateResult();
    device = context.Device();
    ASSERT_EQ(bank.InitGroups(TextureGroupCount, device), 0);
    for (const int group : {TexBullet, TexShadow, TexFlooar}) {
      const std::string base = MediaFolder + "/" + (TextureGroups[group].basePath + 2);
      ASSERT_EQ(bank.LoadGroup(group, 1, TextureGroups[group].quadCapacity, base.c_str()), 0) << base;
    }
    BuildBillboard();
    ActorState& shared = stage.scene->State();
    shared.textures = &bank;
    shared.meshes = &meshes;
    for (int i = 0; i < 3; ++i) shared.sharedMatrices[i] = &billboard[i];
  }

  void TearDown() override {
    for (SkinnedModel& model : models) model.ReleaseHierarchy();
    bank.ReleaseGroups();
  }

  // The generated model when the media are there, else a stand-in box.
  void LoadModel(const BossLook& look) {
    std::string path = MediaFolder + "/mesh/" + look.file;
    if (!std::filesystem::exists(path)) {
      path = ::testing::TempDir() + "standin_" + look.file;
      std::ofstream(path) << StandInModel(look.standInSize, look.r, look.g, look.b);
    }
    D3DCAPS9 caps{};
    device->GetDeviceCaps(&caps);
    SkinnedModel& model = models[look.slot == MeshEye ? 0 : look.slot == MeshBone ? 1 : 2];
    ASSERT_EQ(model.LoadFromFile(device, caps, path.c_str()), 0) << path;
    meshes.models[look.slot] = &model;
  }

  // The camera-facing turn of the play scene's billboards.
  void BuildBillboard() {
    const float viewY = -10.0f, viewZ = -40.0f;
    D3DXMatrixRotationX(&billboard[1], std::acos(viewZ / std::sqrt(viewY * viewY + viewZ * viewZ)) - SinglePi / 2);
    D3DXMatrixRotationZ(&billboard[2], SinglePi - std::acos(viewY / 10.0f));
    D3DXMatrixMultiply(&billboard[0], &billboard[1], &billboard[2]);
  }

  // The play view's camera over a runner at (0, 2, 0), and the game's fixed states.
  void SetPlayView() {
    const D3DXVECTOR3 eye(0.0f, 9.0f, 15.0f), at(0.0f, 2.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 2.0f * SinglePi / 7.0f, 1.0f, 1.0f, 1000.0f);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    SetFixedDeviceState(device, ViewSide, ViewSide);
  }

  // A floor of course tiles at the course's drawn height, from the camera to 500 ahead.
  void AddFloor() {
    for (float z = 10.0f; z > -500.0f; z -= 10.0f) {
      for (float x = -100.0f; x < 100.0f; x += 10.0f) {
        bank.AddQuad(TexFlooar, QuadVertex{x, -0.8f, z, 0, 0}, QuadVertex{x + 10, -0.8f, z, 1, 0},
                     QuadVertex{x, -0.8f, z - 10, 0, 1}, QuadVertex{x + 10, -0.8f, z - 10, 1, 1});
      }
    }
  }

  // One frame of the view in the play view's order: models, then the flat
  // pictures flushed once each.
  void DrawFrame(bool withFight) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, ClearColour, 1.0f, 0);
    device->BeginScene();
    SetPlayView();
    if (withFight) boss->Draw(device, nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetMaterial(&WhiteMaterial);
    device->SetFVF(QuadVertexFormat);
    AddFloor();
    bank.FlushGroup(TexFlooar, 0);
    if (withFight) {
      boss->DrawShadow(device);
      for (Actor* shot = stage.world.enemyShots; shot != nullptr; shot = shot->Next()) {
        shot->DrawShadow(device);
        shot->Draw(device, nullptr);
      }
    }
    bank.FlushGroup(TexShadow, 0);
    bank.FlushGroup(TexBullet, 0);
    device->EndScene();
  }

  // Where a world point lands in the view, in pixels.
  POINT Project(const D3DXVECTOR3& point) const {
    return karnoby_test::ScreenPoint(point, view, projection, ViewSide, ViewSide);
  }

  // Draws the view without and with the fight, saves the fight, and checks
  // what differs: the boss hangs from the top of the view, as the play view
  // looks 300 ahead from just above the runner, and its shots come down
  // the view toward the camera.
  void ShowFight(const char* picture) {
    DrawFrame(false);
    const std::vector<std::uint32_t> empty = context.ReadBackBuffer();
    DrawFrame(true);
    ASSERT_TRUE(context.SavePng(::testing::TempDir() + picture));
    const std::vector<std::uint32_t> fight = context.ReadBackBuffer();
    ASSERT_EQ(fight.size(), empty.size());
    const LONG bossX = Project(boss->State().position).x;
    int bossPixels = 0, shotPixels = 0;
    for (size_t i = 0; i < fight.size(); ++i) {
      if ((fight[i] & 0xFFFFFFu) == (empty[i] & 0xFFFFFFu)) continue;
      const LONG x = static_cast<LONG>(i % ViewSide), y = static_cast<LONG>(i / ViewSide);
      bossPixels += y < 40 && std::abs(x - bossX) < 100;
      shotPixels += y >= 40;
    }
    EXPECT_GT(bossPixels, 1000) << "the boss at the top of the view";
    EXPECT_GT(shotPixels, 200) << "shots on their way";
  }

  karnoby_test::TestDevice context{{.width = ViewSide, .height = ViewSide}};
  IDirect3DDevice9* device = nullptr;
  TextureBank bank;
  MeshTable meshes;
  SkinnedModel models[3];
  D3DXMATRIX billboard[3];
  D3DXMATRIX view, projection;
};

TEST_F(BossWindowTest, TheBonesBobAboveTheRunnerFiringTriplesAtIt) {
  LoadModel({MeshBone, "bone.x", 12.0f, 0.9f, 0.9f, 0.8f});
  Arrive<BoneBoss>();
  StepUntil([](const StepReport& r) { return r.phaseAfter == BonePhaseCircle; }, 100);
  StepUntil([](const StepReport& r) { return r.phaseAfter == BonePhaseBob; }, 100, 2.0f);
  StepUntil([](const StepReport&) { return false; }, 150);
  ShowFight("boss_bone_triples.png");
}

TEST_F(BossWindowTest, TheEyeFiresItsConeAtTheCamera) {
  LoadModel({MeshEye, "eye.x", 15.0f, 0.9f, 0.3f, 0.3f});
  Arrive<EyeBoss>();
  StepUntil([](const StepReport& r) { return r.phaseAfter == EyePhaseSmallOrbit; }, 200);
  StepUntil([](const StepReport& r) { return r.phaseAfter == 4; }, 200, 3.0f);
  StepUntil([](const StepReport&) { return false; }, 200);
  ShowFight("boss_eye_cone.png");
}

TEST_F(BossWindowTest, TheLastBossBobsBehindGroupsOfRings) {
  LoadModel({MeshBekura, "bekura.x", 15.0f, 0.3f, 0.7f, 0.3f});
  Arrive<BekuraBoss>();
  StepUntil([](const StepReport& r) { return r.phaseAfter == BekuraPhaseBob; }, 300);
  StepUntil([](const StepReport&) { return false; }, 120);
  ShowFight("boss_bekura_rings.png");
}

}  // namespace
}  // namespace boss_test
