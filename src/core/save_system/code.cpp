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

bool is_quote(char c) { return c == '"' || c == '\'' || c == '`'; }

// Marks that a notes app, a messenger or a web page may put around or into a
// pasted code, none of which a code holds besides white space and quotes: the byte-order mark, no-break,
// zero-width and wide spaces, and typographic quotation marks.
constexpr std::string_view kMarks[] = {
    "\xEF\xBB\xBF",                                                  // U+FEFF byte-order mark
    "\xC2\xA0",                                                      // U+00A0 no-break space
    "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0",  // zero-width space, joiners
    "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xE1\x9A\x80",  // narrow, maths, wide, ogham space
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xC2\x85",                      // line and paragraph breaks
    "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9A", "\xE2\x80\x9B",  // single quotation marks
    "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9E", "\xE2\x80\x9F",  // double quotation marks
    "\xC2\xAB",     "\xC2\xBB",     "\xE2\x80\xB9", "\xE2\x80\xBA",  // guillemets
};

bool is_wide_space(std::string_view three) {  // U+2000 to U+200A
  return three.size() == 3 && three[0] == '\xE2' && three[1] == '\x80' &&
         static_cast<unsigned char>(three[2]) >= 0x80 && static_cast<unsigned char>(three[2]) <= 0x8A;
}

// The length of the noise (white space, a quote, a mark) at the start of `text`, 0 when none.
std::size_t noise_at_start(std::string_view text) {
  if (text.empty()) return 0;
  if (is_space(text[0]) || is_quote(text[0])) return 1;
  if (is_wide_space(text.substr(0, 3))) return 3;
  for (std::string_view mark : kMarks)
    if (text.starts_with(mark)) return mark.size();
  return 0;
}

// The same at the end of `text`.
std::size_t noise_at_end(std::string_view text) {
  if (text.empty()) return 0;
  if (is_space(text.back()) || is_quote(text.back())) return 1;
  if (text.size() >= 3 && is_wide_space(text.substr(text.size() - 3))) return 3;
  for (std::string_view mark : kMarks)
    if (text.ends_with(mark)) return mark.size();
  return 0;
}

std::string_view trim(std::string_view text) {
  while (const std::size_t n = noise_at_start(text)) text.remove_prefix(n);
  while (const std::size_t n = noise_at_end(text)) text.remove_suffix(n);
  return text;
}

// The body's own characters: a messenger may wrap a long code over several
// lines, or a page put invisible marks into it. The body is Base64 alone, so
// nothing of it is lost.
std::string without_noise(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t n = noise_at_start(text)) {
      text.remove_prefix(n);
    } else {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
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
  const std::string body = without_noise(code.substr(0, dot));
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
