/*
 * Builds asset paths from the content root: the root's parent folder, a normalised subfolder and a
 * file name are joined into a relative or full path.
 */
#include "core/AssetTool.h"

#include "engine/scene/Resources.h"

std::string AssetTool::assetsFullPath() { return engine::Resources::contentRoot(); }

std::string AssetTool::rootFullPath() {
  std::string p = assetsFullPath();
  while (!p.empty() && p.back() == '/') p.pop_back();
  // Trailing slashes are already gone, so this finds the parent: "/game/data/" gives "/game/".
  // With no slash left the result is empty.
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

std::string AssetTool::CorrectPath(const std::string& path) {
  if (path.empty()) return {};
  // The added slash is merged with one already at the end: "/UI//Icons/" becomes "/UI/Icons/" in
  // the loop, then "UI/Icons/" once the leading slash is dropped.
  std::string s = path + "/";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      out += '/';
      ++i;
      continue;
    }
    out += s[i];
  }
  if (!out.empty() && out[0] == '/') out.erase(0, 1);
  return out;
}

std::string AssetTool::GetPath(const std::string& subPath, const std::string& filename, bool fullPath) {
  std::string p = "Assets/" + CorrectPath(subPath) + filename;
  return fullPath ? rootFullPath() + p : p;
}
