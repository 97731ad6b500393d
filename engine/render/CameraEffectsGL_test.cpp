// The scene's fog, the camera effects (bloom, motion blur, the flare layer)
// and mirrored meshes, drawn offscreen.
#include <gtest/gtest.h>

#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

// Draws small scenes into a 160 by 120 target and compares single pixels with the expected
// colours. The fixture puts a tagged camera at z -5 on a black background, and tests add quads in
// front of it, so a pixel's brightness comes from the quad and the effect under test. Reading a
// pixel first steps the engine, which matters for effects that depend on the previous picture.
constexpr int kW = 160, kH = 120;

class GLCameraEffectsTest : public GLTest {
 protected:
  GLCameraEffectsTest() : GLTest(kW, kH) {}
  Camera* camera = nullptr;
  void SetUp() override {
    GLTest::SetUp();
    auto* go = new GameObject("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({0, 0, -5});
    camera = go->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
  }
  // An unlit quad of a colour facing the camera, at a depth.
  GameObject* Quad(const Color& color, float z, float size = 2) {
    auto* go = new GameObject("Quad");
    go->transform()->set_position({0, 0, z});
    go->transform()->set_localScale({size, size, 1});
    go->AddComponent<MeshFilter>()->primitive = "Quad";
    auto* r = go->AddComponent<MeshRenderer>();
    r->material.color = color;
    r->material.lit = false;
    // Called once the primitive has been chosen, so that Awake runs with "Quad" in place.
    go->GetComponent<MeshFilter>()->Awake();
    return go;
  }
  // Each call advances the engine before reading, so two calls in a row sample two successive
  // pictures.
  Color Centre() {
    Step();
    auto frame = Frame();
    return frame->GetPixel(kW / 2, kH / 2);
  }
};

TEST_F(GLCameraEffectsTest, LinearFogTakesFarMeshesTowardTheFogColourAndTheSwitchTurnsItOff) {
  Quad({1, 0, 0, 1}, 15, 8);  // 20 m in front of the camera
  RenderSettings::fogColor = {0, 0, 1, 1};
  // The quad is 20 units away, so the fog share is (20 - 10) / (30 - 10) = 0.5: red falls from 1
  // to 0.5 and blue rises from 0 to 0.5.
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  RenderSettings::fog = true;
  Color fogged = Centre();
  EXPECT_NEAR(fogged.r, 0.5f, 0.05f) << "half way through the fog";
  EXPECT_NEAR(fogged.b, 0.5f, 0.05f);
  RenderSettings::fog = false;
  Color clear = Centre();
  EXPECT_NEAR(clear.r, 1, 0.02f);
  EXPECT_NEAR(clear.b, 0, 0.02f);
}

TEST_F(GLCameraEffectsTest, ASceneAuthorsItsFogAndTheNextSceneStartsWithout) {
  WriteContent("Scenes/Foggy.json", R"({"renderSettings": {"fog": true, "fogColor": [0.2, 0.3, 0.4],
    "fogMode": 2, "fogDensity": 0.05}, "objects": []})");
  WriteContent("Scenes/Clear.json", R"({"objects": []})");
  UseTestContent();
  ASSERT_TRUE(SceneManager::LoadScene("Foggy"));
  EXPECT_TRUE(RenderSettings::fog);
  // The scene file gives the mode as the number 2, which must arrive as this enum value.
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
  EXPECT_FLOAT_EQ(RenderSettings::fogColor.g, 0.3f);
  // This scene has no renderSettings block, so fog must go back to off instead of carrying over
  // from the scene before.
  ASSERT_TRUE(SceneManager::LoadScene("Clear"));
  EXPECT_FALSE(RenderSettings::fog);
}

TEST_F(GLCameraEffectsTest, BloomLetsABrightMeshGlowOverItsSurroundings) {
  // At distance 5 the view is about 5.77 units high over 120 pixels, so the square reaches about
  // 12.5 pixels from the centre. The sample at 16 pixels lies just outside it and is black without
  // bloom.
  Quad({1, 1, 1, 1}, 0, 1.2f);
  auto near = [&] {
    Step();
    auto frame = Frame();
    return frame->GetPixel(kW / 2 + 16, kH / 2);  // just beside the white square
  };
  Color plain = near();
  auto* bloom = camera->gameObject()->AddComponent<FastBloom>();
  // The white square lies above this threshold and the black background below it, so the square is
  // the source of the glow.
  bloom->threshold = 0.5f;
  bloom->intensity = 1;
  Color glowing = near();
  EXPECT_LT(plain.r, 0.02f);
  EXPECT_GT(glowing.r, plain.r + 0.03f) << "the glow spills beside it";
  EXPECT_NEAR(Centre().r, 1, 0.02f) << "the square itself stays white";
  bloom->set_enabled(false);
  EXPECT_LT(near().r, 0.02f) << "switched off";
}

TEST_F(GLCameraEffectsTest, MotionBlurKeepsAShareOfTheLastPicture) {
  // Size 6 is more than the view's height of about 5.77 at this distance, so the centre pixel is
  // well inside the quad.
  GameObject* quad = Quad({1, 1, 1, 1}, 0, 6);
  auto* blur = camera->gameObject()->AddComponent<BlurEffect>();
  blur->blurAmount = 0.5f;
  // The first picture must be fully white: blending it with a black predecessor would give 0.5.
  EXPECT_NEAR(Centre().r, 1, 0.02f);
  quad->SetActive(false);
  // With the quad gone, the new picture is black and half of the old one is kept: 1 becomes 0.5,
  // and the next call halves that to 0.25.
  EXPECT_NEAR(Centre().r, 0.5f, 0.03f) << "half of the white that was there";
  EXPECT_NEAR(Centre().r, 0.25f, 0.03f);
  blur->set_enabled(false);
  EXPECT_LT(Centre().r, 0.02f);
}

TEST_F(GLCameraEffectsTest, ADisabledFlareLayerHidesTheLensFlare) {
  auto* flare = (new GameObject("Flare"))->AddComponent<LensFlare>();
  flare->transform()->set_position({0, 0, 30});
  // Visibility is positive both without a flare layer and with an enabled one; only a layer that
  // is present but disabled brings it to 0.
  EXPECT_GT(flare->Visibility(), 0) << "a camera without a flare layer shows flares";
  auto* layer = camera->gameObject()->AddComponent<FlareLayer>();
  EXPECT_GT(flare->Visibility(), 0);
  layer->set_enabled(false);
  EXPECT_EQ(flare->Visibility(), 0);
}

// Mirroring: a negative scale or a half turn about y shows the back the
// other way round, and the faces still face the camera.
TEST_F(GLCameraEffectsTest, AMeshMirroredByANegativeScaleIsStillDrawn) {
  GameObject* quad = Quad({0, 1, 0, 1}, 0, 2);
  EXPECT_GT(Centre().g, 0.9f);
  // Negating one axis reverses the winding of the triangles. Culling by the unchanged winding
  // would drop them and leave the black background at the centre.
  quad->transform()->set_localScale({-2, 2, 1});
  EXPECT_GT(Centre().g, 0.9f) << "its faces wind the other way but still face the camera";
}

}  // namespace
}  // namespace engine
