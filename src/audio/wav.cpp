/*
 * Converts between WAV bytes and Pcm in memory, with load and save as file wrappers around decode
 * and encode. decode walks the chunks up to the data chunk, checks the format it gathered, then
 * copies 16-bit mono or stereo straight or sends each frame through sample_at and append_frame.
 * Numbers are put together and taken apart byte by byte in little-endian order, so the host's own
 * byte order does not matter.
 */
#include "audio/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace tarrowen::Wav {

namespace {

// Does no bounds check: the caller must know that four bytes exist from `at`. The cast through
// uint8_t keeps bytes of 0x80 and above from being sign-extended into the higher ones.
uint32_t u32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t u16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// One sample of the given form as a real in [-1, 1].
double sample_at(const char* p, int bits, bool is_float) {
  const auto* u = reinterpret_cast<const uint8_t*>(p);
  if (is_float) {
    uint32_t raw = u[0] | u[1] << 8 | u[2] << 16 | static_cast<uint32_t>(u[3]) << 24;
    float f;
    std::memcpy(&f, &raw, sizeof f);
    // Infinities and NaN become silence, as clamp would let a NaN through.
    return std::isfinite(f) ? std::clamp(static_cast<double>(f), -1.0, 1.0) : 0.0;
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives 127/128.
      return (static_cast<int>(u[0]) - 128) / 128.0;
    case 16:
      return static_cast<int16_t>(u[0] | u[1] << 8) / 32768.0;
    case 24: {
      // The three bytes go into the top of the word so that the sample's sign bit becomes the
      // word's; the shift back then extends it. Bytes FF FF FF make 0xFFFFFF00, which is -256, and
      // end as -1.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(u[0]) << 8 | static_cast<uint32_t>(u[1]) << 16 |
                                       static_cast<uint32_t>(u[2]) << 24);
      return (v >> 8) / 8388608.0;
    }
    default: {
      int32_t v = static_cast<int32_t>(u[0] | u[1] << 8 | u[2] << 16 | static_cast<uint32_t>(u[3]) << 24);
      return v / 2147483648.0;
    }
  }
}

void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::optional<Pcm> decode(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::string_view data;
  bool have_fmt = false, have_data = false;
  size_t at = 12;
  // Each pass needs eight bytes for the chunk's id and size. The walk stops at the first data
  // chunk, so the format chunk has to come before it.
  while (at + 8 <= b.size() && !have_data) {
    const std::string_view id = b.substr(at, 4);
    const uint64_t size = u32(b, at + 4);
    const size_t body = at + 8;
    // A data chunk that claims more than the file holds is cut to what is there
    // (recorders that never patched the size); any other short chunk is damage.
    const uint64_t avail = b.size() - body;
    if (id == "fmt ") {
      // Sixteen bytes cover the fields read below, the last of which ends at offset 15; the
      // extensible sub-format ends at offset 25, hence its own test for 26.
      if (size < 16 || size > avail) return std::nullopt;
      format = u16(b, body);
      channels = u16(b, body + 2);
      rate = u32(b, body + 4);
      bits = u16(b, body + 14);
      if (format == 0xFFFE && size >= 26)
        format = u16(b, body + 24);  // extensible: the sub-format's first two bytes
      have_fmt = true;
    } else if (id == "data") {
      data = b.substr(body, static_cast<size_t>(std::min(size, avail)));
      have_data = true;
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 6. The 64-bit sum cannot
    // wrap for a size of 0xFFFFFFFF, and the cap keeps `at` within the buffer.
    at = body + static_cast<size_t>(std::min<uint64_t>(size + (size & 1), avail));
  }
  if (!have_fmt || !have_data) return std::nullopt;
  const bool is_float = format == 3;
  if (!(format == 1 || is_float)) return std::nullopt;
  if (is_float ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return std::nullopt;
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;

  // Cannot be zero after the checks above, so the division holds. A broken frame at the end is
  // dropped: 10 bytes of 16-bit stereo give 2 frames.
  const size_t frame_bytes = static_cast<size_t>(channels) * (bits / 8);
  const size_t frames = data.size() / frame_bytes;
  Pcm pcm;
  pcm.rate = static_cast<int>(rate);
  pcm.channels = channels == 1 ? 1 : 2;
  pcm.samples.reserve(frames * pcm.channels);
  const int step = bits / 8;
  if (!is_float && bits == 16 && channels <= 2) {
    // The form the game's own tracks take: copied straight, as a track starts on the main thread.
    const auto* u = reinterpret_cast<const uint8_t*>(data.data());
    pcm.samples.resize(frames * channels);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
      pcm.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(u[2 * i] | u[2 * i + 1] << 8));
    return pcm;
  }
  for (size_t f = 0; f < frames; ++f) {
    const char* p = data.data() + f * frame_bytes;
    append_frame(pcm.samples, channels, [&](int c) { return sample_at(p + c * step, bits, is_float); });
  }
  return pcm;
}

std::optional<Pcm> load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // Also refuses an empty file and the -1 that tellg returns on failure, before the size is used
  // to allocate.
  if (size <= 0 || size > MAX_FILE_BYTES) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return decode(bytes);
}

std::string encode(const Pcm& pcm) {
  const int channels = std::max(1, pcm.channels);
  const uint32_t data_bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own eight leading bytes: 4 for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36.
  put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint16_t>(channels));
  put32(out, static_cast<uint32_t>(pcm.rate));
  // Bytes per second, then bytes per frame: 44,100 Hz stereo gives 176,400 and 4.
  put32(out, static_cast<uint32_t>(pcm.rate * channels * 2));
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, data_bytes);
  for (int16_t s : pcm.samples) put16(out, static_cast<uint16_t>(s));
  return out;
}

bool save(const std::string& path, const Pcm& pcm) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::string bytes = encode(pcm);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace tarrowen::Wav
