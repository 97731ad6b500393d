/*
 * Draws small scenes with the OpenGL renderer and compares single pixels of the finished frame
 * with colours worked out by hand. A test builds objects or loads a scene, calls Step() to run a
 * frame, then takes the picture with Frame() and probes it; a change to the scene is looked for
 * only after a further Step(). Pixel coordinates count from the bottom left corner, and the
 * literal ones hold for the fixture's window size. Some tests also read the renderer's own
 * counters of draw calls and triangles, where the picture alone could not tell how it was made.
 * Settings such as RenderSettings, QualitySettings, Screen and RenderTexture::active are static,
 * so a test sets the ones its numbers depend on before it steps.
 */
#include "engine/render/GLRenderer.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/scene/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenSprite.h"
#include "engine/render/ScreenText.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

// Many probes below are literals worked out for this size. An orthographic camera of size 1 shows
// 2 units over 120 rows, so one unit is 60 pixels and the world's origin lands on (80, 60).
// Changing either number moves the points where the tests must look.
constexpr int kWidth = 160, kHeight = 120;

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Gives each test a window of kWidth by kHeight through GLTest, and a helper for cameras that fill
// their view with one known colour, so that a probe beside the objects has an exact value to
// expect.
class GLRendererTest : public GLTest {
 protected:
  GLRendererTest() : GLTest(kWidth, kHeight) {}
  // Returns the object and not the camera, since callers also move it, switch it off or add
  // components to it. The camera keeps its default depth, rect and perspective view until the
  // caller changes them.
  GameObject* MakeCamera(const char* name, const Vector3& pos, const Color& bg) {
    auto* go = new GameObject(name);
    go->transform()->set_position(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = bg;
    return go;
  }
};

// The numbers here are what the probes rest on. The box spans 2 units about the origin, and the
// unrotated light shines along +z, straight onto the face turned to the camera at z -5. The badge
// covers x 130 to 154 and y 4 to 20, and the title starts at (4, 100).
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": [0.1, 0.2, 0.3]}]},
  {"name": "Sun", "rotation": [0, 0, 0],
   "components": [{"type": "Light", "lightType": 1, "intensity": 0.5}]},
  {"name": "Box", "scale": [2, 2, 2],
   "components": [{"type": "MeshFilter", "primitive": "Cube"},
                  {"type": "MeshRenderer", "material": {"color": [0.8, 0.4, 0.2]}}]},
  {"name": "Title", "components": [{"type": "ScreenText", "text": "Quindle", "position": [4, 100],
                                     "fontSize": 16, "color": [1, 1, 1]}]},
  {"name": "Badge", "components": [{"type": "ScreenSprite", "rect": [130, 4, 24, 16], "color": [0, 1, 0]}]}
]})";

// Follows an authored scene the whole way: JSON to objects, objects to a frame, the frame to a PNG
// file and back into a texture, whose pixels are then checked.
TEST_F(GLRendererTest, AuthoredSceneDrawsLitBoxTextAndSpriteIntoPng) {
  WriteContent("Scenes/Shot.json", kScene);
  UseTestContent();
  ASSERT_TRUE(SceneManager::LoadScene("Shot"));
  Step();
  auto framePtr = Frame();
  Texture2D& frame = *framePtr;
  std::string png = dataDir + "/shot.png";
  ASSERT_TRUE(WriteAllBytes(png, frame.EncodeToPNG()));

  // Read the file back, so the test checks what the PNG holds.
  std::ifstream in(png, std::ios::binary);
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function named bytes instead of filling a vector from the stream.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The starting size is a placeholder. LoadImage has to give the texture the size of the picture,
  // which the next checks confirm.
  Texture2D shot(1, 1);
  ASSERT_TRUE(shot.LoadImage(bytes));
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);

  // The front face looks straight into the light: colour x (ambient + 0.5).
  const Color box{0.8f * (0.25f + 0.5f), 0.4f * (0.25f + 0.5f), 0.2f * (0.28f + 0.5f)};
  const Color background{0.1f, 0.2f, 0.3f};
  // The sum comes to (0.6, 0.3, 0.156): red is 0.8 x 0.75, and blue uses the slightly higher blue
  // ambient, 0.2 x 0.78.
  ExpectColor(shot, kWidth / 2, kHeight / 2, box, "box centre");
  ExpectColor(shot, 5, 5, background, "bottom-left corner");
  ExpectColor(shot, kWidth - 40, kHeight - 5, background, "top right");
  // The middle of the badge. The next probe, at y 24, is four rows above its upper edge at y 20,
  // which also shows that the rect is measured upwards from the bottom.
  ExpectColor(shot, 142, 12, {0, 1, 0}, "sprite");
  ExpectColor(shot, 142, 24, background, "above the sprite");

  // Counts pixels high in both red and blue. Only the white title can pass: the box reaches 0.6 in
  // red, the background 0.3 in blue, and the badge has neither.
  int bright = 0;
  for (int y = 95; y < 118; ++y)
    for (int x = 0; x < 70; ++x)
      if (shot.GetPixel(x, y).r > 0.8f && shot.GetPixel(x, y).b > 0.8f) ++bright;
  // The scan covers 23 rows of 70 pixels, 1610 in all. More than 30 bright ones prove that strokes
  // were drawn; the upper limit of 1200 rules out a solid block.
  EXPECT_GT(bright, 30) << "text pixels";
  // The text has gaps between its strokes, so it is not one filled block.
  EXPECT_LT(bright, 60 * 20);
}

// Checks that light falling on the back of a face adds nothing and takes nothing away.
TEST_F(GLRendererTest, BoxSidesAwayFromTheLightGetOnlyAmbient) {
  WriteContent("Scenes/Shot.json", kScene);
  UseTestContent();
  ASSERT_TRUE(SceneManager::LoadScene("Shot"));
  // Light from behind the box: the face seen by the camera is unlit.
  GameObject::Find("Sun")->transform()->set_eulerAngles({0, 180, 0});
  // The turned light shines along -z, the same way the visible face looks, so its share must stop
  // at zero instead of going negative. What remains is the ambient part, (0.2, 0.1, 0.056).
  Step();
  auto framePtr = Frame();
  Texture2D& frame = *framePtr;
  ExpectColor(frame, kWidth / 2, kHeight / 2, {0.8f * 0.25f, 0.4f * 0.25f, 0.2f * 0.28f}, "shaded face");
}

