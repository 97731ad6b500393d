/*
 * Shows one picture with a tip, both picked at random, then runs a coroutine that waits, fades the
 * picture and the sound out together and asks for the race to start. The coroutine resumes in
 * later frames, so it checks after its waits that the screen still exists.
 */
#include "race/UI_Loading.h"

#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/Localization.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "menus/UI_Lobby.h"
#include "race/GamePlaying.h"
#include "ui/UI_Curtain.h"

REGISTER_COMPONENT(UI_Loading);

void UI_Loading::Start() {
  if (!shows.empty()) {
    _shown = engine::Random::Range(0, static_cast<int>(shows.size()));
    if (engine::Transform* picture = shows[static_cast<size_t>(_shown)].get()) {
      int tip = engine::Random::Range(0, UI_Lobby::EXPLAIN_COUNT);
      if (engine::Transform* subtitle = picture->Find("Subtitle"))
        if (auto* label = subtitle->gameObject()->GetComponent<engine::UILabel>())
          label->set_text(Localization::Get(UI_Lobby::GetExplainMessage(tip)));
      picture->gameObject()->SetActive(true);
    }
  }
  StartCoroutine(Process());
}

engine::Routine UI_Loading::Process() {
  // Must be taken before the first wait, since the object may be gone when the coroutine resumes.
  engine::Ref<UI_Loading> self(this);
  if (!audioID.empty())
    if (AudioController* sounds = AudioController::instance()) _audio = sounds->Play(audioID, transform());
  co_await engine::Seconds(viewTime);
  if (!self) co_return;
  // A fade time of zero or less goes straight to the race.
  if (fadeOutTime > 0) {
    engine::Ref<UI_Curtain> curtain(UI_Curtain::Show_0(nullptr));
    if (curtain) {
      engine::Ref<UI_Loading> owner(this);
      // Named: this compiler destroys the temporaries of a co_await expression twice.
      engine::Routine fade = curtain->RunHere(curtain->Fade_01_Process(fadeOutTime, 0, [owner](UI_Curtain*, float progress, bool) {
        // The volume runs against the fade: progress 0.25 leaves 0.75.
        if (owner && owner->_audio) owner->_audio->set_volume(1 - progress);
      }));
      co_await fade;
    }
    // A screen that went away during the fade starts no race.
    if (!self) co_return;
  }
  if (GamePlaying* request = GamePlaying::instance()) request->StartRace(0, nullptr);
}
