#pragma once
// What the pages remember for the whole run: the shell keeps one of these in
// its services, so a rebuilt main screen (a text-size change) opens as it was.

namespace tarrowen {

/// The pages' run-long memory, handed out by the Hud.
struct PageMemory {
  /// The Work page shows its skills view rather than its villager list.
  bool skills_view = false;
};

}  // namespace tarrowen