// Depth, not the order of creation, must decide which camera draws first. The full-window camera
// is made after the right one, so if creation decided, its red clear would wipe out the green
// half.
TEST_F(GLRendererTest, CamerasDrawByDepthIntoTheirViewports) {
  GameObject* right = MakeCamera("Right", {0, 0, -5}, {0, 1, 0});
  // The rect is in fractions of the window: this one covers x 80 to 159, the full height.
  right->GetComponent<Camera>()->rect = {0.5f, 0, 0.5f, 1};
  right->GetComponent<Camera>()->depth = 1;
  MakeCamera("Full", {0, 0, -5}, {1, 0, 0});  // enabled later but deeper down
  GameObject* overlay = MakeCamera("Overlay", {0, 0, -5}, {0, 0, 1});
  // The highest depth draws last, over both others. Its own background is blue, so blue at either
  // probe would mean that a depth-only clear had touched the colour.
  overlay->GetComponent<Camera>()->depth = 2;
  overlay->GetComponent<Camera>()->clearFlags = CameraClearFlags::Depth;  // keeps the colour below
  Step();
  auto framePtr = Frame();
  Texture2D& frame = *framePtr;
  ExpectColor(frame, 10, 60, {1, 0, 0}, "left half");
  ExpectColor(frame, 150, 60, {0, 1, 0}, "right half");
}

// The texture is checked twice, once read back directly and once as a sprite shows it on the
// screen, so a failure tells whether drawing into it or drawing from it went wrong.
TEST_F(GLRendererTest, CameraRendersIntoTextureThatSpritesAndReadPixelsSee) {
  auto target = std::make_shared<RenderTexture>(64, 64);
  GameObject* mapCam = MakeCamera("Map", {0, 0, -5}, {0, 0, 1});
  Camera* cam = mapCam->GetComponent<Camera>();
  cam->targetTexture = target;
  cam->orthographic = true;
  // Half the height of the view, in units. Two units over 64 rows make 32 pixels a unit, so the
  // one-unit quad covers 16 to 48 each way: (32, 32) is inside it and (2, 2) is background.
  cam->orthographicSize = 1;
  auto* quad = new GameObject("Marker");
  quad->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
  auto* mr = quad->AddComponent<MeshRenderer>();
  mr->material.color = {1, 1, 0};
  mr->material.lit = false;
  // This camera sees the marker too, but from 50 units away, where it is a speck at the middle of
  // the screen, clear of the probes below.
  MakeCamera("Screen", {0, 0, -50}, {0, 0, 0});
  auto* view = (new GameObject("Minimap"))->AddComponent<ScreenSprite>();
  // The same size as the texture, so one texel falls on one pixel and the probes for the texture
  // serve for the sprite as well.
  view->rect = {0, 0, 64, 64};
  view->renderTexture = target;
  Step();

  // While active names the target, ReadPixels takes from it instead of the screen. It is a raw
  // pointer, so the shared pointer above has to stay alive until it is cleared.
  RenderTexture::active = target.get();
  Texture2D map(64, 64);
  ASSERT_TRUE(map.ReadPixels(Rect(0, 0, 64, 64), 0, 0));
  // Cleared before the frame is taken, because the checks that follow are about the screen.
  RenderTexture::active = nullptr;
  ExpectColor(map, 32, 32, {1, 1, 0}, "quad in the texture");
  ExpectColor(map, 2, 2, {0, 0, 1}, "texture background");

  auto framePtr = Frame();
  Texture2D& frame = *framePtr;
  ExpectColor(frame, 32, 32, {1, 1, 0}, "sprite showing the texture");
  ExpectColor(frame, 2, 2, {0, 0, 1}, "sprite corner");
  ExpectColor(frame, 120, 100, {0, 0, 0}, "screen outside the sprite");
}

