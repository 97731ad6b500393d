/*
 * Drives the stream types by hand and compares what subscribers heard. Subjects are fed with
 * OnNext and OnCompleted, and Heard records the values and endings on the other side. The subject,
 * property and operator tests need no engine because delivery happens inside the call.
 * ThrottleFrame delays values by frames, so its tests run on the engine fixture and advance time
 * with Step.
 */
#include "core/Observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OneShotSubject.h"
#include "core/ReactiveProperty.h"
#include "core/ReplaySubject.h"
#include "core/Subject.h"
#include "core/ThrottleFrame.h"
#include "engine/testing/EngineTest.h"

namespace {

// What one subscriber heard: its values and whether the stream ended.
struct Heard {
  std::vector<int> values;
  int completions = 0;
  // The callbacks hold `this`, so a Heard must stay in place and outlive the stream it listens to.
  // Errors have no handler and are ignored.
  Observer<int> observer() {
    return Observer<int>{[this](const int& v) { values.push_back(v); }, [this] { ++completions; }, nullptr};
  }
};

}  // namespace

TEST(SubjectTest, DeliversToCurrentSubscribersUntilDisposedOrCompleted) {
  Subject<int> subject;
  Heard early, late;
  Subscription a = subject.Subscribe(early.observer());
  subject.OnNext(1);
  Subscription b = subject.Subscribe(late.observer());
  subject.OnNext(2);
  a.Dispose();
  a.Dispose();  // twice is harmless
  subject.OnNext(3);
  subject.OnCompleted();
  subject.OnNext(4);  // after the end: dropped
  EXPECT_EQ(early.values, (std::vector<int>{1, 2}));
  // Disposed before the end, so this observer hears no completion either.
  EXPECT_EQ(early.completions, 0);
  EXPECT_EQ(late.values, (std::vector<int>{2, 3}));
  EXPECT_EQ(late.completions, 1);
  EXPECT_FALSE(subject.HasObservers());

  Heard after;
  // Subscribing after the end completes at once, inside the Subscribe call.
  subject.Subscribe(after.observer());
  EXPECT_TRUE(after.values.empty());
  EXPECT_EQ(after.completions, 1);
}

