#pragma once
// The sections of the settings sheet: their ids, titles and icons, the
// subsections that open from inside one of them, and the one-line summaries
// of the top page.

#include <QString>
#include <array>
#include <string_view>

namespace tarrowen {
struct GameState;
}

namespace tarrowen::Sections {

/// One section of the settings sheet's top page.
struct Section {
  std::string_view id, title, icon;
};

/// The sections in display order.
inline constexpr std::array<Section, 5> SECTIONS = {{
    {"display", "Display", "eye"},
    {"sound", "Sound and feel", "note"},
    {"play", "Gameplay", "play"},
    {"village", "Your village", "tab_village"},
    {"help", "Help and info", "help"},
}};

/// A page reached from inside a section.
struct Subsection {
  std::string_view id, title, parent;
};

inline constexpr std::array<Subsection, 1> SUBSECTIONS = {{
    {"shop", "Shop", "village"},
}};

/// The sheet title of a section: a subsection's or section's title, else "Settings" (the top page).
QString title_of(const QString& section);
/// The section a subsection opens from; "" (the top page) for everything else.
QString parent_of(const QString& section);
/// The top page's line under a section's title, read from the settings with their defaults ("" for other
/// ids).
QString summary(const QString& section, const GameState& s);

}  // namespace tarrowen::Sections