// A frame of one flat colour leaves JPEG no edges to smear, so what is tested is the colour
// conversion and the orientation-free content, not the detail.
TEST_F(GLRendererTest, JpegOfTheFrameDecodesToItsColours) {
  MakeCamera("Cam", {0, 0, -5}, {0.9f, 0.5f, 0.1f});
  Step();
  auto framePtr = Frame();
  Texture2D& frame = *framePtr;
  std::vector<uint8_t> jpg = frame.EncodeToJPG(90);
  ASSERT_GT(jpg.size(), 2u);
  // A JPEG stream opens with the bytes FF D8. The size was asserted first so that these two reads
  // stay inside the vector.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(jpg));
  Color c = back.GetPixel(80, 60);
  // JPEG is lossy even at quality 90, so each channel may be off by 0.05.
  EXPECT_NEAR(c.r, 0.9f, 0.05f);
  EXPECT_NEAR(c.g, 0.5f, 0.05f);
  EXPECT_NEAR(c.b, 0.1f, 0.05f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Loads the game's own scene: no test content is written or switched to here, so an edit to that
// scene or its colours can fail this test.
TEST_F(GLRendererTest, ShippedLoadingSceneShowsTheLoadingScreen) {
  ASSERT_TRUE(SceneManager::LoadScene("LoadingInit"));
  Step(3);
  auto framePtr = Frame();
  Texture2D& frame = *framePtr;
  std::string png = dataDir + "/loading.png";
  ASSERT_TRUE(WriteAllBytes(png, frame.EncodeToPNG()));
  ExpectColor(frame, 2, 2, {0.07f, 0.08f, 0.11f}, "the dark background fills the view");
  // The gold title sits above the middle of the 1280 x 720 design, scaled to the window.
  int gold = 0;
  // Scans rows 74 to 89 over the full width, a band a little above the middle row, 60.
  for (int y = kHeight / 2 + 14; y < kHeight / 2 + 30; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color c = frame.GetPixel(x, y);
      // Adds one for each gold pixel, the condition counting as 0 or 1. White fails on its blue
      // and the dark background on its red.
      gold += c.r > 0.6f && c.g > 0.45f && c.b < 0.35f;
    }
  EXPECT_GT(gold, 20) << "the title is drawn";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A texture with four coloured quarters, nearest-filtered so each stays pure.
std::shared_ptr<Texture2D> Quarters() {
  auto t = std::make_shared<Texture2D>(2, 2);
  // With a linear filter the four texels would blend into each other across the whole quad and no
  // probe would find a pure colour.
  t->filterMode = FilterMode::Point;
  // Row 0 is the bottom one: red shows at the bottom left, green at the bottom right, blue at the
  // top left and white at the top right.
  t->SetPixel(0, 0, {1, 0, 0, 1});
  t->SetPixel(1, 0, {0, 1, 0, 1});
  t->SetPixel(0, 1, {0, 0, 1, 1});
  t->SetPixel(1, 1, {1, 1, 1, 1});
  t->Apply();
  return t;
}

TEST_F(GLRendererTest, MaterialAndSpriteTexturesAreTintedByTheirColour) {
  GameObject* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 0});
  cam->GetComponent<Camera>()->orthographic = true;
  cam->GetComponent<Camera>()->orthographicSize = 1;
  auto* quad = new GameObject("Quad");
  quad->transform()->set_localScale({2, 2, 1});  // fills the view's height
  quad->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
  auto* mr = quad->AddComponent<MeshRenderer>();
  mr->material.mainTexture = Quarters();
  // Only blue is dimmed, so the red and green quarters must come out unchanged while the blue one
  // becomes (0, 0, 0.5) and the white one (1, 1, 0.5).
  mr->material.color = {1, 1, 0.5f};
  mr->material.lit = false;
  auto* sprite = (new GameObject("Icon"))->AddComponent<ScreenSprite>();
  // Ends at x 20, just where the quad begins, so neither covers the other. Each quarter is 10
  // pixels wide, which puts (5, 5) and (15, 15) in the middle of two of them.
  sprite->rect = {0, 0, 20, 20};
  sprite->texture = Quarters();
  Step();
  auto frame = Frame();
  // The quad spans x 20..140 of the 160 by 120 screen.
  ExpectColor(*frame, 50, 30, {1, 0, 0}, "bottom-left quarter");
  ExpectColor(*frame, 110, 30, {0, 1, 0}, "bottom-right quarter");
  ExpectColor(*frame, 50, 90, {0, 0, 0.5f}, "top-left quarter, tinted");
  ExpectColor(*frame, 110, 90, {1, 1, 0.5f}, "top-right quarter, tinted");
  ExpectColor(*frame, 10, 60, {0, 0, 0}, "beside the quad");
  ExpectColor(*frame, 5, 5, {1, 0, 0}, "sprite bottom-left");
  ExpectColor(*frame, 15, 15, {1, 1, 1}, "sprite top-right");
}

// Surfaces with and without a texture are drawn by different programs, each with its own uniforms.
// The test holds them to the same result under the same light and fog.
TEST_F(GLRendererTest, PlainAndTexturedSurfacesShareTheLightAndTheFog) {
  GameObject* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 0});
  cam->GetComponent<Camera>()->orthographic = true;
  cam->GetComponent<Camera>()->orthographicSize = 1;
  auto* sun = (new GameObject("Sun"))->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->intensity = 0.5f;
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  // Linear fog from 0 to 2 leaves (2 - 1) / 2, half of the surface's colour, at a distance of 1.
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 2;
  RenderSettings::fogColor = {0, 0, 1};
  // Plain, textured, plain again: each switch of program keeps the light and the fog.
  const Color colour{0.8f, 0.6f, 0.4f};
  // At 60 pixels a unit the outer quads cover x 2 to 38 and 122 to 158, and the middle one 44 to
  // 116, so none hides another.
  auto quad = [&](const char* name, float x, float scale, bool textured) {
    auto* go = new GameObject(name);
    go->transform()->set_position({x, 0, 0});
    go->transform()->set_localScale({scale, scale, scale});
    go->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->material.color = colour;
    if (textured) mr->material.mainTexture = Quarters();
  };
  quad("Left", -1, 0.6f, false);
  quad("Middle", 0, 1.2f, true);
  quad("Right", 1, 0.6f, false);
  // Normals of any length light alike, drawn alone or merged.
  Mesh& right = *GameObject::Find("Right")->GetComponent<MeshFilter>()->mesh;
  std::vector<Vector3> longer = right.normals();
  // Three times the length must not mean more light: this quad is compared below with one whose
  // normals were left alone.
  for (Vector3& n : longer) n = n * 3.0f;
  right.set_normals(std::move(longer));
  Step();
  auto frame = Frame();
  // 60 pixels a unit about the centre (80, 60); the white quarter of the middle one lies up and right.
  Color white = frame->GetPixel(98, 78);
  // A white texel multiplies the material's colour by one, so the textured quad's white quarter is
  // the reference that both plain quads have to match.
  for (auto [x, y, what] : {std::tuple{20, 60, "plain, before"}, std::tuple{140, 60, "plain, after"}})
    ExpectColor(*frame, x, y, white, what);
  // An orthographic view stands 1 m off everything: half way into this fog,
  // which adds half its blue to what is blue for half its red.
  EXPECT_NEAR(white.b - white.r * 0.5f, 0.5f, 0.02f) << "fogged";
  // With the ambient of 0.25 that the box tests count on, red is 0.8 x 0.75 lit and half of that,
  // 0.3, after the fog, well between the two limits.
  EXPECT_LT(white.r, colour.r) << "lit below full";
  EXPECT_GT(white.r, 0.1f) << "lit at all";
}

