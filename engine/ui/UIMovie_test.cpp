// The widget movie: it takes its time headless without decoding anything,
// decodes each frame it shows when a renderer draws, loops or stops at its
// end, and a movie whose frames are missing is reported and ends.
#include "engine/ui/UIMovie.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/UITexture.h"

namespace engine {
namespace {

// Builds the object the movie tests share: the UITexture sits beside the UIMovie on one object,
// which is where the tests look for the picture. Nothing plays until the test calls Play.
UIMovie* MakeMovie(int frames, float rate, bool loop) {
  auto* go = new GameObject("Movie");
  go->AddComponent<UITexture>();
  auto* movie = go->AddComponent<UIMovie>();
  movie->framesPath = "Movies/Test";
  movie->frameCount = frames;
  movie->frameRate = rate;
  movie->loop = loop;
  return movie;
}

class UIMovieTest : public EngineTest {};

TEST_F(UIMovieTest, HeadlessAMovieTakesItsTimeAndDecodesNothing) {
  UIMovie* movie = MakeMovie(10, 10, false);
  EXPECT_FLOAT_EQ(movie->duration(), 1.0f);
  movie->Play();
  EXPECT_TRUE(movie->isPlaying());
  // Five steps make 0.3125 s, and at 10 frames a second that is 3.125, so frame 3 is on show. The
  // step of 0.0625 is a power of two, so the times add up without rounding error.
  Step(5, 0.0625);
  EXPECT_EQ(movie->frame(), 3);
  // Fifteen steps in all make 0.9375 s, still short of the 1 s duration.
  Step(10, 0.0625);
  EXPECT_TRUE(movie->isPlaying());
  // The sixteenth step reaches exactly 1 s, which ends the movie and leaves its last frame, 9, on
  // show.
  Step(1, 0.0625);
  EXPECT_FALSE(movie->isPlaying());
  EXPECT_EQ(movie->frame(), 9);
  EXPECT_EQ(movie->texture(), nullptr);
  EXPECT_EQ(movie->GetComponent<UITexture>()->mainTexture(), nullptr);
  movie->Play();
  EXPECT_TRUE(movie->isPlaying()) << "a finished movie plays again from the start";
  EXPECT_EQ(movie->frame(), 0);
}

TEST_F(UIMovieTest, ALoopingMovieWrapsAndAPausedOneHolds) {
  UIMovie* movie = MakeMovie(4, 4, true);
  movie->Play();
  // 1.25 s into a 1 s loop leaves 0.25 s, which at 4 frames a second is frame 1.
  Step(5, 0.25);
  EXPECT_TRUE(movie->isPlaying());
  EXPECT_EQ(movie->frame(), 1);
  movie->Pause();
  Step(3, 0.25);
  EXPECT_EQ(movie->frame(), 1);
  // Play after Pause resumes at 0.25 s, so one more step gives 0.5 s and frame 2; a restart would
  // show frame 1 here.
  movie->Play();
  Step(1, 0.25);
  EXPECT_EQ(movie->frame(), 2);
  movie->Stop();
  EXPECT_EQ(movie->frame(), -1);
  EXPECT_FLOAT_EQ(movie->time(), 0);
}

TEST_F(UIMovieTest, AMovieWithoutFramesDoesNotPlay) {
  UIMovie* movie = MakeMovie(0, 15, false);
  movie->Play();
  EXPECT_FALSE(movie->isPlaying());
  EXPECT_TRUE(HasLog(LogType::Error, "Movies/Test"));
}

class GLUIMovieTest : public GLTest {
 protected:
  GLUIMovieTest() : GLTest(32, 32) {}
  void WriteFrame(int index, const Color& c) {
    Texture2D t(4, 4);
    t.Fill(c);
    std::filesystem::create_directories(testContentDir + "/Movies/Test");
    char name[16];
    std::snprintf(name, sizeof name, "/%03d.png", index);
    ASSERT_TRUE(WriteAllBytes(testContentDir + "/Movies/Test" + name, t.EncodeToPNG()));
  }
};

TEST_F(GLUIMovieTest, InTheWindowEachShownFrameIsDecodedIntoTheWidgetTexture) {
  const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) WriteFrame(i, colors[i]);
  UseTestContent();
  UIMovie* movie = MakeMovie(4, 10, false);  // the fourth frame is missing
  // Play shows frame 0 at once, so the texture is there before the first step.
  movie->Play();
  ASSERT_NE(movie->texture(), nullptr);
  EXPECT_EQ(movie->GetComponent<UITexture>()->mainTexture(), movie->texture().get());
  for (int i = 0; i < 3; ++i) {
    Color c = movie->texture()->GetPixel(1, 1);
    EXPECT_NEAR(c.r, colors[i].r, 0.01f) << i;
    EXPECT_NEAR(c.g, colors[i].g, 0.01f) << i;
    EXPECT_NEAR(c.b, colors[i].b, 0.01f) << i;
    // The colours are checked before stepping on, so the third step is the one that asks for the
    // missing 003.png.
    Step(1, 0.1);
  }
  EXPECT_FALSE(movie->isPlaying()) << "a frame that cannot be read ends the movie";
  EXPECT_TRUE(HasLog(LogType::Error, "003.png"));
}

}  // namespace
}  // namespace engine
