/*
 * Builds small WAV files in memory, byte by byte, and checks what Wav::decode makes of them. One
 * helper wraps raw sample bytes in a full header, so a test can change a single field and keep the
 * rest as it was. Each accepted form must come out as 16-bit samples, and input that can't be read
 * must give an empty result instead of an exception.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "audio/wav.hpp"

namespace tarrowen {
namespace {

// A WAV image with a given format header and raw data bytes.
std::string wav_image(int format, int channels, int rate, int bits, const std::string& data,
                      uint32_t data_size_field = 0xFFFFFFFF) {
  // Numbers go out low byte first, as WAV stores them: 22050 is 0x5622 and becomes 0x22, 0x56.
  auto put16 = [](std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
  };
  auto put32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  std::string s = "RIFF";
  put32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, format);
  put16(s, channels);
  put32(s, static_cast<uint32_t>(rate));
  put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(s, channels * bits / 8);
  put16(s, bits);
  s += "LIST";  // an unrelated chunk before the data is skipped
  put32(s, 3);
  s += "abc";
  s.push_back('\0');  // pad byte of the odd-sized chunk
  s += "data";
  // 0xFFFFFFFF stands for "use the true size", so a test can't put that value itself in the field.
  put32(s, data_size_field == 0xFFFFFFFF ? static_cast<uint32_t>(data.size()) : data_size_field);
  return s + data;
}

TEST(Wav, EncodeThenDecodeKeepsEverySample) {
  Pcm pcm;
  pcm.rate = 44100;
  pcm.channels = 2;
  // Both ends of the 16-bit range are here, so any scaling or clamping on the way shows up. Six
  // samples in two channels make the 3 frames checked below.
  pcm.samples = {0, -1, 32767, -32768, 1234, -4321};
  const auto back = Wav::decode(Wav::encode(pcm));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 44100);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, pcm.samples);
  EXPECT_EQ(back->frames(), 3);
}

TEST(Wav, ReadsTheCommonSampleForms) {
  // 8-bit samples are unsigned with 0x80 as silence: 0xff gives (255 - 128) * 256 = 32512, and
  // 0x00 gives -32768.
  const std::string u8 = {'\x80', '\xff', '\x00'};
  auto a = Wav::decode(wav_image(1, 1, 8000, 8, u8));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->samples, (std::vector<int16_t>{0, 32512, -32768}));

  // Low byte first, the first three bytes are 0x400000, and dropping the lowest 8 bits leaves
  // 0x4000 = 16384.
  const std::string s24 = {'\x00', '\x00', '\x40', '\x00', '\x00', '\xc0'};  // +0.5, -0.5
  auto b = Wav::decode(wav_image(1, 1, 48000, 24, s24));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->samples, (std::vector<int16_t>{16384, -16384}));

  std::string f32(8, '\0');
  const float fv[2] = {0.25f, 3.0f};  // out-of-range floats clamp
  std::memcpy(f32.data(), fv, 8);
  auto c = Wav::decode(wav_image(3, 1, 22050, 32, f32));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->samples, (std::vector<int16_t>{8192, 32767}));

  // Four channels fold into stereo: 0 and 2 left, 1 and 3 right.
  std::string quad;
  // Folding averages instead of adding: left is (1000 + 3000) / 2 = 2000, right is (-2000 - 4000)
  // / 2 = -3000.
  for (int16_t v : {int16_t(1000), int16_t(-2000), int16_t(3000), int16_t(-4000)}) {
    quad.push_back(static_cast<char>(v & 0xff));
    quad.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  auto d = Wav::decode(wav_image(1, 4, 22050, 16, quad));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->channels, 2);
  EXPECT_EQ(d->samples, (std::vector<int16_t>{2000, -3000}));
}

TEST(Wav, RefusesDamagedOrUnknownFilesQuietly) {
  const std::string pcm16(8, '\x01');
  // The control case: the same body must decode here, so the refusals that reuse it below come
  // from the changed header field or the cut.
  const std::string good = wav_image(1, 1, 22050, 16, pcm16);
  EXPECT_TRUE(Wav::decode(good));
  EXPECT_FALSE(Wav::decode(""));
  EXPECT_FALSE(Wav::decode(good.substr(0, 30)));  // cut inside the format chunk
  // The explicit length 20 keeps the zero bytes; without it the string would end at the first one.
  EXPECT_FALSE(Wav::decode(std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20)));  // no format chunk
  EXPECT_FALSE(Wav::decode(wav_image(2, 1, 22050, 4, pcm16)));                   // ADPCM
  EXPECT_FALSE(Wav::decode(wav_image(1, 0, 22050, 16, pcm16)));
  EXPECT_FALSE(Wav::decode(wav_image(1, 1, 10, 16, pcm16)));
  EXPECT_FALSE(Wav::decode(wav_image(1, 1, 22050, 12, pcm16)));
  // A data size past the end of the file is cut to what is there.
  auto cut = Wav::decode(wav_image(1, 1, 22050, 16, pcm16, 1000000));
  ASSERT_TRUE(cut);
  // The 8 bytes present hold four 16-bit mono samples, whatever the header claims.
  EXPECT_EQ(cut->frames(), 4);
  EXPECT_FALSE(Wav::load("/nonexistent/folder/x.wav"));
}

}  // namespace
}  // namespace tarrowen