// Each fog mode, on merged quads (their own program) and on one drawn alone.
TEST_F(GLRendererTest, FogModesLeaveWhatTheirFormulaKeeps) {
  GameObject* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 0});
  cam->GetComponent<Camera>()->orthographic = true;
  cam->GetComponent<Camera>()->orthographicSize = 1;
  // Blue shares no channel with the red and green surfaces, so one channel shows what is left of
  // the surface and another how much fog was added.
  RenderSettings::fogColor = {0, 0, 1};
  auto quad = [&](const char* name, float x, const Color& colour) {
    auto* go = new GameObject(name);
    go->transform()->set_position({x, 0, 0});
    go->transform()->set_localScale({0.6f, 0.6f, 1});
    go->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->material.color = colour;
    mr->material.lit = false;
  };
  // The two red quads have equal materials and can merge into one draw; the green one differs and
  // is drawn by itself.
  quad("Merged left", -1, {1, 0, 0});
  quad("Merged middle", 0, {1, 0, 0});
  quad("Alone", 1, {0, 1, 0});
  struct Case {
    const char* what;
    bool fog;
    FogMode mode;
    float start, end, density;
    float kept;  // of the surface's colour, 1 m from an orthographic view
  };
  // Worked at distance 1: linear 0 to 2 keeps (2 - 1) / 2 = 0.5; linear 1.5 to 3 gives 2 / 1.5,
  // which must be held at 1; exponential with density ln 2 keeps e^(-ln 2) = 0.5; density -1 would
  // give e, about 2.7, and must also be held at 1.
  for (Case c : {Case{"off", false, FogMode::Linear, 0, 2, 0, 1.0f},
                 Case{"linear, half way", true, FogMode::Linear, 0, 2, 0, 0.5f},
                 Case{"linear, not yet begun", true, FogMode::Linear, 1.5f, 3, 0, 1.0f},
                 Case{"exponential", true, FogMode::Exponential, 0, 0, std::log(2.0f), 0.5f},
                 Case{"exponential, a density below zero", true, FogMode::Exponential, 0, 0, -1, 1.0f}}) {
    // Every setting is written on every pass, so no case inherits a value from the one before it.
    RenderSettings::fog = c.fog;
    RenderSettings::fogMode = c.mode;
    RenderSettings::fogStartDistance = c.start;
    RenderSettings::fogEndDistance = c.end;
    RenderSettings::fogDensity = c.density;
    Step();
    auto frame = Frame();
    ExpectColor(*frame, 20, 60, {c.kept, 0, 1 - c.kept}, c.what);
    ExpectColor(*frame, 80, 60, {c.kept, 0, 1 - c.kept}, c.what);
    ExpectColor(*frame, 140, 60, {0, c.kept, 1 - c.kept}, c.what);
  }
}

// The level's pixelLightCount must cap how many directional lights reach a surface, and a change
// of level must show in the next frame.
TEST_F(GLRendererTest, QualityLevelLimitsTheDirectionalLights) {
  WriteContent("Scenes/Shot.json", kScene);
  WriteContent(QualitySettings::PRESETS_FILE, R"({"levels": [
    {"name": "One light", "textureFilter": "Point", "pixelLightCount": 1, "antiAliasing": 0, "particleBudget": 10},
    {"name": "Two lights", "textureFilter": "Trilinear", "pixelLightCount": 2, "antiAliasing": 0, "particleBudget": 10}]})");
  UseTestContent();
  ASSERT_TRUE(SceneManager::LoadScene("Shot"));
  // Without ambient light the face's brightness is the sum of the lights alone, so the number of
  // lights can be read straight from the colour.
  RenderSettings::ambientLight = {0, 0, 0, 1};
  auto* second = (new GameObject("Fill"))->AddComponent<Light>();
  // As strong as the scene's own light and, like it, unrotated. It therefore makes no difference
  // which of the two the one-light level keeps.
  second->intensity = 0.5f;
  struct Case {
    int level;
    float light;  // on the box's front face
  };
  // Level 1 admits both lights, 0.5 + 0.5 = 1; level 0 admits one, 0.5. The higher level goes
  // first, so the second pass shows a light being dropped again.
  for (Case c : {Case{1, 1.0f}, Case{0, 0.5f}}) {
    QualitySettings::SetQualityLevel(c.level);
    Step();
    ExpectColor(*Frame(), kWidth / 2, kHeight / 2, {0.8f * c.light, 0.4f * c.light, 0.2f * c.light},
                QualitySettings::current().name.c_str());
  }
}

// One mesh object is edited in place between frames. The renderer keeps an uploaded copy of each
// mesh, and that copy has to follow the changes.
TEST_F(GLRendererTest, RunTimeMeshIsDrawnAgainAfterEachChange) {
  GameObject* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 0});
  cam->GetComponent<Camera>()->orthographic = true;
  cam->GetComponent<Camera>()->orthographicSize = 1;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Mark";
  auto* go = new GameObject("Mark");
  go->AddComponent<MeshFilter>()->mesh = mesh;
  auto* mr = go->AddComponent<MeshRenderer>();
  mr->material.lit = false;
  // Rebuilds the mesh as a square 0.4 units wide about x. At 60 pixels a unit, x -0.5 covers
  // columns 38 to 62 and x 0.5 covers 98 to 122, with the probes at their centres, 50 and 110.
  auto square = [&](float x) {
    mesh->Clear();
    mesh->set_vertices({{x - 0.2f, -0.2f, 0}, {x - 0.2f, 0.2f, 0}, {x + 0.2f, 0.2f, 0}, {x + 0.2f, -0.2f, 0}});
    // Clockwise as the camera sees it, which is the side that gets drawn.
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
  };
  square(-0.5f);
  Step();
  ExpectColor(*Frame(), 50, 60, {1, 1, 1}, "square on the left");
  square(0.5f);
  Step();
  auto frame = Frame();
  ExpectColor(*frame, 50, 60, {0, 0, 0}, "left after the move");
  ExpectColor(*frame, 110, 60, {1, 1, 1}, "square on the right");

  // Fewer vertices than the triangles name: not drawn, said once.
  mesh->set_vertices({{0, 0, 0}, {0, 1, 0}});
  // Two frames, so that a warning repeated every frame would be counted twice and fail the check
  // below.
  Step(2);
  ExpectColor(*Frame(), 110, 60, {0, 0, 0}, "mesh with missing vertices");
  // Two vertices allow the indices 0 and 1, so 2 is the first one out of range and the one the
  // message names.
  EXPECT_EQ(CountLogs("Mesh Mark: triangles name vertex 2 of 2"), 1);
}

