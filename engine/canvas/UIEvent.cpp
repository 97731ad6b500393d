/*
 * Runs a UI event's authored calls by finding each method name in the type information of the
 * target's live components, then runs the listeners added at run time. Plain and owner-bound
 * listeners both pass through Add, which numbers them; a plain one carries a default key.
 */
#include "engine/canvas/UIEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

int UIEvent::Add(std::function<void()> fn, const MemberKey& key) {
  int id = nextId_++;
  listeners_.push_back({id, key, std::move(fn)});
  return id;
}

int UIEvent::AddListener(std::function<void()> fn) { return Add(std::move(fn), MemberKey{}); }

void UIEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UIEvent::RemoveKey(const MemberKey& key) {
  std::erase_if(listeners_, [&key](const Listener& l) { return l.key == key; });
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }

void UIEvent::Invoke() {
  for (size_t i = 0; i < calls.size(); ++i) {
    GameObject* target = calls[i].target.get();
    if (!target) continue;
    bool called = false;
    for (size_t c = 0; c < target->components().size() && !called; ++c) {
      Component* comp = target->components()[c].get();
      if (comp->destroyed()) continue;
      const TypeInfo* info = TypeRegistry::Of(*comp);
      if (!info) continue;
      auto it = info->methods.find(calls[i].method);
      if (it == info->methods.end()) continue;
      called = true;
      it->second(*comp);
    }
    if (!called)
      Debug::LogError("UIEvent: no component of \"" + target->name() + "\" declares \"" + calls[i].method + "\"");
  }
  // The copy lets a listener add or remove listeners, itself included, without disturbing this
  // loop. It is taken after the authored calls, so it reflects changes they made.
  std::vector<Listener> snapshot = listeners_;
  for (auto& l : snapshot) l.fn();
}

}  // namespace engine
