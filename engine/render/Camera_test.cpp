/*
 * Checks the camera's conversions against positions worked out by hand, then its layer mask, its
 * lookup by tag and the resolution it depends on. Most expected pixels assume a 1280 by 720
 * screen, a field of view of 60 degrees and an orthographic half height of 5. Conversions are also
 * run backwards, so that an error in one direction shows up as a mismatch.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class CameraTest : public EngineTest {};

TEST_F(CameraTest, WorldToScreenPointForBothProjections) {
  auto* go = new GameObject("Cam");
  go->transform()->set_position({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  // The expected pixels below are written for this width, so another default would make them
  // meaningless.
  ASSERT_EQ(Screen::width(), 1280);
  struct Case {
    bool ortho;
    Vector3 world;
    Vector3 screen;
  };
  // Perspective 60 degrees: at distance 10 the half height is 10 tan 30.
  float half = 10 * std::tan(30 * Mathf::Deg2Rad);
  // The points sit on the middle or the edges of the view. In perspective, half is about 5.77, the
  // view's half height at distance 10, so that point lands on the top row, 720. In orthographic,
  // (-8.89, -5) is the bottom-left corner, pixel (0, 0).
  const Case cases[] = {
      {false, {0, 0, 0}, {640, 360, 10}},
      {false, {0, half, 0}, {640, 720, 10}},
      {false, {half * 16 / 9.0f, 0, 0}, {1280, 360, 10}},
      {true, {0, 5, 0}, {640, 720, 10}},
      {true, {-5 * 16 / 9.0f, -5, 0}, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    cam->orthographic = c.ortho;
    Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.ortho;
    EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.ortho;
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f) << c.ortho;
    Vector3 back = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(Vector3::Distance(back, c.world), 0, 0.01f) << "screen to world is the inverse, ortho " << c.ortho;
  }
  // A turned camera turns the point with it.
  go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  cam->orthographic = false;
  // A quarter turn about y points the camera along +x, so 4 units ahead of (0, 0, -10) is (4, 0,
  // -10).
  Vector3 ahead = cam->ScreenToWorldPoint({640, 360, 4});
  EXPECT_NEAR(ahead.x, 4, 1e-3f);
  EXPECT_NEAR(ahead.z, -10, 1e-3f);
  go->transform()->set_rotation(Quaternion::identity());
  cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the top-right quarter
  cam->orthographic = true;
  Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
  // The quarter starts at (640, 360) and measures 640 by 360, so a point on the camera's axis
  // lands in its middle: 640 + 320 = 960 and 360 + 180 = 540.
  EXPECT_NEAR(s.x, 960, 0.05f);
  EXPECT_NEAR(s.y, 540, 0.05f);
}

TEST_F(CameraTest, PixelsAcrossASphereInsideTheViewAndNoneOutside) {
  auto* go = new GameObject("Cam");
  auto* cam = go->AddComponent<Camera>();
  cam->farClipPlane = 100;
  // Every layer but 3 is drawn.
  cam->cullingMask = ~(1 << 3);
  ASSERT_EQ(Screen::height(), 720);
  // Perspective 60 degrees: at distance 10 the view is 20 tan 30 high.
  float high = 20 * std::tan(30 * Mathf::Deg2Rad);
  float halfWide = high / 2 * 16 / 9.0f;
  struct Case {
    bool ortho;
    Vector3 center;
    int layer;
    float pixels;
  };
  // All spheres have radius 1. In perspective the diameter of 2 is set against the view height at
  // the sphere's depth, about 11.55 at distance 10, which gives about 125 pixels. In orthographic
  // the height is 10 at every depth, so distances 10 and 90 both give 144. The centres 1.5 and 0.5
  // beyond the side edge lie about 1.05 and 0.35 from the slanted side plane, just over and well
  // under the radius.
  const Case cases[] = {
      {false, {0, 0, 10}, 0, 2 / high * 720},
      {false, {0, 0, 20}, 0, 1 / high * 720},
      {false, {0, 0, 10}, 3, 0},                       // a layer the camera does not draw
      {false, {0, 0, -2}, 0, 0},                       // behind
      {false, {0, 0, 101.5f}, 0, 0},                   // past the far plane
      {false, {0, 0, 100.5f}, 0, 2 / (high * 10.05f) * 720},  // reaching back over it
      {false, {halfWide + 1.5f, 0, 10}, 0, 0},         // wholly beside the view
      {false, {halfWide + 0.5f, 0, 10}, 0, 2 / high * 720},   // its near half inside
      {true, {0, 0, 10}, 0, 2 / 10.0f * 720},
      {true, {0, 0, 90}, 0, 2 / 10.0f * 720},
      {true, {0, 6.5f, 10}, 0, 0},
  };
  for (const Case& c : cases) {
    cam->orthographic = c.ortho;
    EXPECT_NEAR(cam->PixelsAcross(c.center, 1, c.layer), c.pixels, 0.05f)
        << "ortho " << c.ortho << " at " << c.center.x << " " << c.center.y << " " << c.center.z;
  }
}

TEST_F(CameraTest, SeesTheLayersOfItsCullingMaskReadModulo32) {
  auto* cam = (new GameObject("Cam"))->AddComponent<Camera>();
  struct Case {
    int mask;
    int layer;
    bool sees;
  };
  // Only the low five bits of the layer count: 35 & 31 is 3, which this mask leaves out, and 32 &
  // 31 is 0, which mask 1 includes.
  const Case cases[] = {
      {-1, 0, true},           {-1, 31, true},  // every layer, the sign bit too
      {1 << 31, 31, true},     {1 << 31, 30, false},
      {~(1 << 3), 3, false},   {~(1 << 3), 4, true},
      {~(1 << 3), 35, false},  {1, 32, true},  // past 31 the layer wraps round
      {0, 0, false},           {0, 31, false},
  };
  for (const Case& c : cases) {
    cam->cullingMask = c.mask;
    EXPECT_EQ(cam->Sees(c.layer), c.sees) << "mask " << c.mask << " layer " << c.layer;
  }
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesTheWorldPointDrawnThere) {
  auto* go = new GameObject("Cam");
  go->transform()->set_position({1, 2, -10});
  // Tilted and turned off the axes, so a ray that ignored part of the rotation would miss the
  // points.
  go->transform()->set_eulerAngles({10, 20, 0});
  auto* cam = go->AddComponent<Camera>();
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 4), Vector3(-2, 3, 1)}) {
      Vector3 screen = cam->WorldToScreenPoint(world);
      Ray ray = cam->ScreenPointToRay(Vector2(screen.x, screen.y));
      // The unit length is needed below, where a dot product is used as a distance along the ray.
      EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
      Vector3 along = world - ray.origin;
      // t marks the point of the ray nearest to the world point, so what remains between the two
      // is the ray's miss distance.
      float t = Vector3::Dot(along, ray.direction);
      EXPECT_GT(t, 0) << "in front";
      EXPECT_NEAR((ray.GetPoint(t) - world).magnitude(), 0, 1e-3) << ortho;
    }
  }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  auto* a = new GameObject("A");
  a->AddComponent<Camera>();
  // Being enabled is not enough: this camera's object has no MainCamera tag.
  EXPECT_EQ(Camera::main(), nullptr);
  auto* b = new GameObject("B");
  b->set_tag("MainCamera");
  auto* cam = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Disabling took only the tagged camera off the list; the untagged one stays.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, ResolutionAppliesAtOnceHeadlessAndRefusesEmptySizes) {
  Screen::SetResolution(800, 600, false);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  Screen::SetResolution(0, 600, true);
  // A refused size leaves the earlier one in force, even though only the width was zero.
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_TRUE(HasLog(LogType::Warning, "refused 0x600"));
}

}  // namespace
}  // namespace engine
