#include "engine/canvas/UIEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

int UIEvent::Add(std::function<void()> fn, const Key& key) {
  int id = nextId_++;
  listeners_.push_back({id, key, std::move(fn)});
  return id;
}

int UIEvent::AddListener(std::function<void()> fn) { return Add(std::move(fn), Key{}); }

void UIEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UIEvent::RemoveKey(const Key& key) {
  std::erase_if(listeners_, [&key](const Listener& l) { return l.key == key; });
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }

void UIEvent::Invoke() {
  for (size_t i = 0; i < calls.size(); ++i) {
    Component* target = calls[i].target.get();
    if (!target) continue;
    const TypeInfo* info = TypeRegistry::Of(*target);
    auto it = info ? info->methods.find(calls[i].method) : decltype(info->methods.end()){};
    if (!info || it == info->methods.end()) {
      Debug::LogError("UIEvent: " + (info ? info->name : std::string("?")) + " has no operation \"" +
                      calls[i].method + "\"");
      continue;
    }
    it->second(*target);
  }
  std::vector<Listener> snapshot = listeners_;
  for (auto& l : snapshot) l.fn();
}

}  // namespace engine