// The same window is drawn three times with less and less clearing by cameras. Whatever no camera
// fills must be black, not the picture of the frame before.
TEST_F(GLRendererTest, NothingOfTheLastFrameShowsWhereNoCameraClears) {
  GameObject* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 1});
  auto* sprite = (new GameObject("Dot"))->AddComponent<ScreenSprite>();
  sprite->rect = {0, 0, 10, 10};
  sprite->color = {0, 1, 0};
  Step();
  ExpectColor(*Frame(), 80, 60, {0, 0, 1}, "camera background");
  // Blue here would be left over from the first frame, since this camera no longer paints its
  // background.
  cam->GetComponent<Camera>()->clearFlags = CameraClearFlags::Nothing;
  Step();
  ExpectColor(*Frame(), 80, 60, {0, 0, 0}, "camera that clears nothing");
  // With no camera active the sprite must still be drawn. It is moved as well, so that its old
  // place at (5, 5) would give away a picture that was not cleared.
  cam->SetActive(false);
  sprite->rect = {20, 0, 10, 10};
  Step();
  auto frame = Frame();
  ExpectColor(*frame, 25, 5, {0, 1, 0}, "sprite");
  ExpectColor(*frame, 5, 5, {0, 0, 0}, "where the sprite was");
  ExpectColor(*frame, 80, 60, {0, 0, 0}, "no camera");
}

// The window's clear at the start of a frame waits until something could
// see it. Whatever the cameras before it did, a camera that clears nothing
// finds the depth clear: a far quad on its own layer shows in front of a
// near one another camera drew.
TEST_F(GLRendererTest, ACameraThatClearsNothingFindsTheWindowsDepthClear) {
  // A layer of its own lets the culling masks below give each quad to exactly one camera.
  constexpr int kFarLayer = 8;
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), black(0, 0, 0, 1);
  struct Case {
    const char* what;
    bool effects;         // the first camera draws its own picture
    bool depthClearer;    // a camera between them clears depth and draws nothing
    float firstWidth;     // of the first camera's rect
    Color centre, right;  // what the frame shows there
  } cases[] = {
      {"first camera clears and draws", false, false, 1, red, blue},
      {"first camera draws its own picture", true, false, 1, green, blue},
      {"own picture on the left half", true, false, 0.5f, green, black},
      {"a depth clear by a camera that draws nothing", false, true, 1, green, blue},
  };
  auto quad = [](const Vector3& at, const Color& color, int layer) {
    auto* go = new GameObject("Quad");
    go->set_layer(layer);
    go->transform()->set_position(at);
    go->transform()->set_localScale({3, 3, 1});
    go->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->material.color = color;
    mr->material.lit = false;
  };
  // Red lies nearer than green. Green can therefore show only if the depth that red left behind is
  // not in the window when the last camera draws.
  quad({0, 0, 0}, red, 0);
  quad({0, 0, 2}, green, kFarLayer);
  Camera* first = MakeCamera("First", {0, 0, -5}, blue)->GetComponent<Camera>();
  // The first camera sees every layer but the far one, and the last camera sees only that one.
  first->cullingMask = ~(1 << kFarLayer);
  auto* effects = first->gameObject()->AddComponent<FastBloom>();
  // At zero intensity the effect leaves the colours as they are, yet its presence still makes the
  // camera draw into a picture of its own instead of the window.
  effects->intensity = 0;
  GameObject* clearer = MakeCamera("Depth clearer", {0, 0, -5}, red);
  clearer->GetComponent<Camera>()->clearFlags = CameraClearFlags::Depth;
  // An empty mask: the camera has nothing to draw, and its depth clear is all it contributes to
  // the frame.
  clearer->GetComponent<Camera>()->cullingMask = 0;
  clearer->GetComponent<Camera>()->depth = 1;
  Camera* last = MakeCamera("Last", {0, 0, -5}, red)->GetComponent<Camera>();
  last->clearFlags = CameraClearFlags::Nothing;
  last->cullingMask = 1 << kFarLayer;
  last->depth = 2;
  // In the first case red's depth stays in the window and hides green. With effects on, red's
  // depth stays in the separate picture, and in the last case the clearer wipes it, so green shows
  // in both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    first->rect = {0, 0, c.firstWidth, 1};
    effects->set_enabled(c.effects);
    clearer->SetActive(c.depthClearer);
    Step();
    auto frame = Frame();
    // Column 60 lies in the left half, so it serves the half-width case too. At a 60 degree field
    // of view the green quad starts near column 58, which leaves little room to move this probe.
    ExpectColor(*frame, kWidth / 2 - 20, kHeight / 2, c.centre, "where both quads lie");
    ExpectColor(*frame, kWidth - 5, 5, c.right, "the top right corner");
  }
}

TEST_F(GLRendererTest, ReadPixelsFromBeyondTheScreenKeepsTheLayout) {
  MakeCamera("Cam", {0, 0, -5}, {0, 0, 1});
  auto* sprite = (new GameObject("Dot"))->AddComponent<ScreenSprite>();
  sprite->rect = {0, 0, 10, 10};
  sprite->color = {0, 1, 0};
  Step();
  Texture2D shot(30, 30);
  // The rect starts 10 pixels left of and below the screen, so texture pixel (x, y) stands for
  // screen pixel (x - 10, y - 10). Thus (15, 15) is (5, 5) in the sprite, and (25, 25) is (15, 15)
  // in the background.
  ASSERT_TRUE(shot.ReadPixels(Rect(-10, -10, 30, 30), 0, 0));
  // Stands for screen pixel (-5, -5). A read that only clipped the rect, without shifting where it
  // writes, would put the sprite here.
  EXPECT_EQ(shot.GetPixel(5, 5).a, 0.0f) << "outside the screen stays as it was";
  ExpectColor(shot, 15, 15, {0, 1, 0}, "the sprite at the screen's corner");
  ExpectColor(shot, 25, 25, {0, 0, 1}, "background");
}

