/*
 * Holds a list of planned and displayed notifications, writes it to disk as it changes and fires
 * the due ones from a frame handler. Construction picks a back-end and loads what is still
 * planned; planning or updating an entry then hooks the static Frame, which reaches the live
 * instance through current_ and calls Deliver. Deliver updates and saves the entries before it
 * shows them and calls the handlers. Being scheduled and being displayed are separate flags, and
 * the cancel methods drop an entry once neither is set.
 */
#include "services/platform/LocalNotifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "services/platform/DataFileReader.h"

namespace {

using Json = nlohmann::json;

// A headless run has no desktop: it says what it would show.
class LogBackEnd : public NotificationBackEnd {
 public:
  void Show(int id, const std::string& title, const std::string& text, const std::string&) override {
    engine::Debug::Log("Notifications: would show #" + std::to_string(id) + " \"" + title + "\": " + text);
  }
  void Close(int) override {}
};

// The desktop's notification service over libnotify (D-Bus), in a window only.
class DesktopBackEnd : public NotificationBackEnd {
 public:
  // When the start fails, ready_ stays false and Show returns early, so shown_ stays empty and
  // Close finds nothing to do.
  DesktopBackEnd() : ready_(notify_init("Quindle")) {
    if (!ready_) engine::Debug::LogWarning("Notifications: the desktop's notification service is not there");
  }
  ~DesktopBackEnd() override {
    // The references go before the library is shut down. The desktop is not asked to close what it
    // still shows.
    for (auto& [id, n] : shown_) g_object_unref(n);
    if (ready_) notify_uninit();
  }
  void Show(int id, const std::string& title, const std::string& text, const std::string& icon) override {
    if (!ready_) return;
    // Takes down what the same id showed before, so a repeating notification does not pile up and
    // shown_ holds one handle per id.
    Close(id);
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
      engine::Debug::LogWarning(std::string("Notifications: the desktop did not show it: ") +
                                (error ? error->message : "no reason given"));
      if (error) g_error_free(error);
      // The handle belongs to this function until shown_ takes it, so a failed show has to release
      // it here.
      g_object_unref(n);
      return;
    }
    shown_.emplace_back(id, n);
  }
  void Close(int id) override {
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
      if (it->first != id) continue;
      notify_notification_close(it->second, nullptr);
      g_object_unref(it->second);
      shown_.erase(it);
      // The erase has invalidated the iterator, so the loop must not go on.
      return;
    }
  }

 private:
  bool ready_;
  std::vector<std::pair<int, NotifyNotification*>> shown_;
};

Json ToJson(const LocalNotifications::Entry& e) {
  const auto& r = e.record;
  Json j = {{"id", e.id},
            {"channel", e.channel},
            {"title", r.title},
            {"text", r.text},
            {"smallIcon", r.smallIcon},
            {"largeIcon", r.largeIcon},
            {"intentData", r.intentData},
            {"number", r.number},
            {"fireTime", r.fireTime.ticks},
            {"fireUtc", e.fireUtc.ticks},
            {"scheduled", e.scheduled},
            {"delivered", e.delivered},
            {"displayed", e.displayed}};
  // The key is written only for a repeating entry; its absence is how FromJson knows a one-time
  // one.
  if (r.repeatInterval) j["repeatSeconds"] = r.repeatInterval->TotalSeconds();
  return j;
}

// One planned notification; false (logged) when it has no id or fire time to go by.
bool FromJson(DataFileReader& r, const Json& j, LocalNotifications::Entry& e) {
  if (!r.ExpectObject(j)) return false;
  if (!r.Read(j, "id", e.id, engine::JsonReader::Required)) return false;
  int64_t fireUtc = 0;
  if (!r.Read(j, "fireUtc", fireUtc, engine::JsonReader::Required)) return false;
  // The file holds bare ticks, so the kind is given again here: fireUtc is UTC, while fireTime
  // below is local time.
  e.fireUtc = engine::DateTime(fireUtc, engine::DateTimeKind::Utc);
  e.channel = r.Text(j, "channel");
  auto& rec = e.record;
  rec.title = r.Text(j, "title");
  rec.text = r.Text(j, "text");
  rec.smallIcon = r.Text(j, "smallIcon");
  rec.largeIcon = r.Text(j, "largeIcon");
  rec.intentData = r.Text(j, "intentData");
  rec.number = r.Get(j, "number", -1);
  rec.fireTime = engine::DateTime(r.Get<int64_t>(j, "fireTime", 0), engine::DateTimeKind::Local);
  double seconds = 0;
  // A repeat of less than a second would fire every frame.
  if (r.Read(j, "repeatSeconds", seconds, 1.0, 1e12)) rec.repeatInterval = engine::TimeSpan::FromSeconds(seconds);
  e.scheduled = r.Get(j, "scheduled", true);
  e.delivered = r.Get(j, "delivered", false);
  e.displayed = r.Get(j, "displayed", false);
  return true;
}

