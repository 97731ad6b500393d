/*
 * Runs a skeleton and its animation state as a canvas component and turns the posed slots into
 * quads. Initialize builds both objects from the data asset, Update advances and poses them each
 * frame, and BuildQuads only reads the result. While no skeleton has been built, Update and
 * BuildQuads do nothing.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  // Both are replaced together, so pointers handed out earlier by skeleton() and AnimationState()
  // are invalid after a rebuild.
  skeleton_.reset();
  state_.reset();
  SkeletonData* data = skeletonDataAsset.get();
  if (!data) return;
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<SkeletonAnimationState>(data);
  if (!initialSkinName.empty() && initialSkinName != "default") skeleton_->SetSkin(initialSkinName);
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  // Posing here lets BuildQuads draw the first animation frame before any Update has run.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

Skin* SkeletonGraphic::MakeSkin(const std::string& name) {
  // Each skin is allocated on its own, so the returned pointer stays valid when the vector grows.
  // Initialize leaves these skins alone.
  ownSkins_.push_back(std::make_unique<Skin>(name));
  return ownSkins_.back().get();
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Update() {
  if (!skeleton_ || freeze) return;
  // The order matters: time moves the entries, Apply writes local poses, and the world transforms
  // are then computed from those poses for BuildQuads.
  state_->Update(Time::deltaTime() * timeScale);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::BuildQuads(std::vector<CanvasQuad>& out) const {
  if (!skeleton_) return;
  Color base = DrawColor();
  const Color& sk = skeleton_->color;
  const Transform* t = transform();
  for (const Slot& slot : skeleton_->slots()) {
    const RegionAttachment* a = slot.attachment;
    if (!a) continue;
    const Bone& bone = skeleton_->bones()[slot.data->boneIndex];
    float r = a->rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    float hw = a->width * 0.5f * a->scaleX, hh = a->height * 0.5f * a->scaleY;
    const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    CanvasQuad q;
    for (int i = 0; i < 4; ++i) {
      // The corner turns about the picture's centre, then moves by the offset, then goes through
      // the bone and the object. With width 20, height 4 and x 10, corner 0 goes from (-10, -2) to
      // (0, -2) in bone space.
      Vector2 p{a->x + local[i].x * cs - local[i].y * sn, a->y + local[i].x * sn + local[i].y * cs};
      Vector2 w = bone.LocalToWorld(p);
      Vector3 screen = t->TransformPoint({w.x, w.y, 0});
      q.corners[i] = {screen.x, screen.y};
    }
    Sprite* sprite = a->sprite.get();
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    // The texture corners follow the same order as local, or the picture would appear turned or
    // mirrored.
    q.uvs[0] = {uv.xMin(), uv.yMin()};
    q.uvs[1] = {uv.xMin(), uv.yMax()};
    q.uvs[2] = {uv.xMax(), uv.yMax()};
    q.uvs[3] = {uv.xMax(), uv.yMin()};
    q.color = {base.r * sk.r * slot.color.r * a->color.r, base.g * sk.g * slot.color.g * a->color.g,
               base.b * sk.b * slot.color.b * a->color.b, base.a * sk.a * slot.color.a * a->color.a};
    q.texture = sprite ? sprite->texture().get() : nullptr;
    if (q.color.a > 0) out.push_back(q);
  }
}

}  // namespace engine