TEST_F(GLRendererTest, ResolutionChangeResizesTheWindowAtTheNextFrame) {
  MakeCamera("Cam", {0, 0, -5}, {0, 0, 1});
  Screen::SetResolution(100, 80, false);
  EXPECT_EQ(Screen::width(), kWidth) << "a window applies it at the next frame";
  // The pending size is applied by the device as it begins a frame, so this has to come before the
  // Step() that draws at the new size.
  device->BeginFrame();
  Step();
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 80);
  auto frame = Frame();
  EXPECT_EQ(frame->width(), 100);
  // The last pixel of the new size: it is blue only if the camera's viewport grew or shrank along
  // with the window.
  ExpectColor(*frame, 99, 79, {0, 0, 1}, "top-right corner of the new size");
}

TEST_F(GLRendererTest, FullScreenAndBackToAWindowOfTheSizeAsked) {
  MakeCamera("Cam", {0, 0, -5}, {0, 0, 1});
  Screen::SetResolution(120, 90, true);
  device->BeginFrame();
  Step();
  EXPECT_TRUE(Screen::fullScreen());
  // Asks SDL as well as Screen, so that a flag kept by the engine cannot pass for a real change of
  // the window. SDL's desktop full-screen mode includes this bit too.
  EXPECT_NE(SDL_GetWindowFlags(device->window()) & SDL_WINDOW_FULLSCREEN, 0u);
  Screen::SetResolution(100, 80, false);
  device->BeginFrame();
  Step();
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(SDL_GetWindowFlags(device->window()) & SDL_WINDOW_FULLSCREEN, 0u);
  // The size named in the second request, neither the fixture's own nor the 120 by 90 asked for
  // with full screen.
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 80);
  EXPECT_EQ(Frame()->width(), 100);
}

