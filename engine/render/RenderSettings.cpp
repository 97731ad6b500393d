/*
 * Puts the scene-wide light and fog settings back to their defaults, or overlays the ones a JSON
 * block gives. Apply does not reset first, so a setting the block leaves out keeps its current
 * value.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  ambientLight = {0.25f, 0.25f, 0.28f, 1};
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogMode = FogMode::Linear;
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
}

namespace {
void ReadColor(const Json& block, const char* name, Color& out, JsonReader& reader) {
  const Json* v = reader.Find(block, name);
  if (!v) return;
  auto scope = reader.Enter(name);
  // Starts from the current colour, so a component that is not read, such as a left-out alpha,
  // stays as it was.
  float c[4] = {out.r, out.g, out.b, out.a};
  if (reader.ReadFloats(*v, c, 3, 4) > 0) out = {c[0], c[1], c[2], c[3]};
}
}  // namespace

void RenderSettings::Apply(const Json& block, JsonReader& reader) {
  if (!reader.ExpectObject(block)) return;
  ReadColor(block, "ambientLight", ambientLight, reader);
  reader.Read(block, "fog", fog);
  ReadColor(block, "fogColor", fogColor, reader);
  int mode = static_cast<int>(fogMode);
  // The limits 1 and 2 are the FogMode values, so the cast yields a named mode.
  if (reader.Read(block, "fogMode", mode, 1, 2)) fogMode = static_cast<FogMode>(mode);
  reader.Read(block, "fogDensity", fogDensity, 0.0f, 10.0f);
  reader.Read(block, "fogStartDistance", fogStartDistance, 0.0f, 1e6f);
  reader.Read(block, "fogEndDistance", fogEndDistance, 0.0f, 1e6f);
}

}  // namespace engine