// The first fire time after `now` of a repeating entry that was due.
engine::DateTime NextAfter(engine::DateTime fire, engine::TimeSpan every, engine::DateTime now) {
  // Needs fire at or before now and a positive interval. With fire 100, every 30 and now 170,
  // behind is 70 / 30 + 1 = 3 and the result 190. At now 160 it is also 190, so the result is past
  // now even on an exact multiple, and several missed repeats collapse into one step.
  int64_t behind = (now - fire).ticks / every.ticks + 1;
  return fire.AddTicks(behind * every.ticks);
}

}  // namespace

LocalNotifications::LocalNotifications(std::string dataDir, NotificationServiceSettings settings, ServiceClock& clock,
                                       bool headless)
    : path_((std::filesystem::path(dataDir) / FILE_NAME).string()), clock_(clock) {
  if (settings.desktop && !headless)
    backEnd_ = std::make_unique<DesktopBackEnd>();
  else
    backEnd_ = std::make_unique<LogBackEnd>();
  // The newest instance takes over the frame calls.
  current_ = this;
  Load();
}

LocalNotifications::~LocalNotifications() {
  // An older instance destroyed after a newer one was made must not cut the newer one off.
  if (current_ == this) current_ = nullptr;
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
  for (Channel& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

// The pointer leads into the vector, so it holds only until the next channel is registered.
const LocalNotifications::Channel* LocalNotifications::FindChannel(const std::string& id) const {
  for (const Channel& c : channels_)
    if (c.id == id) return &c;
  return nullptr;
}

// Valid only until entries_ grows or shrinks; callers do not use it after Forget.
LocalNotifications::Entry* LocalNotifications::Find(int id) {
  for (Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

// An unregistered channel only brings a warning and the notification is planned all the same. A
// fire time already past is delivered at the next Deliver.
void LocalNotifications::SendNotificationWithExplicitID(const Record& record, const std::string& channel, int id) {
  if (!FindChannel(channel)) engine::Debug::LogWarning("Notifications: no channel \"" + channel + "\" is registered");
  // Must come before Forget, because the displayed flag goes away with the old entry.
  if (Entry* old = Find(id); old && old->displayed) backEnd_->Close(id);
  Forget(id);
  Entry e;
  e.id = id;
  e.channel = channel;
  e.record = record;
  e.fireUtc = record.fireTime.ToUniversalTime();
  entries_.push_back(std::move(e));
  Save();
  WatchFrames();
}

// Only the plan changes: delivered and displayed keep their values, and a copy already on the
// desktop stays up with its old text.
bool LocalNotifications::UpdateScheduledNotification(int id, const Record& record, const std::string& channel) {
  Entry* e = Find(id);
  if (!e || !e->scheduled) return false;
  e->record = record;
  e->channel = channel;
  e->fireUtc = record.fireTime.ToUniversalTime();
  Save();
  WatchFrames();
  return true;
}

LocalNotifications::Status LocalNotifications::CheckScheduledNotificationStatus(int id) const {
  // Delivered is tested first, so a repeating entry reports Delivered after its first firing even
  // though it is still scheduled.
  for (const Entry& e : entries_)
    if (e.id == id) return e.delivered ? Status::Delivered : e.scheduled ? Status::Scheduled : Status::Unknown;
  return Status::Unknown;
}

// Neither closes the notification nor saves; the callers do both where needed.
void LocalNotifications::Forget(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void LocalNotifications::CancelScheduledNotification(int id) {
  Entry* e = Find(id);
  if (!e) return;
  e->scheduled = false;
  // A displayed entry stays in the list, unscheduled, so that it can still be closed by its id.
  if (!e->displayed) Forget(id);
  Save();
}

void LocalNotifications::CancelAllScheduledNotifications() {
  for (Entry& e : entries_) e.scheduled = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.displayed; });
  Save();
}

void LocalNotifications::CancelDisplayedNotification(int id) {
  Entry* e = Find(id);
  if (!e || !e->displayed) return;
  backEnd_->Close(id);
  e->displayed = false;
  // A repeating entry that is still planned survives the closing and fires again at its next time.
  if (!e->scheduled) Forget(id);
  Save();
}

void LocalNotifications::CancelAllDisplayedNotifications() {
  for (Entry& e : entries_)
    if (e.displayed) {
      backEnd_->Close(e.id);
      e.displayed = false;
    }
  std::erase_if(entries_, [](const Entry& e) { return !e.scheduled; });
  Save();
}

int LocalNotifications::AddNotificationReceived(std::function<void(const Entry&)> handler) {
  received_.emplace_back(nextHandle_, std::move(handler));
  return nextHandle_++;
}

void LocalNotifications::RemoveNotificationReceived(int handle) {
  std::erase_if(received_, [handle](const auto& h) { return h.first == handle; });
}

// Frame is static, so the world's handler list holds no pointer to this instance and a call after
// its destruction does nothing.
void LocalNotifications::WatchFrames() { engine::World::AddHandlerOnce(engine::World::Get().frameStartHandlers, &Frame); }

void LocalNotifications::Frame() {
  if (current_) current_->Deliver();
}

// Works in two passes because handlers may plan or cancel notifications, which changes entries_.
// The first pass updates the entries and copies the due ones; the second walks only the copies.
void LocalNotifications::Deliver() {
  engine::DateTime now = clock_.UtcNow();
  std::vector<Entry> due;
  for (Entry& e : entries_) {
    if (!e.scheduled || e.fireUtc > now) continue;
    e.delivered = true;
    e.displayed = true;
    if (e.record.repeatInterval)
      e.fireUtc = NextAfter(e.fireUtc, *e.record.repeatInterval, now);
    else
      e.scheduled = false;
    // Copied after the update, so a handler sees the next fire time of a repeating entry, not the
    // one that just passed.
    due.push_back(e);
  }
  if (due.empty()) return;
  // Saved before anything is shown, so a run that ends inside a handler does not deliver the same
  // firing again.
  Save();
  for (const Entry& e : due) {
    backEnd_->Show(e.id, e.record.title, e.record.text, e.record.smallIcon);
    // A handler may add or remove handlers.
    auto handlers = received_;
    for (auto& [handle, handler] : handlers)
      if (handler) handler(e);
  }
}

void LocalNotifications::Load() {
  DataFileReader r(path_);
  Json document;
  DataFileReader::State state = r.Open(document);
  // From here on Save does nothing for this run. A missing file does not set this, so a first run
  // can save.
  if (state == DataFileReader::State::Unreadable) kept_ = true;
  if (state != DataFileReader::State::Read) return;
  engine::DateTime now = clock_.UtcNow();
  r.ForEach(document, "notifications", [&](const Json& j) {
    Entry e;
    // With a repeated id the first entry in the file wins.
    if (!FromJson(r, j, e) || Find(e.id)) return;
    // Fell due while the game was closed: a desktop game could not show it then.
    if (e.scheduled && e.fireUtc <= now) {
      e.delivered = true;
      if (e.record.repeatInterval)
        e.fireUtc = NextAfter(e.fireUtc, *e.record.repeatInterval, now);
      else
        e.scheduled = false;
    }
    // Nothing stays on a desktop across a restart.
    e.displayed = false;
    // One-time entries that are over are dropped from memory here; the file itself changes at the
    // next Save.
    if (e.scheduled) entries_.push_back(std::move(e));
  });
  if (!entries_.empty()) WatchFrames();
}

// Writes the full list each time, so it must run after entries_ has reached its final state.
void LocalNotifications::Save() const {
  if (kept_) return;  // a file that did not read is not written over with less
  Json list = Json::array();
  for (const Entry& e : entries_) list.push_back(ToJson(e));
  if (!engine::WriteFileReplacing(path_, Json{{"notifications", list}}.dump(1) + "\n"))
    engine::Debug::LogWarning("Notifications: cannot keep the planned notifications in " + path_);
}
