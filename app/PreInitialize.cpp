/*
 * Boots the game from a first scene and shows a warning if loading fails. Init starts a coroutine
 * that publishes the audio controller and game data, then loads the next scene while passing its
 * progress to the GameController. The failure path is separate: OnLoadLevelFail picks texts for
 * the system language, lays them out as rows of screen text and sets the flag that lets Update
 * quit on Escape.
 */
#include "app/PreInitialize.h"

#include <algorithm>
#include <sstream>

#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"

REGISTER_COMPONENT(PreInitialize);

// The first string of each row is matched exactly against the system language name, so its
// spelling matters. The English row must stay, as it serves every language not listed. A "\n"
// inside a text starts a new paragraph in LayOutWarning.
const std::vector<PreInitialize::Warning> PreInitialize::_preInitializeWarning1 = {
    {"Chinese", "如果拒絕必要的權限，遊戲將無法執行。\n如果您選擇了「不再詢問」，請前往「設定> 應用程式> Quindle> 權限」並將設定改為允許。"},
    {"Chinese (Simplified)", "如果拒绝必要的权限，游戏将无法运行。\n如果您选择了“不再询问”，请前往“设置> 应用> Quindle> 权限”并将设置改为允许。"},
    {"English", "Game will not run if you deny the required permissions.\nIf you selected \"Never ask again\", go to "
                "\"Settings> Apps> Quindle> Permissions\" and change the setting to Allow permissions."},
    {"French", "Le jeu ne fonctionnera pas si vous refusez les autorisations nécessaires.\nSi vous avez choisi \"Ne plus "
               "demander\", allez dans \"Paramètres> Applications> Quindle> Autorisations\" et accordez les autorisations."},
    {"German", "Das Spiel läuft nicht, wenn du die erforderlichen Berechtigungen verweigerst.\nWenn du \"Nicht mehr "
               "fragen\" gewählt hast, öffne \"Einstellungen> Apps> Quindle> Berechtigungen\" und erlaube die Berechtigungen."},
    {"Indonesian", "Game tidak akan berjalan jika Anda menolak izin yang diperlukan.\nJika Anda memilih \"Jangan tanya "
                   "lagi\", buka \"Setelan> Aplikasi> Quindle> Izin\" dan ubah setelan menjadi Izinkan."},
    {"Japanese", "必要な権限を許可しないとゲームを実行できません。\n「今後表示しない」を選択した場合は、「設定> アプリ> Quindle> 権限」で権限を許可に変更してください。"},
    {"Korean", "필요한 권한을 거부하면 게임이 실행되지 않습니다.\n\"다시 묻지 않음\"을 선택했다면 \"설정> 앱> Quindle> 권한\"에서 권한을 허용으로 변경하세요."},
    {"Portuguese", "O jogo não funcionará se você negar as permissões necessárias.\nSe você selecionou \"Não perguntar "
                   "novamente\", vá para \"Configurações> Apps> Quindle> Permissões\" e altere a configuração para Permitir."},
    {"Russian", "Игра не запустится, если вы откажете в необходимых разрешениях.\nЕсли вы выбрали \"Больше не "
                "спрашивать\", откройте \"Настройки> Приложения> Quindle> Разрешения\" и разрешите доступ."},
    {"Spanish", "El juego no funcionará si rechazas los permisos necesarios.\nSi seleccionaste \"No volver a "
                "preguntar\", ve a \"Ajustes> Aplicaciones> Quindle> Permisos\" y cambia el ajuste a Permitir."},
    {"Thai", "เกมจะไม่ทำงานหากคุณปฏิเสธสิทธิ์ที่จำเป็น\nหากคุณเลือก \"ไม่ต้องถามอีก\" ให้ไปที่ \"การตั้งค่า> แอป> Quindle> สิทธิ์\" แล้วเปลี่ยนเป็นอนุญาต"},
    {"Vietnamese", "Trò chơi sẽ không chạy nếu bạn từ chối các quyền cần thiết.\nNếu bạn đã chọn \"Không hỏi lại\", "
                   "hãy vào \"Cài đặt> Ứng dụng> Quindle> Quyền\" và chuyển sang Cho phép."},
};

