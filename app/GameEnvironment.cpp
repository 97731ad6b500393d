/*
 * Mends out-of-range tuning numbers as the asset loads, computes braking distance and suspension
 * load from them, prints speeds and distances in the player's unit, and pushes light colours and
 * shader names into material assets. The static texts read the unit from the running controller's
 * settings on each call, so a changed setting shows in the next text. The shader tools share state
 * through changeShaders: NowShadersToDefaultShaders records what ChangeDefaultShaders later puts
 * back, so the recording has to come first.
 */
#include "app/GameEnvironment.h"

#include <algorithm>
#include <cctype>

#include "app/GameController.h"
#include "core/AuthoredNumber.h"
#include "core/DoubleTool.h"
#include "core/StringBuilderTool.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(GameEnvironment);

namespace {

// Has to stay equal to the factor written out in km_to_mile in the header, or texts and
// conversions drift apart.
constexpr double kMilesPerKm = 0.6213709712028503;

// Orders names as a reader would: letters alike whatever their case, and a
// lower-case letter before its capital only where the names are otherwise equal.
bool NameBefore(const std::string& a, const std::string& b) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
  // One name begins the other here, so the shorter goes first: "Road" before "roadside".
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
  // Identical names are not before each other; the sort needs this strict ordering.
  return false;
}

// An empty reference gives an empty name, which NameBefore puts ahead of every non-empty one.
std::string MaterialName(const engine::Ref<engine::MaterialAsset>& material) {
  return material ? material->name() : std::string();
}

// The number in one culture-free form ("1,234", "62.1"), then the unit.
std::string UnitText(double value, const char* unitText, bool unit) {
  StringBuilderTool::Builder& sb = StringBuilderTool::empty();
  sb.Append(DoubleTool::ToStringN_(value));
  if (unit) sb.Append(unitText);
  return sb.ToString();
}

}  // namespace

void GameEnvironment::OnEnable() {
  using AuthoredNumber::Sane;
  const std::string where = engine::Resources::ContentPath(assetPath().empty() ? ASSET_PATH : assetPath()) + ".json";
  // Divisors and lengths get a small minimum; the rest a range no tuning needs to leave.
  Sane(gravityAcceleration, 0.1f, 100.0f, 9.81f, where, "gravityAcceleration");
  // Divides in KPH_to_msec and GetBrakingDistance, so 0 must not get through. As in each call
  // here, the fallback repeats the member's initialiser in the header, and the two have to change
  // together.
  Sane(KPH_To_msec, 0.1f, 100.0f, 3.6f, where, "KPH_To_msec");
  Sane(physicsRaycastGap, 0.0f, 1.0f, 0.001f, where, "physicsRaycastGap");
  Sane(shadowDepth, 0.1f, 1000.0f, 10.0f, where, "shadowDepth");
  Sane(shadowHeight, 0.0f, 10.0f, 0.02f, where, "shadowHeight");
  Motorbike& m = motorbike;
  Sane(m.physicsRaycastGroundCheckGap, 0.0f, 1.0f, 0.01f, where, "motorbike.physicsRaycastGroundCheckGap");
  Sane(m.xAngleOnFly, -90.0f, 90.0f, 20.0f, where, "motorbike.xAngleOnFly");
  Sane(m.xAngleOnFlyFade, 0.0f, 1000.0f, 2.0f, where, "motorbike.xAngleOnFlyFade");
  Sane(m.moveResistance, 0.0f, 100.0f, 0.1f, where, "motorbike.moveResistance");
  Sane(m.moveResistanceMinForce, 0.0f, 10000.0f, 5.0f, where, "motorbike.moveResistanceMinForce");
  Sane(m.angleMoveResistance, 0.0f, 100.0f, 0.01f, where, "motorbike.angleMoveResistance");
  Sane(m.torqueResistance, 0.0f, 10000.0f, 9.943182f, where, "motorbike.torqueResistance");
  Sane(m.brakeTorqueResistance, 0.0f, 10000.0f, 1.088701f, where, "motorbike.brakeTorqueResistance");
  Sane(m.translateVectorFadeTime, 0.001f, 100.0f, 0.1f, where, "motorbike.translateVectorFadeTime");
  Sane(m.gravityToSuspensionHeightForce, 0.0f, 100.0f, 0.05f, where, "motorbike.gravityToSuspensionHeightForce");
  Sane(m.rednerPositionFadeTime, 0.0f, 100.0f, 0.01f, where, "motorbike.rednerPositionFadeTime");
  Sane(m.renderRotationFadeTime, 0.0f, 100.0f, 0.01f, where, "motorbike.renderRotationFadeTime");
  Sane(rider.motionFade, 0.0f, 1000.0f, 14.0f, where, "rider.motionFade");
}

