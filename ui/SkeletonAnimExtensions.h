// Static helpers to play skeletal animations of canvas widgets with
// priorities, with skins mixed from named skins, and with tints.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/math/Color.h"

class SkeletonAnimExtensions {
 public:
  using Action = std::function<void()>;
  // The slots SetColor tints: those whose names start with one of these.
  static inline const char* const TINT_PREFIXES[2] = {"skin", "cloth"};

  struct AnimInfo {
    std::string animName;
    bool loop = false;
    int priority = 0;
    float duration = 0;
  };
  // What each widget plays through SetAnimation with a priority, by instance id.
  static inline std::map<int, AnimInfo> animDic;

  static void Initialize(engine::SkeletonGraphic* anim, bool isOverride = false);
  // Plays on track 1 unless the widget already plays this animation or one of
  // a higher priority; returns the entry that stands.
  static AnimInfo SetAnimation(engine::SkeletonGraphic* anim, const std::string& nameAnim, bool loop = false,
                               Action onComplete = nullptr, int priority = 0);
  // A skin named after the first name that combines all the named skins.
  static void SetAnimation(engine::SkeletonGraphic* anim, const std::vector<std::string>& skinMix);
  static void SetAnimation(engine::SkeletonGraphic* anim, const std::string& nameAnim,
                           const std::vector<std::string>& skinMix, bool loop = false, Action onComplete = nullptr);
  static void SetAnimation(engine::SkeletonGraphic* anim, const std::vector<std::string>& skinMix,
                           const engine::Color& color);
  static void SetAnimation(engine::SkeletonGraphic* anim, const std::string& nameAnim,
                           const std::vector<std::string>& skinMix, const engine::Color& color, bool loop = false,
                           Action onComplete = nullptr);
  static void SetColor(engine::SkeletonGraphic* anim, const engine::Color& color);
};