// This table is searched separately from the first, so a language added to only one of them would
// show a warning half in that language and half in English.
const std::vector<PreInitialize::Warning> PreInitialize::_preInitializeWarning2 = {
    {"Chinese", "如果遊戲在進行中停止或載入持續延遲，請從官方 App Store 或 Google Play 下載遊戲並重新安裝。\n謝謝。"},
    {"Chinese (Simplified)", "如果游戏在进行中停止或加载持续延迟，请从官方 App Store 或 Google Play 下载游戏并重新安装。\n谢谢。"},
    {"English", "If the game stops while playing or there is continuous delay in loading, then download the game from "
                "the official App Store or Google Play and install the game again.\nThank you."},
    {"French", "Si le jeu s'arrête pendant la partie ou si le chargement prend sans cesse du retard, téléchargez le jeu "
               "depuis l'App Store officiel ou Google Play et installez-le de nouveau.\nMerci."},
    {"German", "Wenn das Spiel beim Spielen anhält oder das Laden ständig stockt, lade das Spiel aus dem offiziellen App "
               "Store oder von Google Play herunter und installiere es erneut.\nVielen Dank."},
    {"Indonesian", "Jika game berhenti saat dimainkan atau pemuatan terus tertunda, unduh game dari App Store resmi atau "
                   "Google Play lalu instal ulang game.\nTerima kasih."},
    {"Japanese", "プレイ中にゲームが止まる、または読み込みが遅れ続ける場合は、公式のApp StoreまたはGoogle Playからゲームをダウンロードして再インストールしてください。\nありがとうございます。"},
    {"Korean", "게임 도중 멈추거나 로딩이 계속 지연되면 공식 App Store 또는 Google Play에서 게임을 다운로드하여 다시 설치하세요.\n감사합니다."},
    {"Portuguese", "Se o jogo parar durante a partida ou o carregamento atrasar continuamente, baixe o jogo da App Store "
                   "oficial ou do Google Play e instale-o novamente.\nObrigado."},
    {"Russian", "Если игра останавливается во время игры или загрузка постоянно задерживается, скачайте игру из "
                "официального App Store или Google Play и установите её заново.\nСпасибо."},
    {"Spanish", "Si el juego se detiene mientras juegas o la carga se retrasa continuamente, descarga el juego desde la "
                "App Store oficial o Google Play e instálalo de nuevo.\nGracias."},
    {"Thai", "หากเกมหยุดระหว่างเล่นหรือการโหลดล่าช้าอย่างต่อเนื่อง ให้ดาวน์โหลดเกมจาก App Store หรือ Google Play อย่างเป็นทางการแล้วติดตั้งเกมใหม่\nขอบคุณ"},
    {"Vietnamese", "Nếu trò chơi dừng khi đang chơi hoặc việc tải liên tục bị chậm, hãy tải trò chơi từ App Store hoặc "
                   "Google Play chính thức và cài đặt lại.\nXin cảm ơn."},
};

// One pass does both jobs: an exact match returns at once, and the English text is remembered on
// the way as the fallback. "Dutch" has no row, so it gets the English text; a table without an
// English row would give an empty string.
const char* PreInitialize::WarningText(const std::vector<Warning>& table, const std::string& language) {
  const char* english = "";
  for (const Warning& w : table) {
    if (language == w.language) return w.text;
    if (std::string_view(w.language) == "English") english = w.text;
  }
  return english;
}

void PreInitialize::Awake() { engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep); }

void PreInitialize::Init() { StartCoroutine(Boot()); }

engine::Routine PreInitialize::Boot() {
  // Everything below waits for the next frame, so code running in the same frame as Init cannot
  // yet rely on the instances set here.
  co_await engine::NextFrame();
  // A missing audio controller is logged but does not stop the boot.
  if (audioController)
    AudioController::AllocInstance(audioController.get());
  else
    engine::Debug::LogError("PreInitialize: no sound manager is attached");
  GameData::instance = gameData.get();
  // With no scene name the coroutine ends here, after the instances have been set, so leaving the
  // name empty skips only the loading.
  if (nextLoadLevelName.empty()) co_return;
  auto op = engine::SceneManager::LoadSceneAsync(nextLoadLevelName);
  if (!op) co_return;
  while (!op->isDone) {
    // The controller is looked up again on each pass because it may be absent at first or appear
    // during the load. Progress is scaled so that 0.9 counts as full: 0.45 becomes 0.5, and a raw
    // 1.0, which would give about 1.11, is clamped to 1.
    if (GameController* root = GameController::Instance())
      root->progessLoading = std::clamp(op->progress / 0.9f, 0.0f, 1.0f);
    co_await engine::NextFrame();
  }
  // The loop writes progress only while the load is unfinished, so its last value may fall short
  // of 1; this sets the final one.
  if (GameController* root = GameController::Instance()) root->progessLoading = 1.0f;
}

