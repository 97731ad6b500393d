/*
 * Copies a rectangle of the rendered screen into a texture, and fits an orthographic camera around
 * an object's meshes. The two functions share no state and can be called separately. Capture
 * settles each pixel's alpha after reading, and Pose measures the meshes in world space before it
 * places the camera.
 */
#include "ui/CameraTool.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

std::shared_ptr<engine::Texture2D> CameraTool::Capture(const engine::Camera* camera, int left, int top, int width,
                                                       int height, bool alphaBackground, Format, bool) {
  if (width <= 0) width = engine::Screen::width();
  if (height <= 0) height = engine::Screen::height();
  auto texture = std::make_shared<engine::Texture2D>(std::max(1, width), std::max(1, height));
  texture->ReadPixels(engine::Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                                   static_cast<float>(height)),
                      0, 0);
  std::vector<uint8_t>& px = texture->rawData();
  if (!camera || !alphaBackground) {
    // Four bytes a pixel with alpha last, so starting at 3 and stepping by 4 touches alpha only.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  } else {
    const engine::Color bg = camera->backgroundColor;
    for (size_t i = 0; i < px.size(); i += 4) {
      float dr = px[i] / 255.0f - bg.r, dg = px[i + 1] / 255.0f - bg.g;
      float db = px[i + 2] / 255.0f - bg.b, da = px[i + 3] / 255.0f - bg.a;
      // The limit only absorbs float rounding: one byte step in one channel gives (1/255)², about
      // 1.5e-5, far above 1e-10. Alpha counts in the match too.
      if (dr * dr + dg * dg + db * db + da * da < 1e-10f)
        px[i] = px[i + 1] = px[i + 2] = px[i + 3] = 0;
      else
        px[i + 3] = 255;
    }
  }
  texture->Apply();
  return texture;
}

void CameraTool::Pose(engine::Camera* camera, engine::GameObject* target, int width, int height, float nearClip,
                      float farClip) {
  if (!camera || !target) return;
  float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  // The viewport is a fraction of the screen: 540 pixels on a 1080-wide screen give 0.5.
  camera->rect = {0, 0, width > 0 ? width / sw : 1.0f, height > 0 ? height / sh : 1.0f};
  camera->orthographic = true;
  // The box around every mesh vertex of the target's renderers, in world space.
  bool any = false;
  engine::Vector3 lo, hi;
  std::vector<engine::MeshRenderer*> renderers;
  target->GetComponentsInChildren(renderers);
  for (engine::MeshRenderer* r : renderers) {
    auto* filter = r->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) continue;
    for (const engine::Vector3& v : filter->mesh->vertices()) {
      engine::Vector3 w = r->transform()->TransformPoint(v);
      // The first vertex seeds both corners, so the box does not start from the origin.
      if (!any) lo = hi = w;
      any = true;
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
  }
  // Without any mesh the box shrinks to the target's position and the extents are zero.
  if (!any) lo = hi = target->transform()->position();
  // Extents are half sizes.
  engine::Vector3 extents{(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2};
  camera->transform()->set_position({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2});
  camera->nearClipPlane = nearClip;
  // The camera sits at the box's centre, so half the depth is added: a depth of 4 with farClip 10
  // gives 12.
  camera->farClipPlane = extents.z + farClip;
  // Orthographic size is half the view height; half sizes of 3 and 2 give 3.03, a one percent
  // margin.
  camera->orthographicSize = 1.01f * std::max(extents.x, extents.y);
}
