/*
 * Loads assets by path into a cache, and builds scene objects from JSON nodes. Load and
 * LoadFromJsonText turn a file or its text into a Prefab, data object, text or audio clip, and
 * both store it through Keep. Instantiate clones a template from its authored JSON and a live
 * object from JSON that Serialize writes; both go through BuildObject. Building always has two
 * passes: objects and fields are made first, then fixups run once the whole tree exists. Hooks
 * stay suspended until both passes are over.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/File.h"

namespace engine {
namespace {

std::string& ContentRootRef() {
  static std::string root = [] {
    // The environment variable wins when it is set and not empty; otherwise the path compiled into
    // the program is used. It is read once, on first use, and SetContentRoot can replace the
    // result later.
    const char* env = std::getenv("QUINDLE_CONTENT_DIR");
    return std::string(env && *env ? env : QUINDLE_CONTENT_DIR);
  }();
  return root;
}

// Owns the loaded assets. A null entry records a path that failed to load, so it is not tried
// again until it is unloaded. Growth of the map does not move the assets themselves, so pointers
// handed out stay valid until their entry is removed or replaced.
std::unordered_map<std::string, std::unique_ptr<Object>>& Cache() {
  static std::unordered_map<std::string, std::unique_ptr<Object>> cache;
  return cache;
}

// The built objects of templates, and the template each was built from.
struct TemplateRootEntry {
  // Borrowed from the cache, so an entry must be removed before its prefab is freed.
  const Prefab* prefab;
  Ref<GameObject> root;
};
std::vector<TemplateRootEntry>& TemplateRoots() {
  static std::vector<TemplateRootEntry> roots;
  return roots;
}

// Matches the built root only; an object deeper inside a template gives null and is cloned as a
// live object.
const Prefab* TemplateOfRoot(const GameObject* go) {
  for (const TemplateRootEntry& e : TemplateRoots())
    if (e.root.get() == go) return e.prefab;
  return nullptr;
}

GameObject* FindByPath(GameObject* root, const std::string& path) {
  if (path.empty() || path == ".") return root;
  // An index path, as SaveContext::IndexPath writes it: "#/2/0" is the child at index 2, then that
  // one's child at index 0, and "#" alone is the root. The empty part before the first slash is
  // skipped.
  if (path[0] == '#') {
    Transform* t = root->transform();
    std::stringstream ss(path.substr(1));
    std::string part;
    while (std::getline(ss, part, '/')) {
      if (part.empty()) continue;
      t = t->GetChild(std::atoi(part.c_str()));
      if (!t) return nullptr;
    }
    return t->gameObject();
  }
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Writes the same node shape that BuildObject reads, so a key added to one must be added to the
// other.
Json Serialize(const GameObject* go, SaveContext& ctx) {
  Json node;
  node["name"] = go->name();
  node["active"] = go->activeSelf();
  node["layer"] = go->layer();
  node["tag"] = go->tag();
  Transform* t = go->transform();
  Vector3 p = t->localPosition(), s = t->localScale();
  Quaternion q = t->localRotation();
  node["position"] = {p.x, p.y, p.z};
  node["rotation"] = {q.x, q.y, q.z, q.w};
  node["scale"] = {s.x, s.y, s.z};
  Json comps = Json::array();
  for (auto& c : go->components()) {
    // A new GameObject makes its own Transform, and the position, rotation and scale above carry
    // its state, so writing it as a component would be redundant.
    if (dynamic_cast<Transform*>(c.get()) || c->destroyed()) continue;
    const TypeInfo* info = TypeRegistry::Of(*c);
    if (!info) {
      Debug::LogWarning("cloning \"" + go->name() + "\": a component of an unregistered type is left out");
      continue;
    }
    // Comes before the field writers, so a component can bring its declared fields up to date
    // first.
    c->OnBeforeSerialize();
    Json cj;
    cj["type"] = info->name;
    cj["enabled"] = c->enabled();
    for (auto& f : info->fields) f.write(*c, cj[f.name], ctx);
    comps.push_back(std::move(cj));
  }
  node["components"] = std::move(comps);
  Json children = Json::array();
  for (Transform* ch : t->children())
    if (!ch->gameObject()->destroyed()) children.push_back(Serialize(ch->gameObject(), ctx));
  node["children"] = std::move(children);
  return node;
}

// `rootPath` is where the node sits in its file ("template"), for messages.
GameObject* BuildAndWake(const Json& node, const std::string& source, const char* rootPath, Transform* parent,
                         bool worldPositionStays, const std::string& newName) {
  World& world = World::Get();
  LoadContext ctx(source);
  // Keeps hooks from running on a half-built tree. They may run only once fields are read, fixups
  // are done and the parent is set, which is why WakeHierarchy comes after ResumeHooks.
  world.SuspendHooks();
  GameObject* go = nullptr;
  {
    auto at = ctx.Enter(rootPath);
    go = BuildObject(node, nullptr, ctx);
  }
  if (go) {
    // FindPath returns null while roots is empty, so this must be set before the fixups run.
    ctx.roots = {go};
    ctx.RunFixups();
    go->set_name(newName.empty() ? go->name() : newName);
    if (parent) go->transform()->SetParent(parent, worldPositionStays);
  }
  world.ResumeHooks();
  if (go) world.WakeHierarchy(go);
  return go;
}

// The authored members of a component or data object, by the fields its type
// declares; `reserved` names are the node's own (read by the caller).
void ReadDeclaredFields(const TypeInfo& info, Object& obj, const Json& node, LoadContext& ctx,
                        std::initializer_list<const char*> reserved) {
  ReadMembers(node, ctx, info.name, reserved, [&](const std::string& name, const Json& member) {
    const FieldInfo* f = info.FindField(name);
    if (f) f->read(obj, member, ctx);
    // False makes ReadMembers report the name as an unknown field of this type.
    return f != nullptr;
  });
}

// Paths whose data object is being read: a reference back to one of them
// would read it again without end.
std::vector<std::string>& LoadingPaths() {
  static std::vector<std::string> paths;
  return paths;
}

std::string LastPart(const std::string& path) {
  size_t slash = path.rfind('/');
  // "UI/Panel" gives "Panel"; a path without a slash is returned whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The asset of a JSON file; `text` is the file's text when it was read already.
std::unique_ptr<Object> LoadJsonAsset(const std::string& path, const std::string& file,
                                      const std::string* text = nullptr) {
  Json j;
  LoadContext ctx(file);
  // Messages name the file in both cases, even when the text was read elsewhere.
  if (!(text ? ctx.Parse(*text, j) : ctx.ParseFile(j))) return nullptr;
  if (!j.is_object() || (!j.contains("template") && !j.contains("data"))) {
    ctx.Error("expected an object with \"template\" or \"data\"");
    return nullptr;
  }
  // A file that holds both keys is treated as a template, and its "data" is ignored.
  if (j.contains("template")) {
    auto at = ctx.Enter("template");
    const Json& node = j["template"];
    if (!ctx.ExpectObject(node)) return nullptr;
    auto prefab = std::make_unique<Prefab>();
    std::string name = "GameObject";
    ctx.Read(node, "name", name);
    // The tree is only copied here. Its components and children are first read by BuildObject, so
    // mistakes in them are reported when the template is built and not when it is loaded.
    prefab->node = node;
    prefab->source = file;
    prefab->set_name(name);
    return prefab;
  }
  auto at = ctx.Enter("data");
  const Json& d = j["data"];
  std::string type;
  if (!ctx.ExpectObject(d) || !ctx.Read(d, "type", type, JsonReader::Required)) return nullptr;
  const TypeInfo* info = TypeRegistry::Find(type);
  // The kind check keeps a registered component type from being created as a data object.
  if (!info || info->kind != TypeKind::Data || !info->create) {
    auto atType = ctx.Enter("type");
    ctx.Error("unknown data type \"" + type + "\"");
    return nullptr;
  }
  std::unique_ptr<Object> obj(info->create());
  ReadDeclaredFields(*info, *obj, d, ctx, {"type"});
  ctx.RunFixups();
  obj->set_name(LastPart(path));
  return obj;
}

}  // namespace

// ------------------------------------------------------------- contexts

void ReadMembers(const Json& j, LoadContext& ctx, const std::string& typeName,
                 std::initializer_list<const char*> reserved,
                 const std::function<bool(const std::string&, const Json&)>& read) {
  if (!j.is_object()) {
    ctx.Error("expected an object for " + typeName + ", found " + JsonReader::Describe(j));
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Reserved names are passed over without a message, because the caller has read them itself.
    if (std::find_if(reserved.begin(), reserved.end(), [&](const char* r) { return it.key() == r; }) !=
        reserved.end())
      continue;
    auto at = ctx.Enter(it.key());
    // Codecs report what they cannot read; this catches one that throws instead.
    try {
      if (!read(it.key(), it.value())) ctx.Error(typeName + " has no such field");
    } catch (const std::exception& e) {
      ctx.Error(e.what());
    }
  }
}

GameObject* LoadContext::FindPath(const std::string& path) const {
  if (roots.empty()) return nullptr;
  // In a scene, the first part of a path names a root object. In a single tree, the path is
  // relative to that tree's root, whose own name is not part of it.
  if (!sceneRoots || (!path.empty() && path[0] == '#')) return FindByPath(roots[0], path);
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots)
    if (r->name() == first) {
      GameObject* found = slash == std::string::npos ? r : FindByPath(r, path.substr(slash + 1));
      // Roots can share a name: for "Car/Wheel", when the first Car has no Wheel, the search goes
      // on to the next Car.
      if (found) return found;
    }
  return nullptr;
}

void LoadContext::RunFixups() {
  std::string current = path_;
  for (size_t i = 0; i < fixups_.size(); ++i) {
    // Restores the place where the fixup was recorded, so that its messages point at that field
    // and not at wherever reading ended.
    path_ = fixups_[i].first;
    // Moved out before the call, and the loop rereads the size, because a fixup that adds another
    // can make the vector reallocate.
    auto fn = std::move(fixups_[i].second);
    fn();
  }
  fixups_.clear();
  path_ = current;
}

// Climbs from the object to the root and puts each sibling index in front. The root itself gives
// "#", and an object outside the tree gives an empty string, which WriteRef takes as a sign to use
// the id.
std::string SaveContext::IndexPath(const GameObject* go) const {
  if (!root || !go) return {};
  std::string path;
  const Transform* t = go->transform();
  while (t && t != root->transform()) {
    path = "/" + std::to_string(t->GetSiblingIndex()) + path;
    t = t->parent();
  }
  if (!t) return {};
  return "#" + path;
}

namespace detail {
// A reference to a template where an object is expected resolves to its built, inactive root.
GameObject* AsGameObject(Object* o) {
  if (auto* prefab = dynamic_cast<Prefab*>(o)) return Resources::TemplateRoot(prefab);
  return dynamic_cast<GameObject*>(o);
}
Object* AsObject(GameObject* go) { return go; }
Object* FindComponent(GameObject* go, bool (*match)(Object*)) {
  for (auto& c : go->components())
    if (!c->destroyed() && match(c.get())) return c.get();
  return nullptr;
}
Object* FindComponentNamed(GameObject* go, const std::string& typeName) {
  for (auto& c : go->components())
    if (!c->destroyed() && c->typeName() == typeName) return c.get();
  return nullptr;
}
// Tries three forms in order: the asset path, the place inside the saved tree, then the instance
// id. The place is relative to the root, so in a clone it leads to the clone's own part, whereas
// an id still names the one existing object.
void WriteRef(const Object* o, Json& j, SaveContext& ctx) {
  if (!o || o->destroyed()) {
    j = nullptr;
    return;
  }
  if (!o->assetPath().empty()) {
    j = {{"asset", o->assetPath()}};
    return;
  }
  const GameObject* go = dynamic_cast<const GameObject*>(o);
  const Component* c = dynamic_cast<const Component*>(o);
  if (c) go = c->gameObject();
  std::string local = ctx.IndexPath(go);
  if (!local.empty()) {
    // A component inside the tree is found again by its type on its object.
    j = {{"ref", local}};
    // A Transform needs no type name, since its object alone identifies it.
    if (c && !dynamic_cast<const Transform*>(c) && !c->typeName().empty()) j["component"] = c->typeName();
    return;
  }
  j = {{"id", o->GetInstanceID()}};
}
}  // namespace detail

Object* LoadAsset(const std::string& path) { return Resources::Load(path); }

// ------------------------------------------------------------ resources

std::string Resources::contentRoot() { return ContentRootRef(); }
void Resources::SetContentRoot(const std::string& dir) { ContentRootRef() = dir; }
std::string Resources::ContentPath(const std::string& relative) { return ContentRootRef() + "/" + relative; }
void Resources::UnloadAll() {
  // Goes first because the entries hold raw pointers to prefabs that the cache owns.
  TemplateRoots().clear();
  Cache().clear();
}

// Builds the object of a template on first demand and returns the same one afterwards. If that
// object has since been destroyed, its Ref tests false and a new one is built.
GameObject* Resources::TemplateRoot(const Prefab* prefab) {
  if (!prefab) return nullptr;
  auto& roots = TemplateRoots();
  for (const TemplateRootEntry& e : roots)
    if (e.prefab == prefab && e.root) return e.root.get();
  World& world = World::Get();
  LoadContext ctx(prefab->source);
  world.SuspendHooks();
  GameObject* go = nullptr;
  {
    auto at = ctx.Enter("template");
    go = BuildObject(prefab->node, nullptr, ctx);
  }
  if (go) {
    // Switched off while hooks are still suspended; unlike BuildAndWake, this path does not wake
    // the tree afterwards.
    go->SetActive(false);
    ctx.roots = {go};
    ctx.RunFixups();
  }
  world.ResumeHooks();
  if (!go) return nullptr;
  world.KeepAsTemplate(go);
  // Removes the entry of a destroyed root, so that a prefab has a single entry.
  std::erase_if(roots, [prefab](const TemplateRootEntry& e) { return e.prefab == prefab; });
  roots.push_back({prefab, go});
  return go;
}

bool Resources::ReadJsonFile(const std::string& file, Json& out, bool logMissing) {
  return JsonReader(file).ParseFile(out, logMissing);
}

Object* Resources::Load(const std::string& path) {
  auto& cache = Cache();
  // A cached null is returned as well, so a failed path logs its error once and not on every call.
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  auto& loading = LoadingPaths();
  // The cache cannot catch this case, because an asset is stored only after it has been read. If A
  // refers to B and B back to A, the inner load of A gets null here.
  if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
    Debug::LogError(ContentPath(path) + ".json: refers to itself while it is read");
    return nullptr;
  }
  std::unique_ptr<Object> asset;
  std::string base = ContentPath(path);
  std::string jsonFile = base + ".json";
  // JSON takes precedence, and a broken JSON file does not fall through to the other kinds. After
  // it come .csv, .txt, .bytes and .wav, and the first one that can be read is used.
  if (FileExists(jsonFile)) {
    loading.push_back(path);
    asset = LoadJsonAsset(path, jsonFile);
    loading.pop_back();
  } else {
    for (const char* ext : {".csv", ".txt", ".bytes"}) {
      std::string text;
      if (ReadFile(base + ext, text)) {
        auto t = std::make_unique<TextAsset>();
        t->text = std::move(text);
        t->source = base + ext;
        t->set_name(LastPart(path));
        asset = std::move(t);
        break;
      }
    }
    std::string wav;
    if (!asset && ReadFile(base + ".wav", wav)) {
      std::string note;
      if (auto clip = AudioClip::FromWav(wav, &note)) {
        // The note has two uses: a warning when the clip was made, the reason for the failure when
        // it was not.
        if (!note.empty()) Debug::LogWarning(base + ".wav: " + note);
        clip->set_name(LastPart(path));
        asset = std::move(clip);
      } else {
        Debug::LogError(base + ".wav: " + note);
      }
    } else if (!asset) {
      Debug::LogError("Resources.Load: nothing at \"" + path + "\" (looked for " + jsonFile + ")");
    }
  }
  return Keep(path, std::move(asset));
}

Object* Resources::Keep(const std::string& path, std::unique_ptr<Object> asset) {
  Object* result = asset.get();
  if (asset) asset->set_assetPath(path);
  // Stored before OnEnable, so a load of the same path from inside that hook finds this instance
  // and does not read the file again. Failed loads are stored too, as null.
  Cache()[path] = std::move(asset);
  if (auto* data = dynamic_cast<DataObject*>(result)) data->OnEnable();
  return result;
}

// Also true for a path whose load failed, since that leaves a null entry; LoadAsync then skips the
// file read.
bool Resources::IsLoaded(const std::string& path) { return Cache().count(path) != 0; }

bool Resources::Unload(const std::string& path) {
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it == cache.end()) return false;
  const Object* asset = it->second.get();
  auto& roots = TemplateRoots();
  std::vector<GameObject*> built;
  // Collected before the entries are erased, as those hold the references to the built objects.
  // The prefab itself is freed last, after its objects are gone.
  for (const TemplateRootEntry& e : roots)
    if (e.prefab == asset && e.root) built.push_back(e.root.get());
  std::erase_if(roots, [asset](const TemplateRootEntry& e) { return e.prefab == asset; });
  for (GameObject* go : built) DestroyImmediate(go);
  cache.erase(it);
  return true;
}

Object* Resources::LoadFromJsonText(const std::string& path, const std::string& text) {
  auto& cache = Cache();
  // The path may have been loaded while the text was being read in the background; the existing
  // asset wins, so there is still one instance per path.
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  auto& loading = LoadingPaths();
  if (std::find(loading.begin(), loading.end(), path) != loading.end()) return Load(path);  // reports the loop
  loading.push_back(path);
  std::unique_ptr<Object> asset = LoadJsonAsset(path, ContentPath(path) + ".json", &text);
  loading.pop_back();
  return Keep(path, std::move(asset));
}

// ----------------------------------------------------------- building

GameObject* BuildObject(const Json& node, Transform* parent, LoadContext& ctx) {
  if (!ctx.ExpectObject(node)) return nullptr;
  std::string name = "GameObject", tag = "Untagged";
  int layer = 0;
  bool active = true;
  ctx.Read(node, "name", name);
  ctx.Read(node, "layer", layer, 0, 31);
  ctx.Read(node, "tag", tag);
  ctx.Read(node, "active", active);
  auto* go = new GameObject(name);
  // Parented before the local values are set and before SetActive, which takes the parent's state
  // into account.
  if (parent) go->transform()->SetParent(parent, false);
  go->set_layer(layer);
  go->set_tag(tag);
  Transform* t = go->transform();
  // Starting from the Transform's own values means that a member left out of the node keeps its
  // default.
  Vector3 position = t->localPosition(), scale = t->localScale();
  Quaternion rotation = t->localRotation();
  ReadMember(node, "position", position, ctx);
  ReadMember(node, "rotation", rotation, ctx);
  ReadMember(node, "scale", scale, ctx);
  t->set_localPosition(position);
  t->set_localRotation(rotation);
  t->set_localScale(scale);
  go->SetActive(active);
  ctx.ForEach(node, "components", [&](const Json& cj) {
    std::string type;
    if (!ctx.ExpectObject(cj) || !ctx.Read(cj, "type", type, JsonReader::Required)) return;
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || info->kind != TypeKind::Component || !info->create) {
      auto at = ctx.Enter("type");
      ctx.Error("unknown component type \"" + type + "\"");
      // Leaves out this one component; the object and its remaining components are still built.
      return;
    }
    bool enabled = true;
    ctx.Read(cj, "enabled", enabled);
    auto* c = dynamic_cast<Component*>(info->create());
    // Hooks are skipped because the fields have not been read yet; waking the finished tree is up
    // to the caller.
    go->Attach(c, false);
    c->set_enabled(enabled);
    ReadDeclaredFields(*info, *c, cj, ctx, {"type", "enabled"});
  });
  ctx.ForEach(node, "children", [&](const Json& ch) { BuildObject(ch, go->transform(), ctx); });
  return go;
}

// Clones a template, a scene object or the object that a component sits on, and returns the new
// root object in each case. "Panel" becomes "Panel(Clone)".
GameObject* Instantiate(const Object* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->destroyed()) {
    Debug::LogError("Instantiate: the object to clone is null");
    return nullptr;
  }
  if (auto* prefab = dynamic_cast<const Prefab*>(original))
    return BuildAndWake(prefab->node, prefab->source, "template", parent, worldPositionStays, prefab->name() + "(Clone)");
  const GameObject* go = dynamic_cast<const GameObject*>(original);
  if (auto* c = dynamic_cast<const Component*>(original)) go = c->gameObject();
  // The built root of a template is cloned from its authored JSON, not from its live state; it was
  // switched off when built, and a copy of that state would be inactive too.
  if (const Prefab* prefab = TemplateOfRoot(go))
    return BuildAndWake(prefab->node, prefab->source, "template", parent, worldPositionStays,
                        prefab->name() + "(Clone)");
  if (!go) {
    Debug::LogError("Instantiate: \"" + original->name() + "\" is neither a template nor a scene object");
    return nullptr;
  }
  SaveContext sctx;
  // References to objects under this root are written as index paths, which lead into the clone
  // when it is built.
  sctx.root = const_cast<GameObject*>(go);
  Json node = Serialize(go, sctx);
  return BuildAndWake(node, "clone of " + go->name(), "", parent, worldPositionStays, go->name() + "(Clone)");
}

GameObject* Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // The parent-relative placement does not matter, because world position and rotation are both
  // set below; the scale stays relative to the parent.
  GameObject* go = Instantiate(original, parent, false);
  if (go) {
    go->transform()->set_position(position);
    go->transform()->set_rotation(rotation);
  }
  return go;
}

void Destroy(Object* obj, float delay) { World::Get().Destroy(obj, delay); }
void DestroyImmediate(Object* obj) { World::Get().DestroyImmediate(obj); }
void DontDestroyOnLoad(Object* obj) { World::Get().DontDestroyOnLoad(obj); }

}  // namespace engine