// The style, rectangle and text must all be set before LayOutWarning, which reads them from the
// members.
void PreInitialize::OnLoadLevelFail() {
  std::string language = engine::Application::systemLanguage();
  float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
  // The font size is 1.8% of the screen width, cut to a whole number: a width of 1920 gives 34.56,
  // stored as 34.
  _guiStyle.fontSize = static_cast<int>(width * 0.018f);
  _guiStyle.color = engine::Color::white();
  _guiStyle.wordWrap = true;
  // This leaves 30 units free at the left, right and bottom. On a 1920 by 1080 screen the label is
  // 1860 wide and ends at 1050, counted down from the top.
  _guiLabelRect = engine::Rect(30, 0, width - 60, height - 30);
  _warning = std::string(WarningText(_preInitializeWarning1, language)) + "\n\n" +
             WarningText(_preInitializeWarning2, language);
  _nextLoadLevelFail = true;
  LayOutWarning();
}

// Rows from an earlier call are destroyed together with their game objects, so calling this again
// replaces the warning instead of drawing a second one over it.
void PreInitialize::LayOutWarning() {
  for (auto& line : _lines)
    if (line) engine::DestroyImmediate(line->gameObject());
  _lines.clear();
  // Word-wrapped to the label's width, paragraph by paragraph.
  const engine::Font* font = engine::Font::Default();
  float size = static_cast<float>(_guiStyle.fontSize);
  std::vector<std::string> lines;
  std::istringstream paragraphs(_warning);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    std::string line;
    // Extraction with >> splits on whitespace and drops repeated spaces; words are rejoined with a
    // single space.
    for (std::string word; words >> word;) {
      std::string longer = line.empty() ? word : line + " " + word;
      // A line is closed when the next word would make it too wide, and that word then opens the
      // following line. The check for an empty line lets a single word wider than the label stand
      // alone without a blank row before it. If there is no default font, nothing is measured and
      // each paragraph stays on one line.
      if (!line.empty() && font && font->MeasureWidth(longer, size) > _guiLabelRect.width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    // This adds the unfinished last line of the paragraph. An empty paragraph, such as the one
    // between the two warnings, adds an empty string and so becomes a blank row.
    lines.push_back(line);
  }
  // Anchored at the bottom centre of the label; screen texts count y up from the bottom.
  float lineHeight = size * 1.25f;
  // Subtracting yMax turns the label's top-down edge into a height above the bottom. On a screen
  // 1080 high with size 34 that is 1080 - 1050 + 10.2 = 40.2, the position of the last row.
  float baseline = engine::Screen::height() - _guiLabelRect.yMax() + size * 0.3f;
  float centre = _guiLabelRect.center().x;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* go = new engine::GameObject("Warning Line");
    go->transform()->SetParent(transform(), false);
    auto* text = go->AddComponent<engine::ScreenText>();
    text->text = lines[i];
    text->fontSize = size;
    text->color = _guiStyle.color;
    text->alignment = engine::TextAnchor::Center;
    // The first line gets the largest offset, so the text reads downwards. With five lines and a
    // line height of 42.5, the first sits at 40.2 + 4 * 42.5 = 210.2 and the last at 40.2.
    text->position = {centre, baseline + lineHeight * static_cast<float>(lines.size() - 1 - i)};
    text->sortingOrder = 1000;
    // Each row is remembered so that the next layout can destroy it.
    _lines.emplace_back(text);
  }
}

void PreInitialize::Update() {
  // Escape quits only once a load failure has been reported; before that the key has no effect
  // here.
  if (_nextLoadLevelFail && engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}
