// The OpenGL 3.3 core renderer: lit meshes through every camera (to the
// screen or a render texture), then the screen batch of every screen layer
// (sprites, texts, widgets) in one vertex upload. Needs a current context
// (GraphicsDevice) for its whole life.
#pragma once
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/GLPostProcess.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Mesh;
class RenderTexture;
class Transform;

class GLRenderer : public Renderer {
 public:
  GLRenderer();
  ~GLRenderer() override;
  bool drawsPixels() const override { return true; }
  void Render() override;
  bool ReadPixels(const Rect& source, Texture2D& dest, int destX, int destY) override;
  void ForgetResource(uint64_t id) override;
  int drawCallsLastFrame() const { return drawCalls_; }
  // Triangles of the scene's meshes sent last frame, every camera (screen quads not counted).
  long trianglesLastFrame() const { return triangles_; }

 private:
  // Which shape of a mesh with a far detail a camera draws.
  struct FarDetailView {
    glm::vec3 eye{0};
    float scale2 = 1;
    bool fixed = false;  // orthographic: one distance for everything
    float fixedDistance2 = 0;
    const Mesh& Choose(const Mesh& mesh, const glm::vec3& at) const;
  };
  static FarDetailView FarDetailViewOf(const Camera& camera);

  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    GLsizei indexCount = 0;
    glm::vec3 lo{0}, hi{0};  // the mesh's own box, for the view test
    // The uploaded vertices of a mesh small enough to merge with others.
    std::vector<float> packed;
  };
  struct GpuTexture {
    GLuint texture = 0;
    uint64_t version = 0;
    int filter = -1;
    bool opaque = true;  // every pixel's alpha full
  };
  struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
  };
  // A mesh of the camera's batch, as drawn alone.
  struct Drawn {
    const Material* material;
    GpuMesh* mesh;
    glm::mat4 model;
    GLuint texture;
    bool opaque;
  };
  void RenderCamera(Camera& camera);
  void DrawBatch(const glm::mat4& viewProj);
  // What the camera clears before it draws; ownPicture: an off-screen one, cleared whole.
  static GLbitfield ClearBits(const Camera& camera, bool ownPicture);
  // Into the bound frame buffer and viewport, after clearing `clear`.
  void DrawCamera(Camera& camera, GLbitfield clear);
  // Clears what of `bits` the window still owes (see windowOwed_); binds the window.
  void SettleWindow(GLbitfield bits);
  // The layers that hold anything a camera could draw this frame.
  static uint32_t LayersDrawn();
  void RenderParticles(Camera& camera, const glm::mat4& viewProj);
  void RenderSkinned(Camera& camera, const glm::mat4& viewProj);
  void RenderSprites(Camera& camera, const glm::mat4& viewProj);
  // Binds the quad vertex array, its index buffer covering `quads` quads.
  void BindQuadBuffers(size_t quads);
  void RenderScreenBatch();
  GpuMesh* Upload(const Mesh& mesh);
  // Whether a box of the mesh's own space lies wholly outside the view of mvp.
  static bool OutsideView(const glm::mat4& mvp, const glm::vec3& lo, const glm::vec3& hi);
  GLuint TextureOf(const Texture2D& texture) { return UploadTexture(texture).texture; }
  // The texture's entry, uploaded again when it or its filter changed.
  const GpuTexture& UploadTexture(const Texture2D& texture);
  GpuTarget& TargetOf(const RenderTexture& target);
  glm::mat4 ModelMatrix(const Transform* t) const;

  // The uniforms of the lit fragment shader, which the plain and the skinned
  // programs share.
  struct SurfaceUniforms {
    GLint color, tex, lit, ambient, lightCount, lightDir, lightColor, fogParams, fogColor;
  };
  static SurfaceUniforms FindSurfaceUniforms(GLuint program);
  void SetLights(const SurfaceUniforms& u) const;
  static void SetMaterial(const SurfaceUniforms& u, const Material& mat);
  // The lit programs' uFogParams for the scene's fog.
  static glm::vec3 FogParams();

  // The lit programs, by [prelit][textured]. A mesh at its model matrix is lit
  // at each pixel; a merged run's vertices carry their light, worked out as
  // they were placed, and its pixels only tint by it: a software rasteriser
  // runs the pixel program over the whole screen. The untextured ones leave
  // the texture out for surfaces that have none (most of them): a software
  // rasteriser samples even a one-texel texture at full cost.
  struct LitProgram {
    GLuint program = 0;
    GLint mvp = -1, normalMat = -1;
    SurfaceUniforms surface{};
  };
  static LitProgram MakeLit(bool prelit, bool textured);
  const LitProgram& LitFor(GLuint texture, bool prelit) const { return lit_[prelit][texture != whiteTexture_]; }
  LitProgram lit_[2][2];
  GLuint overlayProgram_ = 0;
  struct {
    GLint screen, tex;
  } overlay_{};
  GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayEbo_ = 0;
  size_t overlayQuadCapacity_ = 0;  // quads the index buffer covers
  GLuint whiteTexture_ = 0;
  GLuint skinnedProgram_ = 0;
  struct {
    GLint viewProj, bones;
    SurfaceUniforms surface;
  } skin_{};
  glm::mat4 boneMatrices_[32];
  GLuint particleProgram_ = 0, particleVao_ = 0, particleVbo_ = 0, particleEbo_ = 0;
  GLint particleViewProj_ = -1;
  size_t particleQuadCapacity_ = 0;
  std::vector<float> particleVertices_;
  std::vector<uint32_t> particleIndices_;
  GLuint spriteProgram_ = 0;
  GLint spriteViewProj_ = -1, spriteTex_ = -1;
  std::vector<class SpriteRenderer*> sprites_;
  std::vector<float> spriteVertices_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<uint64_t, GpuTarget> targets_;
  // Scratch kept between frames so a frame allocates nothing once warm.
  std::vector<Camera*> cameras_;
  std::vector<uint32_t> quadIndices_;
  std::vector<float> uploadVertices_;
  std::vector<float> lightDirs_, lightColors_;
  std::vector<uint8_t> readBuffer_;
  MeshBatch batch_;
  std::vector<Drawn> drawn_;
  GLuint batchVao_ = 0, batchVbo_ = 0, batchEbo_ = 0;
  int drawCalls_ = 0;
  long triangles_ = 0;
  // The window starts each frame black with a clear depth buffer, but a
  // clear costs a software rasteriser a pass over every pixel: it is done
  // only before something could see what it clears. A camera covering the
  // window that clears or fills it itself pays it off; one that draws
  // nothing leaves its own depth clear owed in the same way.
  GLbitfield windowOwed_ = 0;
  uint32_t layersDrawn_ = 0;
  GLPostProcess post_;
};

}  // namespace engine
