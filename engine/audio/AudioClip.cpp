/*
 * Decodes WAV bytes into interleaved float samples and creates silent clips to be filled by code.
 * FromWav walks the chunks, remembering the format and where the data lies, and decodes only after
 * the walk, so the two chunks may come in either order. The format is checked before any sample is
 * read. Damage that can be mended yields a clip with a note; anything else yields null with the
 * reason.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Reads little-endian bytes whatever the host's byte order. The caller must make sure four bytes
// exist at the offset. The uint8_t casts keep bytes from 0x80 up from being sign-extended into the
// higher bits.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

float Sample(const std::string& b, size_t at, int format, int bits) {
  if (format == 3) {
    uint32_t u = U32(b, at);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
      // The wider PCM sizes are signed.
      return (static_cast<uint8_t>(b[at]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(b, at)) / 32768.0f;
    case 24: {
      uint32_t u = static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
                   static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16;
      // Extends the sign of a 24-bit value by subtracting 2^24: 0xFFFFFF is 16777215 and becomes
      // -1.
      int32_t v = (u & 0x800000u) ? static_cast<int32_t>(u) - 0x1000000 : static_cast<int32_t>(u);
      return v / 8388608.0f;
    }
    default:
      return static_cast<int32_t>(U32(b, at)) / 2147483648.0f;
  }
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, int samples, int channels, int frequency) {
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(name);
  clip->channels = channels < 1 ? 1 : channels;
  clip->frequency = frequency;
  // Negative sizes give an empty clip. The count covers all channels: 100 frames in stereo make
  // 200 floats.
  clip->data.assign(static_cast<size_t>(samples < 0 ? 0 : samples) * clip->channels, 0.0f);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(const std::string& b, std::string* note) {
  if (note) note->clear();
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    Fail(note, "not a RIFF/WAVE file");
    return nullptr;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t formatAt = 0, dataAt = 0, dataSize = 0;
  bool haveFormat = false, haveData = false;
  std::string mended;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = U32(b, at + 4);
    size_t body = at + 8;
    // Comparing with the bytes left avoids adding an untested size to an offset, which could
    // overflow where size_t has 32 bits.
    if (size > b.size() - body) {
      // Any other chunk that runs past the end stops the walk; what was found before it still
      // counts.
      if (id != "data") break;
      // A truncated data chunk keeps what is there.
      mended = "the data chunk at byte " + std::to_string(at) + " claims " + std::to_string(size) + " bytes, " +
               std::to_string(b.size() - body) + " are there";
      size = b.size() - body;
    }
    if (id == "fmt ") {
      if (size < 16) {
        if (note) *note = "the format chunk at byte " + std::to_string(at) + " holds " + std::to_string(size) +
                          " bytes, 16 are needed";
        return nullptr;
      }
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      bits = U16(b, body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b, body + 24);  // extensible: the sub-format's first word
      formatAt = at;
      haveFormat = true;
    } else if (id == "data") {
      dataAt = body;
      dataSize = size;
      haveData = true;
    }
    // RIFF chunks are padded to an even length, so a chunk of 5 bytes moves the position on by 6.
    at = body + size + (size & 1);
  }
  if (!haveFormat) {
    Fail(note, "no format chunk");
    return nullptr;
  }
  if (!haveData) {
    Fail(note, "no data chunk");
    return nullptr;
  }
  std::string where = " (format chunk at byte " + std::to_string(formatAt) + ")";
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) {
    if (note)
      *note = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
              " bits (PCM 8/16/24/32 bit or 32-bit float expected)" + where;
    return nullptr;
  }
  if (channels < 1 || channels > 2) {
    if (note) *note = std::to_string(channels) + " channels: only mono and stereo clips are supported" + where;
    return nullptr;
  }
  if (rate < 1000 || rate > 192000) {
    if (note) *note = "sample rate " + std::to_string(rate) + " out of range (1000 to 192000)" + where;
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->channels = channels;
  clip->frequency = static_cast<int>(rate);
  size_t bytesPerSample = static_cast<size_t>(bits / 8);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
  // give 2 frames.
  size_t frames = dataSize / (bytesPerSample * channels);
  clip->data.resize(frames * channels);
  size_t silenced = 0, firstSilenced = 0;
  for (size_t i = 0; i < clip->data.size(); ++i) {
    float v = Sample(b, dataAt + i * bytesPerSample, format, bits);
    // A NaN or an infinity would spoil every clip mixed with this one.
    if (!std::isfinite(v)) {
      // The post-increment makes this true only for the first bad sample, whose byte offset goes
      // into the note.
      if (silenced++ == 0) firstSilenced = dataAt + i * bytesPerSample;
      v = 0;
    }
    clip->data[i] = v;
  }
  if (silenced > 0) {
    // Both repairs can happen in one file, so the second is joined to the first.
    if (!mended.empty()) mended += "; ";
    mended += std::to_string(silenced) + " samples are not finite numbers (the first at byte " +
              std::to_string(firstSilenced) + ") and play as silence";
  }
  if (note) *note = mended;
  return clip;
}

}  // namespace engine
