#pragma once
// Where the pointer took what it holds on the scope screen. What it holds is the window's
// modeSouris (with x0Souris and y0Souris, the pointer at the press), which the window's own drag
// shares: 0 nothing, 1 the window, 15..18 a cursor (cursor_state.h), 21..28 an OpenGL read-out
// panel. The key handler of the OpenGL screen moves the cursor last taken
// (TEtatCurseurs::curseurActif).

// Codes of the OpenGL read-out panels as the pointer holds them: the horizontal-axis panel
// (panneauX) and the vertical-axis panel (panneauY) of each general mode.
inline constexpr int kPanneauXBalayage = 21;
inline constexpr int kPanneauXXY = 22;
inline constexpr int kPanneauYOscillo = 23;  // sweep, XY and spectrum
inline constexpr int kPanneauXSpectre = 24;
inline constexpr int kPanneauXBode = 25;
inline constexpr int kPanneauYBode = 26;
inline constexpr int kPanneauXZ = 27;
inline constexpr int kPanneauYZ = 28;

struct TEtatPointeur {
  // GDI image: the taken cursor's position at the press.
  float AncxCurVMin = 0, AncxCurVMax = 0, AncYCurHMax = 0, AncYCurHMin = 0;
  // OpenGL screen: the pointer at the press (scene units), the taken cursor's position and the
  // panels' corners then.
  float y0SourisGL = 0, z0SourisGL = 0;
  float yCurVMinGL0 = 0, yCurVMaxGL0 = 0, zCurHMinGL0 = 0, zCurHMaxGL0 = 0;
  float yPX0 = 0, zPX0 = 0, yPY0 = 0, zPY0 = 0;
};
