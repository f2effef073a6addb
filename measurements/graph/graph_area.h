#pragma once
// The graph area of the measurement window as a model: the zoom index shared by both axes
// (100 to 500 %), the two scroll bars that choose the visible part, the wheel zoom about the
// pointer and the re-layout that keeps zoom, scroll positions and cursors across a resize.
// Zoom is applied as origins of the graph screen and scroll positions, never as a painter
// transform: the coordinate transforms and the cursors read the origins.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// What the graph area asks of the window around it.
class THoteZoneGraphe {
 public:
  virtual ~THoteZoneGraphe() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // Option 1: cursor pixels from their values; 2: values and read-outs from the pixels.
  virtual void MAJCurseursExp(int option) = 0;
  virtual void Dessine() = 0;
  virtual void prepareIncertitudesX() = 0;
  virtual void afficheMesures() = 0;
};

// A scroll bar or track bar as the handlers see it.
struct TBarreDefilement {
  int Min = 0, Max = 1000, Position = 0, SmallChange = 10, LargeChange = 50;
  bool Enabled = false;
  // The position brought into the bar's range.
  int borne(int p) const { return p < Min ? Min : (p > Max ? Max : p); }
};

// Which control's change reached the scroll handler.
enum class TSourceDefilement { Zoom, Horizontale, Verticale };

// Places of the zoom strip's controls under the graph, from the strip's client width.
struct TBandeZoom {
  QRect BitBtnZoomHplus, TBZoomExp, BitBtnZoomHMoins, LZOOM, SBHor;
};
TBandeZoom DispositionBandeZoom(int largeurClient);

class TZoneGraphe {
 public:
  // Widths of the panel of the vertical bar and height of the strip under the graph.
  static constexpr int kLargeurPanelSBV = 22;
  static constexpr int kHauteurPanelSBH = 18;

  TZoneGraphe(TEcranOscillo& ecran, TDonnees& dm, THoteZoneGraphe& hote);

  // Re-lays out the graph for the current sub-mode, general mode, zoom and scroll positions,
  // given the size of the graph panel; returns the size the graph image takes.
  QSize redimensionnementEcran(QSize tailleEcran);
  // Applies the zoom index (which the track bar takes) about the centre (option 0) or about
  // SourisMolette (option 1, sweep, XY and spectrum). True when the index changed.
  bool OscilloSetZoom(int ZoomIndexO1_, int option);
  void ActiverZooms();
  // Nothing calls it: no mode or sub-mode of the window takes the four zoom actions away at once.
  void DesactiverZooms();
  // The change of a bar or of the track bar, already moved to its new position.
  void SBHorChange(TSourceDefilement source);
  // A user moves a bar or the track bar: the position is set and the change handled.
  void DeplaceBarre(TSourceDefilement source, int position);
  // A wheel turn; `surImage` when the enabled control under the pointer is the graph image,
  // `pointeur` in graph-image pixels.
  void FormMouseWheel(int WheelDelta, QPoint pointeur, bool surImage);
  // The four zoom actions: +1 / -1 the horizontal ones (20 steps of the track bar), the
  // vertical ones change nothing.
  enum TActionZoom { AZoomHPlus, AZoomHMoins, AZoomVPlus, AZoomVMoins };
  void AZoomHPlusExecute(TActionZoom action);

  // The origins of the list for given scroll positions at the current zoom.
  void OriginesHorizontales(int PH, bool toutes);
  void OriginesVerticales(int PV, bool toutes);
  // The Bode or impedance diagrams' origins through the screen's zoomed coordinates.
  void OriginesDiagrammesZoomeesX();
  void OriginesDiagrammesZoomeesY();
  // The zoomed coordinates' offsets (dxZ, dyZ) from the scroll positions.
  void DecalagesZoom();

  // Controls' state.
  TBarreDefilement SBHor{0, 1000, 0, 10, 50, false};
  TBarreDefilement SBVert{-1000, 1000, 1000, 10, 100, false};
  TBarreDefilement TBZoomExp{100, 500, 100, 20, 100, true};
  QString LZOOM = QStringLiteral("100 %");
  bool actionZoomHPlus = true, actionZoomHMoins = true, actionZoomVPlus = true, actionZoomVMoins = true;
  bool bloqueSB = false;

  // Window fields read and written here.
  int modeExpGeneral = 0;
  QPoint SourisMolette;
  float prXCentreBode = 0.5f, prYCentreBode = 0.5f;
  float prCVMin = 0, prCVMax = 1, prCHMin = 0, prCHMax = 1;
  float xCurVMinExp = 0, xCurVMaxExp = 0, yCurHMinExp = 0, yCurHMaxExp = 0;
  int modeSourisBodeEXP = 0, modeSourisZEXP = 0;
  float t0 = 0;
  double tFin = 0;
  int xeCurT0 = 0, xeCurTFin = 0;

 private:
  float Z() const { return ecran_.zoomO; }
  void FinZoom();
  bool PointeurDansCourbes() const;
  bool PointeurDansSpectre() const;
  void ZoomBalayage(int option, float tc, float uc, float tm, float um, bool ancreSouris, bool A, bool B);
  void ClampeBalayageEtXY();
  void OriginesVerticalesSpectre(int PV);
  void OriginesHorizontalesSpectre(int PH);
  void ZoomBodeZ();
  void ReplaceCurseurs();

  TEcranOscillo& ecran_;
  TDonnees& dm_;
  THoteZoneGraphe& hote_;
};
