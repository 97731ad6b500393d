// A widget showing one sprite of an atlas, stretched over its rectangle
// (simple) or as a sliced frame whose borders keep their pixel size while the
// middle stretches, or filled: the picture (sliced when the sprite has
// borders) cut at a share of its width or height, from either side, for bars
// and gauges. Its natural size is the sprite's size in pixels.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

enum class UISpriteType { Simple = 0, Sliced = 1, Filled = 3 };
enum class UIFillDirection { Horizontal = 0, Vertical = 1 };

class UISprite : public UIWidget {
 public:
  const Ref<UIAtlas>& atlas() const { return atlas_; }
  void set_atlas(UIAtlas* a);
  const std::string& spriteName() const { return spriteName_; }
  void set_spriteName(const std::string& n);
  UISpriteType type() const { return type_; }
  void set_type(UISpriteType t);
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool f);
  // The filled type's share shown (0..1), its direction, and whether it fills
  // from the right (or top) instead of the left (or bottom).
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v);
  UIFillDirection fillDirection() const { return fillDirection_; }
  void set_fillDirection(UIFillDirection d);
  bool invert() const { return invert_; }
  void set_invert(bool v);
  // The atlas entry shown, or null when the atlas lacks the name.
  const UISpriteData* GetAtlasSprite() const;

  void MakePixelPerfect() override;
  const Texture2D* mainTexture() const override { return atlas_ ? atlas_->texture() : nullptr; }

  template <class F>
  static void Declare(F& f) {
    UIWidget::Declare(f);
    f.field("atlas", &UISprite::atlas_);
    f.field("spriteName", &UISprite::spriteName_);
    f.field("spriteType", &UISprite::type_);
    f.field("fillCenter", &UISprite::fillCenter_);
    f.field("fillAmount", &UISprite::fillAmount_).field("fillDirection", &UISprite::fillDirection_);
    f.field("invert", &UISprite::invert_);
  }

 protected:
  void OnFill(std::vector<UIQuad>& quads) override;

 private:
  Ref<UIAtlas> atlas_;
  std::string spriteName_;
  UISpriteType type_ = UISpriteType::Simple;
  bool fillCenter_ = true;
  float fillAmount_ = 1;
  UIFillDirection fillDirection_ = UIFillDirection::Horizontal;
  bool invert_ = false;
  // The whole picture, simple or sliced.
  void FillPicture(std::vector<UIQuad>& quads);
};

}  // namespace engine
