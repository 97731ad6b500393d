// The translation table: every display text of the game in every supported
// language, read once from the CSV text asset of the data container and
// answered by key in the current language (the key itself when missing).
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Localization : public engine::Component {
 public:
  using Dictionary = std::unordered_map<std::string, std::vector<std::string>>;

  static inline const std::string ASSET_PATH = "Prefab/Manager/Localization";
  static inline const std::string DEFAULT_LANGUAGE = "English";
  static constexpr int DEFAULT_LANGUAGE_INDEX = 1;
  // The font localized labels take when it is set (by the user settings).
  static inline engine::Ref<engine::Object> font;

  static std::string Get(const std::string& key);
  static const std::string& language();
  static void set_language(const std::string& name);
  static const std::vector<std::string>& knownLanguages();
  static const Dictionary& dictionary();
  static int languageIndex();
  // Authoring check of a table file: cell counts per line and the end marks
  // of translations. Without a file, the table that ships in content/.
  static void CheckFile(const std::string& file = "");

  // Reads one row of CSV cells from `data` at `pos` into `cells`; false at the
  // end of the data. A row cut off inside a quoted cell is lost (logged with
  // `source`, the file the data came from, and the row's line).
  static bool ReadCSV(const std::string& data, size_t& pos, std::vector<std::string>& cells,
                      const std::string& source = "");

 private:
  static void Check();
  static void LoadCSV(const std::string& text, const std::string& source);
  static void SelectLanguage(std::string name, bool refresh);
  static void InstallReset();

  static inline std::string _language;
  static inline int _languageIndex = -1;
  static inline bool _tableRead = false;
  static inline std::vector<std::string> _knownLanguages;
  static inline Dictionary _dictionary;
};
