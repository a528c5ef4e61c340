#pragma once
// The screens' link to the sound services. Pages and the shell play sound ids and
// apply the volume settings through here; the application fills the hooks
// with the sound-effect player and the mixer when they exist, and an empty
// hook is simply silence.

#include <functional>
#include <string_view>

#include "core/json.hpp"

namespace tarrowen::Sound {

/// What the application wires in.
struct Hooks {
  std::function<void(std::string_view id)> play;    ///< Sfx play
  std::function<void(const Json& settings)> apply;  ///< Mix apply (bus volumes)
};

/// Installs the hooks for the rest of the run (empty hooks: silence).
void install(Hooks hooks);
/// Plays a sound id ("click", "tab", "collect"...); nothing without a player.
void play(std::string_view id);
/// Sets the bus volumes from the settings; nothing without a mixer.
void apply(const Json& settings);

}  // namespace tarrowen::Sound
