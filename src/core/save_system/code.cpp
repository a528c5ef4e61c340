// The save code: one line of text that carries a whole envelope.

#include "core/save_system.hpp"
#include "core/save_system/codec.hpp"

namespace tarrowen::SaveSystem {
namespace {

// Mixed into the check so that a code typed or pasted with a slip is caught.
// It detects damage only; it is no secret that guards anything, and every
// filter of loading still applies. Never changes between releases: other
// builds' codes must keep their check.
constexpr std::string_view CODE_SALT = "hearth-and-harrow-ledger-7";
static_assert(CODE_SALT.size() == 26);

std::string check_of(std::string_view body) {
  std::string salted(CODE_SALT);
  salted += body;
  return Codec::sha256_hex(salted).substr(0, SUM_LEN);
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A messenger may wrap a long code over several lines.
std::string without_spaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!is_space(c)) out += c;
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string seal_body(std::string_view body) {
  std::string code(CODE_PREFIX);
  code += body;
  code += '.';
  code += check_of(body);
  return code;
}

std::optional<Json> decode_code(std::string_view code) {
  code = trim(code);
  if (code.size() > MAX_CODE_CHARS || !code.starts_with(CODE_PREFIX)) return std::nullopt;
  code.remove_prefix(CODE_PREFIX.size());
  const std::size_t dot = code.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string body = without_spaces(code.substr(0, dot));
  if (code.substr(dot + 1) != check_of(body)) return std::nullopt;
  const std::string packed = Codec::base64_decode(body);
  if (packed.empty()) return std::nullopt;
  const std::optional<std::string> text = Codec::inflate(packed, MAX_INFLATED_BYTES);
  if (!text) return std::nullopt;
  Json envelope = parse(*text);
  if (envelope.is_discarded() || !envelope.is_object()) return std::nullopt;
  const Json* state = Js::find(envelope, "state");
  if (!state || !valid_state(*state)) return std::nullopt;
  return std::move(migrate(envelope));
}

}  // namespace tarrowen::SaveSystem