TEST(SubjectTest, AnObserverThatDisposesAnotherStopsItWithinTheSameValue) {
  Subject<int> subject;
  std::vector<std::string> calls;
  Subscription second;
  // The lambda refers to `first` inside the initializer of `first`. That works because a plain
  // Subject calls it no earlier than OnNext, when both subscriptions have been assigned.
  Subscription first = subject.Subscribe([&](const int&) {
    calls.push_back("first");
    second.Dispose();
    first.Dispose();
  });
  second = subject.Subscribe([&](const int&) { calls.push_back("second"); });
  subject.OnNext(1);
  subject.OnNext(2);
  // One entry for two values: `second` is cut off while the first value is still being delivered,
  // and `first` has left before the second value.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(SubjectTest, TheKindsOfSubjectGiveALateSubscriberWhatTheyKept) {
  struct Case {
    const char* name;
    std::function<Observable<int>(std::function<void(int)>&, std::function<void()>&)> make;
    std::vector<int> lateHears;
    int lateCompletions;
  };
  // Each case feeds 1, 2 and the end before the late subscriber comes.
  std::vector<Case> cases = {
      {"plain",
       [](auto& next, auto& end) {
         // The subject is shared with the `next` and `end` lambdas, which keep it alive after this
         // function returns.
         auto s = std::make_shared<Subject<int>>();
         next = [s](int v) { s->OnNext(v); };
         end = [s] { s->OnCompleted(); };
         return s->AsObservable();
       },
       {}, 1},
      {"replaying",
       [](auto& next, auto& end) {
         auto s = std::make_shared<ReplaySubject<int>>();
         next = [s](int v) { s->OnNext(v); };
         end = [s] { s->OnCompleted(); };
         return s->AsObservable();
       },
       {1, 2}, 1},
      {"one-shot",
       [](auto& next, auto& end) {
         auto s = std::make_shared<OneShotSubject<int>>();
         next = [s](int v) { s->OnNext(v); };
         end = [s] { s->OnCompleted(); };
         return s->AsObservable();
       },
       {1}, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<void(int)> next;
    std::function<void()> end;
    Observable<int> stream = c.make(next, end);
    Heard early;
    stream.Subscribe(early.observer());
    next(1);
    next(2);
    end();
    Heard late;
    stream.Subscribe(late.observer());
    EXPECT_EQ(late.values, c.lateHears);
    EXPECT_EQ(late.completions, c.lateCompletions);
    // The one-shot subject ends with its first value, so the later end() must not complete the
    // early subscriber a second time.
    EXPECT_EQ(early.completions, 1);
  }
}

TEST(SubjectTest, ReplayingSubjectHandsThePastThenTheLiveValues) {
  ReplaySubject<int> subject;
  subject.OnNext(1);
  subject.OnNext(2);
  Heard heard;
  subject.Subscribe(heard.observer());
  subject.OnNext(3);
  EXPECT_EQ(heard.values, (std::vector<int>{1, 2, 3}));
  // The value sent after the subscription is recorded as well, so a later subscriber would get all
  // three.
  EXPECT_EQ(subject.replayCount(), 3u);
}

TEST(SubjectTest, OneShotSubjectKeepsOnlyTheFirstValueAndMayEndWithout) {
  OneShotSubject<int> shot;
  Heard heard;
  shot.Subscribe(heard.observer());
  shot.OnNext(7);
  shot.OnNext(8);
  // The stream already ended with 7, so this adds no second completion.
  shot.OnCompleted();
  EXPECT_EQ(heard.values, (std::vector<int>{7}));
  EXPECT_EQ(heard.completions, 1);
  EXPECT_EQ(shot.value(), 7);

  OneShotSubject<int> empty;
  empty.OnCompleted();
  // Ending without a value is final: the 1 is neither delivered nor kept.
  empty.OnNext(1);
  Heard late;
  empty.Subscribe(late.observer());
  EXPECT_TRUE(late.values.empty());
  EXPECT_EQ(late.completions, 1);
  EXPECT_FALSE(empty.value().has_value());
}

TEST(ReactivePropertyTest, AnnouncesTheCurrentValueThenRealChangesOnly) {
  BoolReactiveProperty flag;
  std::vector<bool> all, changes;
  flag.Subscribe([&](const bool& v) { all.push_back(v); });
  // Unlike Subscribe, Changes does not begin with the current value, so its list lacks the leading
  // false.
  flag.Changes().Subscribe([&](const bool& v) { changes.push_back(v); });
  flag.SetValue(false);  // equal: nothing
  flag.SetValue(true);
  flag.SetValue(true);
  flag.SetValue(false);
  EXPECT_EQ(all, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  BoolReactiveProperty copy = flag;
  copy.SetValue(true);
  EXPECT_EQ(all.size(), 3u);  // the copy has subscribers of its own
  EXPECT_TRUE(copy.Value());
  EXPECT_FALSE(flag.Value());
}

TEST(ObservableTest, WhereSelectAndFirst) {
  Subject<int> subject;
  std::vector<std::string> texts;
  int ends = 0;
  // 1 fails the filter, 4 becomes "40" and ends the stream, and 6 finds nobody listening. The
  // intermediate streams are temporaries, but each operator keeps a copy of its source, so the
  // chain outlives them.
  subject.AsObservable()
      .Where([](const int& v) { return v % 2 == 0; })
      .Select([](const int& v) { return std::to_string(v * 10); })
      .First()
      .Subscribe([&](const std::string& t) { texts.push_back(t); }, [&] { ++ends; });
  subject.OnNext(1);
  subject.OnNext(4);
  subject.OnNext(6);
  EXPECT_EQ(texts, (std::vector<std::string>{"40"}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(subject.HasObservers());  // First left the source
}

TEST(ObservableTest, FirstLeavesASourceThatAnswersWhileBeingSubscribed) {
  ReplaySubject<int> subject;
  subject.OnNext(5);
  subject.OnNext(6);
  Heard heard;
  // Both 5 and 6 are replayed inside Subscribe, before First holds a subscription it could
  // dispose. Its done flag drops the 6, and the source is left right after Subscribe returns, so 7
  // is not heard.
  subject.AsObservable().First().Subscribe(heard.observer());
  subject.OnNext(7);
  EXPECT_EQ(heard.values, (std::vector<int>{5}));
  EXPECT_EQ(heard.completions, 1);
  // Return hands back an empty subscription, which counts as disposed. First wraps it in one of
  // its own, which stays undisposed until someone disposes it, even though the stream has ended.
  EXPECT_EQ(Observable<int>::Return(3).First().Subscribe(heard.observer()).disposed(), false);
  EXPECT_EQ(heard.values, (std::vector<int>{5, 3}));
  EXPECT_FALSE(Observable<int>());  // the null stream
}

class ThrottleFrameTest : public engine::EngineTest {};

TEST_F(ThrottleFrameTest, ABurstWithinAFrameArrivesOnceAFrameLaterWithTheLatestValue) {
  Subject<int> subject;
  Heard heard;
  ThrottleFrame(subject.AsObservable()).Subscribe(heard.observer());
  subject.OnNext(1);
  subject.OnNext(2);
  subject.OnNext(3);
  EXPECT_TRUE(heard.values.empty());
  Step();
  EXPECT_EQ(heard.values, (std::vector<int>{3}));
  // Further frames without new input must not repeat the 3.
  Step(3);
  EXPECT_EQ(heard.values.size(), 1u);
  subject.OnNext(4);
  Step();
  subject.OnNext(5);
  Step();
  EXPECT_EQ(heard.values, (std::vector<int>{3, 4, 5}));
}

TEST_F(ThrottleFrameTest, ALongerQuietTimeAndDisposalAndCompletion) {
  Subject<int> subject;
  Heard slow;
  ThrottleFrame(subject.AsObservable(), 3).Subscribe(slow.observer());
  Heard gone;
  Subscription goneSub = ThrottleFrame(subject.AsObservable()).Subscribe(gone.observer());
  subject.OnNext(1);
  // Disposing while the 1 is still waiting cancels its delivery.
  goneSub.Dispose();
  // With a quiet time of 3, two frames are too few; two more bring the total to 4 and the value is
  // out.
  Step(2);
  EXPECT_TRUE(slow.values.empty());
  Step(2);
  EXPECT_EQ(slow.values, (std::vector<int>{1}));
  EXPECT_TRUE(gone.values.empty());

  subject.OnNext(9);
  subject.OnCompleted();  // the waiting value goes first
  // No Step lies between, so completion itself pushes the waiting 9 out without the quiet time.
  EXPECT_EQ(slow.values, (std::vector<int>{1, 9}));
  EXPECT_EQ(slow.completions, 1);
}