TEST_F(GLRendererTest, SharedMaterialReachesEveryRendererThatNamesIt) {
  WriteContent("Materials/Card.json", R"({"data": {"type": "MaterialAsset", "color": [1, 0, 0], "shader": "Unlit/Color"}})");
  UseTestContent();
  auto* card = Resources::Load<MaterialAsset>("Materials/Card");
  ASSERT_NE(card, nullptr);
  // The file never mentions lighting; the flag follows from the shader's name.
  EXPECT_FALSE(card->lit);
  RenderSettings::ambientLight = {0, 0, 0, 1};
  GameObject* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 0});
  cam->GetComponent<Camera>()->orthographic = true;
  cam->GetComponent<Camera>()->orthographicSize = 1;
  // Two separate meshes and renderers that have only the material asset in common, centred on
  // columns 50 and 110.
  for (float x : {-0.5f, 0.5f}) {
    auto mesh = std::make_shared<Mesh>();
    mesh->set_vertices({{x - 0.2f, -0.2f, 0}, {x - 0.2f, 0.2f, 0}, {x + 0.2f, 0.2f, 0}, {x + 0.2f, -0.2f, 0}});
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    auto* go = new GameObject("Card");
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* mr = go->AddComponent<MeshRenderer>();
    // Blue is the renderer's own colour and must never show: the shared material set on the next
    // line takes its place.
    mr->material.color = {0, 0, 1};
    mr->sharedMaterial = card;
  }
  Step();
  auto frame = Frame();
  ExpectColor(*frame, 50, 60, {1, 0, 0}, "left card");
  ExpectColor(*frame, 110, 60, {1, 0, 0}, "right card");
  // One write to the asset has to recolour both cards at the next frame, with neither renderer
  // touched.
  card->color = {0, 1, 0};
  Step();
  frame = Frame();
  ExpectColor(*frame, 50, 60, {0, 1, 0}, "left card after the change");
  ExpectColor(*frame, 110, 60, {0, 1, 0}, "right card after the change");
  // Changing the shader switches lighting back on. With ambient at zero and no light in the scene,
  // the green card must turn black.
  card->set_shader("Standard");  // lit, and there is no light
  EXPECT_TRUE(card->lit);
  Step();
  ExpectColor(*Frame(), 50, 60, {0, 0, 0}, "lit card without light");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GLRendererTest, ParticlesAreDrawnAsSoftQuadsFacingTheCamera) {
  MakeCamera("Camera", {0, 0, -5}, {0, 0, 0, 1});
  auto* go = new GameObject("Puff");
  // Kept inactive while its fields are set, so that it starts with all of them in place.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  // Equal minimum and maximum take the chance out of each value. With no emission rate, no speed
  // and a long life, the one particle emitted below stays at the origin for the whole test.
  ps->emissionRateMin = ps->emissionRateMax = 0;
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->startSizeMin = ps->startSizeMax = 2;
  ps->startLifetimeMin = ps->startLifetimeMax = 100;
  ps->startColor = {1, 0.5f, 0, 1};
  go->SetActive(true);
  ps->Emit(1);
  Step();
  auto frame = Frame();
  Color centre = frame->GetPixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.8f) << "the spot's middle is nearly its colour";
  // Green is half of red in the start colour, and that ratio has to survive whatever the soft
  // shape does to the brightness.
  EXPECT_NEAR(centre.g, centre.r * 0.5f, 0.05f);
  // At a 60 degree field of view a particle of size 2 seen from 5 units has a radius of about 21
  // pixels, so 14 pixels out is two thirds of the way to its rim.
  Color edge = frame->GetPixel(kWidth / 2 + 14, kHeight / 2);
  EXPECT_LT(edge.r, centre.r) << "and it fades toward its rim";
  EXPECT_GT(edge.r, 0.05f);
  ExpectColor(*frame, 5, 5, {0, 0, 0, 1}, "the background");
  // Seen from the side it still faces the camera.
  GameObject::Find("Camera")->transform()->set_position({5, 0, 0});
  // The camera now looks along the x axis. A quad fixed in the plane of the first view would be
  // edge on from here and leave the centre dark.
  GameObject::Find("Camera")->transform()->LookAt({0, 0, 0});
  Step();
  frame = Frame();
  EXPECT_GT(frame->GetPixel(kWidth / 2, kHeight / 2).r, 0.8f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GLRendererTest, ASkinnedMeshBendsWithItsBones) {
  MakeCamera("Camera", {0, 0, -5}, {0, 0, 0, 1});
  // Two unlit squares side by side, the left on bone 0, the right on bone 1.
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  std::vector<int> t, bones;
  // Square 0 spans x -1.5 to -0.5 and square 1 spans 0.5 to 1.5. The base index is taken before
  // the four vertices are added, 0 and then 4, so that each square's triangles name its own
  // corners.
  for (int k = 0; k < 2; ++k) {
    float x0 = k == 0 ? -1.5f : 0.5f;
    int base = static_cast<int>(v.size());
    v.insert(v.end(), {{x0, -0.5f, 0}, {x0, 0.5f, 0}, {x0 + 1, 0.5f, 0}, {x0 + 1, -0.5f, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // One bone index for each vertex: all four corners follow the same bone, so a square moves
    // whole and is not stretched.
    bones.insert(bones.end(), {k, k, k, k});
  }
  mesh->set_vertices(v);
  mesh->set_triangles(t);
  mesh->set_boneIndices(std::move(bones));
  auto* body = new GameObject("Body");
  body->SetActive(false);
  auto* left = new GameObject("Left");
  left->transform()->SetParent(body->transform());
  left->transform()->set_localPosition({-1, 0, 0});
  auto* right = new GameObject("Right");
  right->transform()->SetParent(body->transform());
  right->transform()->set_localPosition({1, 0, 0});
  body->AddComponent<MeshFilter>()->mesh = mesh;
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->material.lit = false;
  skin->bones = {left->transform(), right->transform()};
  // The bind poses match where the bones stand now, so at rest the mesh appears exactly where its
  // vertices say. Only a bone's movement away from its bind pose moves its square.
  skin->bindPoses = {{{-1, 0, 0}, Quaternion::identity()}, {{1, 0, 0}, Quaternion::identity()}};
  body->SetActive(true);
  // Finds the pixel of a world point through the camera and tells whether the pale surface, not
  // the black background, is there. It takes a fresh frame at each call, so it reflects the latest
  // Step().
  auto lit = [&](float wx, float wy) {
    Vector3 s = Camera::allCameras()[0]->WorldToScreenPoint({wx, wy, 0});
    return Frame()->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)).r > 0.5f;
  };
  Step();
  EXPECT_TRUE(lit(-1, 0));
  EXPECT_TRUE(lit(1, 0));
  // A rise of 1.2 carries the right square from y -0.5..0.5 to 0.7..1.7. Its old centre (1, 0)
  // falls empty and (1, 1.2) becomes the new one.
  right->transform()->set_localPosition({1, 1.2f, 0});  // the right bone rises
  Step();
  EXPECT_TRUE(lit(-1, 0)) << "the left square stays with its bone";
  EXPECT_FALSE(lit(1, 0));
  EXPECT_TRUE(lit(1, 1.2f)) << "the right square went up with its bone";
  Bounds b = skin->bounds();
  // The bounds must follow the bones as well: 0.5 + 1.2 = 1.7. Taken from the unbent vertices the
  // top would be 0.5.
  EXPECT_NEAR(b.max().y, 1.7f, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GLRendererTest, MeshesWhollyOutsideTheViewAreNotSent) {
  WriteContent("Scenes/Shot.json", kScene);
  UseTestContent();
  ASSERT_TRUE(SceneManager::LoadScene("Shot"));
  // The counters belong to this renderer and not to its base class, so the cast doubles as a check
  // that it is the one in use.
  auto* gl = dynamic_cast<GLRenderer*>(&Renderer::Current());
  ASSERT_TRUE(gl);
  Step();
  // The scene's own draws are the baseline; each case is judged by what it adds to them.
  int seen = gl->drawCallsLastFrame();
  // Behind the camera, far beside it, and one reaching into the view from beside it.
  struct Case {
    Vector3 at, scale;
    bool drawn;
  };
  // The last box is centred at x 30, out of view, but 58 wide, so it reaches in to x 1. A test of
  // centres alone would wrongly drop it.
  for (Case c : {Case{{0, 0, -20}, {1, 1, 1}, false}, Case{{500, 0, 10}, {1, 1, 1}, false},
                 Case{{30, 0, 5}, {58, 1, 1}, true}}) {
    auto* box = new GameObject("Extra");
    box->transform()->set_position(c.at);
    box->transform()->set_localScale(c.scale);
    box->AddComponent<MeshFilter>()->mesh = Mesh::CreateCube();
    box->AddComponent<MeshRenderer>();
    Step();
    EXPECT_EQ(gl->drawCallsLastFrame(), seen + (c.drawn ? 1 : 0)) << c.at.x << " " << c.at.z;
    // Removed at once, so that the next case starts again from the baseline count.
    DestroyImmediate(box);
  }
}

// Small opaque meshes of one material draw in one call, a mirrored one still
// facing the camera; a see-through one draws alone and a wholly clear one not at all.
TEST_F(GLRendererTest, SmallMeshesOfOneMaterialDrawInOneCall) {
  MakeCamera("Camera", {0, 0, -5}, Color(0, 0, 0, 1));
  // Quads show one face only: a mirror drawn with the wrong winding would be culled.
  auto box = [](const char* name, const Vector3& at, const Vector3& scale, const Color& color) {
    auto* go = new GameObject(name);
    go->transform()->set_position(at);
    go->transform()->set_localScale(scale);
    go->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->material.color = color;
    mr->material.lit = false;
  };
  const Color orange(0.8f, 0.4f, 0.2f, 1);
  box("Left", {-2, 0, 0}, {1, 1, 1}, orange);
  // A negative scale on one axis turns the order of the corners round, so merging has to turn it
  // back for the quad to face the camera.
  box("Right", {2, 0, 0}, {-1, 1, 1}, orange);  // mirrored
  box("Glass", {0, 1.5f, 0}, {1, 1, 1}, Color(0, 0, 1, 0.5f));
  box("Clear", {0, -1.5f, 0}, {1, 1, 1}, Color(1, 1, 1, 0));
  Step();
  auto* gl = dynamic_cast<GLRenderer*>(&Renderer::Current());
  ASSERT_TRUE(gl);
  // One call for the two orange quads together, one for the glass, none for the clear one.
  EXPECT_EQ(gl->drawCallsLastFrame(), 2);
  auto frame = Frame();
  ExpectColor(*frame, 38, 60, orange, "left box");
  ExpectColor(*frame, 121, 60, orange, "mirrored right box");
  // Both the glass and the clear quad end one unit from the centre row, so nothing may show here,
  // nor may merging join the two orange quads.
  ExpectColor(*frame, 80, 60, Color(0, 0, 0, 1), "between the boxes");
}

// A mesh's coarse shape draws in its place from its distance on, as a 60
// degree camera sees distances: a narrow lens keeps the full shape longer.
TEST_F(GLRendererTest, AFarShapeDrawsFromItsDistanceAsTheLensSeesIt) {
  GameObject* eye = MakeCamera("Camera", {0, 0, -5}, Color(0, 0, 0, 1));
  auto quad = Mesh::CreateQuad();
  auto far = std::make_shared<Mesh>();
  // A single triangle against the quad's two, so the triangle counter tells which shape was drawn.
  far->set_vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
  far->set_triangles({0, 1, 2});
  quad->set_farDetail(far, 10);
  auto* go = new GameObject("Sign");
  go->AddComponent<MeshFilter>()->mesh = quad;
  go->AddComponent<MeshRenderer>()->material.lit = false;
  auto* gl = dynamic_cast<GLRenderer*>(&Renderer::Current());
  ASSERT_TRUE(gl);
  struct Case {
    float z, fieldOfView;
    bool orthographic;
    float orthographicSize;
    long triangles;
  };
  // The distance is scaled by the tangent of half the lens angle over that of 30 degrees: 25 x
  // 0.087 / 0.577 is about 3.8, and 9 x 1.732 / 0.577 is 27. An orthographic view counts as half
  // its height over 0.577, so 2 gives 3.5 and 20 gives 35. From 10 on, the far shape draws.
  const Case cases[] = {
      {0, 60, false, 5, 2},    // 5 m away
      {20, 60, false, 5, 1},   // 25 m away
      {20, 10, false, 5, 2},   // 25 m through a narrow lens: about 3.8 m
      {4, 120, false, 5, 1},   // 9 m through a wide one: about 27 m
      {0, 60, true, 2, 2},     // a view 4 m high: as from 3.5 m
      {0, 60, true, 20, 1},    // a view 40 m high: as from 35 m
  };
  for (const Case& c : cases) {
    auto* cam = eye->GetComponent<Camera>();
    cam->fieldOfView = c.fieldOfView;
    cam->orthographic = c.orthographic;
    cam->orthographicSize = c.orthographicSize;
    // The camera stays at z -5, so the true distance is z + 5.
    go->transform()->set_position({0, 0, c.z});
    Step();
    EXPECT_EQ(gl->trianglesLastFrame(), c.triangles) << c.z << " " << c.fieldOfView << " " << c.orthographic;
  }
}

// A scene of many triangles reaches the rasteriser in parts: what a later part
// draws still stands behind what an earlier one drew, and nothing is lost.
TEST_F(GLRendererTest, AManyTriangledSceneKeepsItsDepthAcrossItsParts) {
  MakeCamera("Camera", {0, 0, -5}, Color(0, 0, 0, 1));
  // A 2 m square of 100 x 100 quads (20,000 triangles) in front, drawn first.
  constexpr int kCells = 100;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Runs to kCells inclusive, because 100 cells in a row need 101 vertices.
  for (int y = 0; y <= kCells; ++y)
    for (int x = 0; x <= kCells; ++x)
      vertices.push_back({-1 + 2.0f * x / kCells, -1 + 2.0f * y / kCells, 0});
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x) {
      // The corners of one cell: a, b to its right, c above a and d above b. The first cell has 0,
      // 1, 101 and 102. Both triangles run clockwise as the camera sees them.
      int a = y * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, d, a, d, b});
    }
  auto grid = std::make_shared<Mesh>();
  grid->set_vertices(vertices);
  grid->set_triangles(triangles);
  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  auto* front = new GameObject("Front");
  front->AddComponent<MeshFilter>()->mesh = grid;
  auto* mr = front->AddComponent<MeshRenderer>();
  mr->material.color = red;
  mr->material.lit = false;
  // A wider quad behind it, drawn after.
  auto* back = new GameObject("Back");
  back->transform()->set_position({0, 0, 3});
  // Wide enough to fill the view from 8 units away, so any pixel the square leaves free must be
  // blue.
  back->transform()->set_localScale({16, 16, 1});
  back->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad();
  mr = back->AddComponent<MeshRenderer>();
  mr->material.color = blue;
  mr->material.lit = false;
  Step();
  auto* gl = dynamic_cast<GLRenderer*>(&Renderer::Current());
  ASSERT_TRUE(gl);
  // 20,000 for the grid and 2 for the quad: the count covers all the parts together, so a part
  // lost or sent twice would show here.
  EXPECT_EQ(gl->trianglesLastFrame(), 2 * kCells * kCells + 2);
  auto frame = Frame();
  // The blue quad covers this pixel too and comes later. Red remains only if the depth of the
  // earlier parts is still there when the quad is drawn.
  ExpectColor(*frame, 80, 60, red, "the square in front");
  ExpectColor(*frame, 75, 55, red, "the square in front, off its centre");
  ExpectColor(*frame, 10, 60, blue, "the quad behind, beside the square");
}

}  // namespace
}  // namespace engine
