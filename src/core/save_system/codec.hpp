#pragma once
// The byte-level pieces of the save code: standard Base64, the zlib stream
// (RFC 1950) with an inflate bounded by its output, and SHA-256 as lower-case
// hexadecimal. Decoders take outside input and fail by returning nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarrowen::SaveSystem::Codec {

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64_encode(std::string_view bytes);

/// Strict Base64 decoding: any character outside the alphabet, a length that
/// is not a multiple of four or misplaced padding gives "".
std::string base64_decode(std::string_view text);

/// Compresses bytes into one zlib stream.
std::string deflate(std::string_view bytes);

/// Inflates one zlib stream; nothing when the stream is damaged, ends early or
/// would inflate to more than `max_out` bytes.
std::optional<std::string> inflate(std::string_view stream, std::size_t max_out);

/// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

}  // namespace tarrowen::SaveSystem::Codec
