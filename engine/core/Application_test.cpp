#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(ApplicationTest, LocaleGivesTheLanguageName) {
  struct Case {
    const char* locale;
    const char* language;
  };
  for (Case c : {Case{"vi_VN.UTF-8", "Vietnamese"}, Case{"ja_JP.eucJP", "Japanese"}, Case{"de", "German"},
                 Case{"pt_BR", "Portuguese"}, Case{"sr_RS@latin", "SerboCroatian"}, Case{"KO_kr.UTF-8", "Korean"},
                 Case{"C", "English"}, Case{"C.UTF-8", "English"}, Case{"POSIX", "English"}, Case{"xx_YY", "English"},
                 Case{"", "English"}, Case{"vie_VN", "English"}})
    EXPECT_EQ(Application::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// Sets the three locale variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (auto& [name, value] : saved_)
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
  }

 private:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_[count_++] = {name, old ? std::optional<std::string>(old) : std::nullopt};
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::pair<const char*, std::optional<std::string>> saved_[3];
  int count_ = 0;
};

TEST(ApplicationTest, SystemLanguageTakesTheFirstSetLocaleVariable) {
  struct Case {
    const char *all, *messages, *lang, *language;
  };
  for (Case c : {Case{"fr_FR.UTF-8", "de_DE.UTF-8", "vi_VN.UTF-8", "French"},
                 Case{nullptr, "de_DE.UTF-8", "vi_VN.UTF-8", "German"}, Case{"", "", "vi_VN.UTF-8", "Vietnamese"},
                 Case{nullptr, nullptr, "C", "English"}, Case{nullptr, nullptr, nullptr, "English"}}) {
    LocaleEnvironment env(c.all, c.messages, c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace engine
