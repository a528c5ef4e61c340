/*
 * Carries bytes into text and back for the save code. Export runs deflate, then base64_encode, and
 * sha256_hex supplies the check; import compares that check first, then runs base64_decode and
 * inflate. No state lasts between calls, and each zlib stream, once opened, is ended before its
 * function returns. Failure shows as an empty string, except in inflate, where an empty result can
 * be valid and failure is nullopt.
 */
#include "core/save_system/codec.hpp"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace tarrowen::SaveSystem::Codec {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverse alphabet: 0..63 for a Base64 digit, -1 for anything else.
constexpr std::array<int8_t, 256> make_reverse() {
  std::array<int8_t, 256> r{};
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr std::array<int8_t, 256> kReverse = make_reverse();

// zlib counts in uInt; larger inputs are fed in pieces of this size.
constexpr std::size_t kChunk = std::size_t{1} << 30;

}  // namespace

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, read out as four 6-bit digits: "Man" is 0x4D616E, digits 19, 22, 5
    // and 46, so "TWFu".
    uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // For one or two bytes left over, the missing low bits are zero and '=' fills the group: "M"
  // gives "TQ==", "Ma" gives "TWE=".
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = uint32_t{p[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Empty text also decodes to "", the same as a failure; decode_code refuses both.
std::string base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return {};
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may be short. For "TWE=" pad is 1, so three digits count and two bytes
    // come out. An '=' among the counted digits maps to -1 and fails.
    const std::size_t digits = last ? 4 - pad : 4;
    uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int d = 0;
      if (k < digits) {
        // Without the cast, bytes from 0x80 up would be negative indices where char is signed.
        d = kReverse[static_cast<unsigned char>(text[i + k])];
        if (d < 0) return {};
      }
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (digits > 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (digits > 3) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

// Empty input still gives a stream with header and checksum, so "" means failure.
std::string deflate(std::string_view bytes) {
  z_stream zs{};
  if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) return {};
  std::string out;
  out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 16);
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  std::size_t fed = 0;
  int ret = Z_OK;
  do {
    const std::size_t piece = std::min(kChunk, bytes.size() - fed);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
    zs.avail_in = static_cast<uInt>(piece);
    fed += piece;
    ret = ::deflate(&zs, fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
  } while (ret == Z_OK && fed < bytes.size());
  while (ret == Z_OK) ret = ::deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return ret == Z_STREAM_END ? out : std::string();
}

std::optional<std::string> inflate(std::string_view stream, std::size_t max_out) {
  if (stream.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  zs.avail_in = static_cast<uInt>(stream.size());
  // One byte past the limit tells "exactly the limit" from "more than it".
  const std::size_t cap = max_out + 1;
  std::string out;
  std::size_t have = 0;
  int ret = Z_OK;
  while (true) {
    // The buffer grows only when full: a 1000-byte stream starts with 4096 bytes, then gets 8192,
    // never beyond cap. Being full at cap means too much output, and the loop ends without
    // Z_STREAM_END.
    if (have == out.size()) {
      if (out.size() >= cap) break;
      out.resize(std::min(
          cap, std::max<std::size_t>(out.size() * 2, std::max<std::size_t>(4096, stream.size() * 4))));
    }
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + have);
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - have, kChunk));
    const uInt before = zs.avail_out;
    ret = ::inflate(&zs, Z_NO_FLUSH);
    have += before - zs.avail_out;
    if (ret == Z_STREAM_END) break;
    if (ret != Z_OK && ret != Z_BUF_ERROR) break;
    // Room left for output yet no end of stream: the input ran out early.
    if (zs.avail_out != 0) {
      ret = Z_DATA_ERROR;
      break;
    }
  }
  inflateEnd(&zs);
  // A stream can end properly and still have filled the spare byte, so the size is tested as well.
  if (ret != Z_STREAM_END || have > max_out) return std::nullopt;
  out.resize(have);
  return out;
}

// Each byte gives its high half first, so 0x4F becomes "4f".
std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace tarrowen::SaveSystem::Codec
