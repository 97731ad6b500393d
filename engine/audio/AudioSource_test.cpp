/*
 * Tests WAV decoding on byte strings built in memory, then clips loaded as content, play positions
 * over stepped frames, mixing into a plain buffer, and which listener is current. The writers at
 * the top build whole files, so a broken one comes from changing a header field or cutting bytes
 * off the end. The source tests run without a sound device, so the expected positions follow from
 * the step count and step length alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the byte order of the host.
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// A PCM WAV file with the given raw sample bytes.
std::string Wav(int channels, int rate, int bits, const std::string& samples, int format = 1) {
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte header: the 44 header bytes less 8 give 36, plus the
  // samples.
  Put32(s, static_cast<uint32_t>(36 + samples.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, static_cast<uint16_t>(format));
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(s, static_cast<uint16_t>(channels * bits / 8));
  Put16(s, static_cast<uint16_t>(bits));
  s += "data";
  Put32(s, static_cast<uint32_t>(samples.size()));
  return s + samples;
}

std::string Pcm16(const std::vector<int16_t>& v) {
  std::string s;
  for (int16_t x : v) Put16(s, static_cast<uint16_t>(x));
  return s;
}

TEST(AudioClipTest, DecodesPcmFormats) {
  std::string error;
  auto mono = AudioClip::FromWav(Wav(1, 22050, 16, Pcm16({0, 16384, -32768, 32767})), &error);
  ASSERT_TRUE(mono) << error;
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->frequency, 22050);
  ASSERT_EQ(mono->samples(), 4);
  // 16-bit samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1.
  EXPECT_FLOAT_EQ(mono->data[1], 0.5f);
  EXPECT_FLOAT_EQ(mono->data[2], -1.0f);

  auto stereo = AudioClip::FromWav(Wav(2, 44100, 16, Pcm16({100, -100, 200, -200})), &error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->samples(), 2);

  // 8-bit WAV samples are unsigned with silence at 128: 0xC0 is 192, and (192 - 128) / 128 is 0.5.
  // The explicit length keeps the zero byte, which would otherwise end the string.
  auto bytes8 = AudioClip::FromWav(Wav(1, 8000, 8, std::string("\x80\xC0\x00", 3)), &error);
  ASSERT_TRUE(bytes8) << error;
  EXPECT_FLOAT_EQ(bytes8->data[0], 0.0f);
  EXPECT_FLOAT_EQ(bytes8->data[1], 0.5f);
  EXPECT_FLOAT_EQ(bytes8->data[2], -1.0f);

  // Low byte first, the first sample is 0xC00000, which as a signed 24-bit number is -4194304;
  // over 8388608 that is -0.5.
  auto bytes24 = AudioClip::FromWav(Wav(1, 8000, 24, std::string("\x00\x00\xC0\x00\x00\x40", 6)), &error);
  ASSERT_TRUE(bytes24) << error;
  EXPECT_FLOAT_EQ(bytes24->data[0], -0.5f);
  EXPECT_FLOAT_EQ(bytes24->data[1], 0.5f);
}

TEST(AudioClipTest, RejectsBrokenFiles) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  std::string good = Wav(1, 22050, 16, Pcm16({1, 2}));
  // The good file is 48 bytes long. Cut at 12 it holds only the RIFF header, and cut at 36 it ends
  // right after the format chunk.
  std::vector<Case> cases = {
      {"", "RIFF"},
      {"RIFF\0\0\0\0WAVX", "RIFF"},
      {good.substr(0, 12), "format"},
      {Wav(1, 22050, 12, Pcm16({1})), "unsupported"},
      {Wav(3, 22050, 16, Pcm16({1, 2, 3})), "mono and stereo"},
      {Wav(1, 10, 16, Pcm16({1})), "rate"},
      {Wav(1, 22050, 16, Pcm16({1}), 2), "unsupported sample format 2 with 16 bits"},
      {Wav(1, 10, 16, Pcm16({1})), "sample rate 10 out of range (1000 to 192000) (format chunk at byte 12)"},
      {std::string("RIFF\0\0\0\0WAVEfmt \x08\0\0\0\1\0\1\0\x22\x56\0\0", 28),
       "the format chunk at byte 12 holds 8 bytes, 16 are needed"},
      {good.substr(0, 36), "no data chunk"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav(c.bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // A data chunk cut short keeps the whole frames that are there.
  std::string error;
  // Two mono 16-bit frames take 4 bytes. With 3 left only one frame is whole, so the clip loads
  // and the error string carries a note instead of a failure.
  auto cut = AudioClip::FromWav(good.substr(0, good.size() - 1), &error);
  ASSERT_TRUE(cut) << error;
  EXPECT_EQ(cut->samples(), 1);
  EXPECT_EQ(error, "the data chunk at byte 36 claims 4 bytes, 3 are there");
}

TEST(AudioClipTest, FloatSamplesThatAreNoNumbersPlayAsSilence) {
  std::string samples;
  for (uint32_t bits : {0x3F000000u, 0x7FC00000u, 0xFF800000u, 0xBF800000u}) Put32(samples, bits);  // 0.5 NaN -inf -1
  std::string note;
  auto clip = AudioClip::FromWav(Wav(1, 8000, 32, samples, 3), &note);
  ASSERT_TRUE(clip) << note;
  EXPECT_EQ(clip->data, (std::vector<float>{0.5f, 0, 0, -1.0f}));
  // Samples start at byte 44 and take 4 bytes each, so the NaN in second place sits at byte 48.
  EXPECT_EQ(note, "2 samples are not finite numbers (the first at byte 48) and play as silence");
  // The note still holds the earlier text when it goes in, so the empty result shows that a decode
  // with nothing to report clears it.
  auto plain = AudioClip::FromWav(Wav(1, 8000, 32, samples.substr(0, 4), 3), &note);
  ASSERT_TRUE(plain);
  EXPECT_EQ(note, "");
}

class AudioSourceTest : public EngineTest {
 protected:
  std::unique_ptr<AudioClip> Clip(float seconds, int rate = 22050) {
    auto clip = AudioClip::Create("test", static_cast<int>(seconds * rate), 1, rate);
    // Alternating values keep the clip from being silent; the position tests depend only on its
    // length and rate.
    for (size_t i = 0; i < clip->data.size(); ++i) clip->data[i] = (i % 2) ? 0.5f : -0.5f;
    return clip;
  }
};

TEST_F(AudioSourceTest, LoadsWavThroughResources) {
  UseTestContent();
  // 2205 samples at 22050 Hz last 0.1 s, the length expected below.
  WriteContent("Sounds/beep.wav", Wav(1, 22050, 16, Pcm16(std::vector<int16_t>(2205, 1000))));
  // These 12 bytes pass the RIFF and WAVE check, so loading fails at the next step, the search for
  // a format chunk.
  WriteContent("Sounds/bad.wav", "RIFF....WAVE");
  auto* clip = Resources::Load<AudioClip>("Sounds/beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_NEAR(clip->length(), 0.1f, 1e-6);
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/bad"), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Sounds/bad.wav: no format chunk"));
  std::string cut = Wav(1, 22050, 16, Pcm16({1, 2, 3}));
  // Three frames take 6 bytes. Dropping 2 leaves two whole frames, so the clip still loads, with a
  // warning rather than an error.
  WriteContent("Sounds/cut.wav", cut.substr(0, cut.size() - 2));
  ASSERT_TRUE(Resources::Load<AudioClip>("Sounds/cut"));
  EXPECT_TRUE(HasLog(LogType::Warning, "Sounds/cut.wav: the data chunk at byte 36 claims 6 bytes, 4 are there"));
}

TEST_F(AudioSourceTest, TimeEndAndLoopFollowTheFrames) {
  EXPECT_FALSE(AudioMixer::Get().hasDevice());  // tests stay silent
  auto clip = Clip(0.5f);
  auto* go = new GameObject("Speaker");
  auto* once = go->AddComponent<AudioSource>();
  auto* looped = go->AddComponent<AudioSource>();
  auto* fast = go->AddComponent<AudioSource>();
  for (AudioSource* s : {once, looped, fast}) s->clip = clip.get();
  looped->loop = true;
  fast->pitch = 2;
  EXPECT_FALSE(once->isPlaying());
  for (AudioSource* s : {once, looped, fast}) s->Play();

  Step(15, 0.02);  // 0.3 s
  EXPECT_NEAR(once->time(), 0.3f, 1e-3);
  EXPECT_NEAR(looped->time(), 0.3f, 1e-3);
  EXPECT_FALSE(fast->isPlaying());  // twice as fast: done after 0.25 s
  EXPECT_TRUE(once->isPlaying());

  Step(15, 0.02);  // 0.6 s
  EXPECT_FALSE(once->isPlaying());
  // Reaching the end puts the position back to 0 instead of leaving it on the last frame.
  EXPECT_FLOAT_EQ(once->time(), 0.0f);
  EXPECT_TRUE(looped->isPlaying());
  // The loop keeps what runs past the end: 0.6 s played on a 0.5 s clip leaves 0.1 s.
  EXPECT_NEAR(looped->time(), 0.1f, 1e-3);

  looped->set_time(0.45f);
  EXPECT_NEAR(looped->time(), 0.45f, 1e-4);
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
  // A source without a clip never plays; a disabled one falls silent.
  auto* empty = go->AddComponent<AudioSource>();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
  looped->Play();
  looped->set_enabled(false);
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioSourceTest, FractionsOfOutputFramesCarryOver) {
  // At the output rate and pitch 1, one output frame moves the clip by one sample frame, so the
  // two counts can be compared directly. The clip is longer than the 1.3 s played, so its end is
  // not reached.
  auto clip = Clip(3.0f, AudioMixer::kOutputRate);
  auto* s = (new GameObject("Speaker"))->AddComponent<AudioSource>();
  s->clip = clip.get();
  s->Play();
  Step(100, 0.013);  // 573.3 output frames a step
  // Dropping the 0.3 frame at each of the 100 steps would lose about 30 frames, far outside the
  // tolerance of 1.
  EXPECT_NEAR(s->timeSamples(), 0.013 * 100 * AudioMixer::kOutputRate, 1.0);
}

TEST_F(AudioSourceTest, MixAppliesVolumeAndStopsAtTheEnd) {
  auto clip = AudioClip::Create("ramp", 4, 1, AudioMixer::kOutputRate);
  clip->data = {0.1f, 0.2f, 0.3f, 0.4f};
  auto* s = (new GameObject("Speaker"))->AddComponent<AudioSource>();
  s->clip = clip.get();
  s->volume = 0.5f;
  s->Play();
  // Six stereo frames take 12 floats. They start at zero because MixSource adds to what the buffer
  // holds.
  std::vector<float> out(12, 0.0f);
  AudioMixer::MixSource(*s, 6, out.data());
  // Each mono sample goes to both left and right at half volume, so 0.1 becomes 0.05 twice. The
  // last two frames lie past the 4-sample clip and stay zero.
  std::vector<float> expect = {0.05f, 0.05f, 0.1f, 0.1f, 0.15f, 0.15f, 0.2f, 0.2f, 0, 0, 0, 0};
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expect[i], 1e-6) << i;
  s->loop = true;
  std::fill(out.begin(), out.end(), 0.0f);
  // MixSource takes the source as const and does not move it, so this second mix starts at the
  // first sample again.
  AudioMixer::MixSource(*s, 6, out.data());
  EXPECT_NEAR(out[8], 0.05f, 1e-6);  // wrapped to the first sample
}

}  // namespace
// Destroying or disabling the newest listener hands the hearing back to the one enabled before it,
// or to none.
TEST_F(AudioSourceTest, ListenerAddedAtRunTimeHearsUntilItGoes) {
  EXPECT_EQ(AudioListener::current(), nullptr);
  auto* camera = (new GameObject("Camera"))->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::current(), camera);
  auto* bike = (new GameObject("Bike"))->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::current(), bike) << "the newest listener hears";
  // Destroyed at once, so the next check needs no frame step in between.
  World::Get().DestroyImmediate(bike->gameObject());
  EXPECT_EQ(AudioListener::current(), camera);
  camera->set_enabled(false);
  EXPECT_EQ(AudioListener::current(), nullptr);
}

}  // namespace engine