float GameEnvironment::GetBrakingDistance(float now, float target, float brakeTorque) const {
  if (now <= target || brakeTorque == 0) return 0;
  const float lose = now - target;
  // Loss over torque, times the loss in m/s, halved, so the result grows with the square of the
  // loss: from 80 to 60 with torque 10 it is 2 x 5.56 x 0.5 = 5.56.
  return lose / brakeTorque * (lose / KPH_To_msec) * 0.5f;
}

float GameEnvironment::GravityToMotorbikeSuspensionHeightForce(float gravity, float speed) const {
  // The floor of 1 keeps low speeds from enlarging gravity or dividing by 0. With the factor 0.05
  // it holds up to speed 20; at 60 the divisor is 3 and a third remains.
  return gravity / std::max(1.0f, motorbike.gravityToSuspensionHeightForce * speed);
}

GameEnvironment* GameEnvironment::Current() {
  GameController* root = GameController::Instance();
  if (root && root->dataContains && root->dataContains->gameEnvironment) return root->dataContains->gameEnvironment.get();
  return LoadAsset(ASSET_PATH);
}

GameSetting::SpeedUnit GameEnvironment::speedUnit() {
  GameController* root = GameController::Instance();
  GameSetting* setting = root && root->dataContains ? root->dataContains->gameSetting.get() : nullptr;
  return setting ? setting->speedUnit : GameSetting::SpeedUnit::KPH;
}

std::string GameEnvironment::localizeSpeedUnit() {
  return speedUnit() == GameSetting::SpeedUnit::MPH ? "MPH" : "KPH";
}

std::string GameEnvironment::ToLocalizeSpeedString(double kph, bool unit) {
  if (speedUnit() == GameSetting::SpeedUnit::MPH) return UnitText(kph * kMilesPerKm, "MPH", unit);
  return UnitText(kph, "KPH", unit);
}

// The unit text does not follow the divisor, so kilometres and miles come out right only with
// 1000: 5000 m gives "5km" or "3.1mi".
std::string GameEnvironment::ToLocalizeDistanceString(double metres, double divisor, bool unit) {
  if (speedUnit() == GameSetting::SpeedUnit::MPH) return UnitText(metres * kMilesPerKm / divisor, "mi", unit);
  return UnitText(metres / divisor, "km", unit);
}

void GameEnvironment::set_light(const engine::Light* value) {
  if (!value) return;
  const float i = value->intensity;
  const engine::Color c = value->color;
  const engine::Color lit{engine::Mathf::Clamp01(c.r * i), engine::Mathf::Clamp01(c.g * i),
                          engine::Mathf::Clamp01(c.b * i), 1};
  for (auto& material : noDiffuseTransparentMaterials)
    if (material) material->color = lit;
}

engine::Light* GameEnvironment::SetLightOfScene() {
  engine::GameObject* go = engine::GameObject::Find("Directional light");
  engine::Light* light = go ? go->GetComponent<engine::Light>() : nullptr;
  if (light) set_light(light);
  return light;
}

// Disregards `use` and overwrites the stored default, so it belongs before ChangeBuildShaders; run
// after it, the build shaders would be recorded as the defaults.
void GameEnvironment::NowShadersToDefaultShaders() {
  for (ChangeShader& entry : changeShaders) {
    if (!entry.targetMaterial) continue;
    entry.name = entry.targetMaterial->name();
    entry.defaultShader = entry.targetMaterial->shader();
  }
}

void GameEnvironment::ChangeDefaultShaders() { GiveShaders(&ChangeShader::defaultShader); }

void GameEnvironment::ChangeBuildShaders() { GiveShaders(&ChangeShader::buildShader); }

// The member pointer picks which of the entry's two shader names is applied, so both swaps share
// one loop. Entries not in use still get their name refreshed.
void GameEnvironment::GiveShaders(std::string ChangeShader::*shader) {
  for (ChangeShader& entry : changeShaders) {
    if (!entry.targetMaterial) continue;
    entry.name = entry.targetMaterial->name();
    if (entry.use) entry.targetMaterial->set_shader(entry.*shader);
  }
}

// Compares the stored names, which may lag behind renamed materials until one of the shader tools
// above refreshes them. Equal names keep their order.
void GameEnvironment::SortChangeShaders() {
  std::stable_sort(changeShaders.begin(), changeShaders.end(),
                   [](const ChangeShader& a, const ChangeShader& b) { return NameBefore(a.name, b.name); });
}

void GameEnvironment::SortNoDiffuseTransparentMaterials() {
  std::stable_sort(noDiffuseTransparentMaterials.begin(), noDiffuseTransparentMaterials.end(),
                   [](const auto& a, const auto& b) { return NameBefore(MaterialName(a), MaterialName(b)); });
}
