#pragma once
// The drawing of the measurement window's graph image in the table and measures sub-modes: the
// base and curves of the stored record, a copy without cursors in bmEX, then the cursors of the
// sub-mode. While a cursor is dragged, only the cursors are drawn again over that copy.
#include <QImage>
#include <QString>
#include <optional>

#include "measurements/graph/graph_area.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "scope/display/scope_display.h"

// Colours of the cursors (red, green, blue).
inline constexpr platform::TColor kVertClairCurseurs = platform::RGBColor(100, 255, 100);
inline constexpr platform::TColor kVertEtiquetteFin = platform::RGBColor(0, 128, 0);
inline constexpr platform::TColor kVertPaleMesures = platform::RGBColor(173, 255, 108);
inline constexpr platform::TColor kOmbreCurseurs = platform::RGBColor(35, 52, 22);

// Left x of the start and end labels of the time cursors: apart around their middle, inside the
// frame on the left and ending at the frame's right edge at most.
struct TEtiquettesT {
  int xst0Osc = 0, xstFOsc = 0;
};
TEtiquettesT PlaceEtiquettesT(int xeCurT0, int xeCurTFin, int w0, int wF, const TEcranOscillo& ecran);

class TDessinGraphe {
 public:
  TDessinGraphe(TEcranOscillo& ecran, TDonnees& dm, TZoneGraphe& zone);

  // The drawing preset of the graph from the screen's colours and the record's series colours;
  // the record's lists of drawn series are left as they are.
  void PrepareParametres();

  // Full drawing on the graph image (sub-modes 0 and 1), then the cursors.
  void OscilloDessine(QImage& image);
  // The graph restored from bmEX, then the cursors.
  void OscilloDessineRCu(QImage& image);

  void OscilloDessineCurseursT(platform::TCanvas& canvas);
  void DessineCurseursMesureVert(platform::TCanvas& canvas);
  void DessineCurseursMesureHor(platform::TCanvas& canvas);

  QImage bmEX;
  TEtiquettesT etiquettes;
  // Ends of the measurement cursors' lines.
  int yCurVHauExp = 0, yCurVbasExp = 0, xCurHGauExp = 0, xCurHDroExp = 0;
  TAffichageOscillo affichage;
  // Fonts of the Bode and impedance quadrants' labels, as the scope's.
  TPolice policeBode{QStringLiteral("Arial"), 8};
  TPolice policeSymbol1{QStringLiteral("Symbol"), 8};
  // Asked for the cursor pixels before a Bode or impedance drawing (their layout may have moved)
  // and for default cursors in XY without channels.
  THoteZoneGraphe* hote = nullptr;
  // The window's background: the graph image is filled with it before a drawing, so that the
  // strips the screen and its outer border leave (below and beside them) show it; the outer
  // border keeps the preset's colour.
  std::optional<platform::TColor> couleurFond;

 private:
  void PositionsT();
  void Curseurs(platform::TCanvas& canvas);
  QRect ZoneCopiee() const;

  TEcranOscillo& ecran_;
  TDonnees& dm_;
  TZoneGraphe& zone_;
};
