#pragma once
// The mosaic: the control bar tiles the visible instrument windows (the scope, the generator
// windows) side by side on the work area, shrinking them by their size options so that they
// fit, and puts each back where and as large as it was when the mosaic is turned off.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

// The instrument windows as the mosaic sees them. Window 0 is the scope, 1 and 2 the generator
// windows.
class TFenetresMosaique {
 public:
  virtual ~TFenetresMosaique() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void SetVisible(int w, bool visible) = 0;
  virtual void Place(int w, QPoint position) = 0;
  // The size option's change, in percent (the window lays itself out again).
  virtual void SetOptionTaille(int w, int pourcentage) = 0;
  // The generator windows' buttons painted again (after the scope's size is restored).
  virtual void DessineBoutonsGBF(int n) = 0;
  virtual void RepeintGBF(int n) = 0;
  // The scope in full screen: its screen window brought up.
  virtual void ActiveEcranPleinEcran() = 0;
  // The scope's screen window shown with the OpenGL display.
  virtual void MontreFicheEcran(bool visible) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual bool Existe(int w) const = 0;
  virtual bool Visible(int w) const = 0;
  virtual QPoint Position(int w) const = 0;
  virtual QSize Taille(int w) const = 0;
  // The size option in percent.
  virtual int OptionTaille(int w) const = 0;
  // Generator outputs of the unit and the emission mode of output n (the mode before the output
  // was stopped, when it is stopped).
  virtual int NbSorties() const = 0;
  virtual int ModeEmission(int n) const = 0;
  // The scope in full screen: its window stays hidden and its screen window is brought up.
  virtual bool PleinEcran() const = 0;
};

// Width and height of a generator window at 100 % for each emission mode 0 .. 5.
inline constexpr std::array<int, 6> kLargeursGBF = {308, 456, 488, 633, 633, 455};
inline constexpr std::array<int, 6> kHauteursGBF = {344, 414, 448, 439, 439, 338};
// The part of the screen's width that the scope window's size option does not scale.
inline constexpr int kLargeurFixeOscillo = 576;

// The scope's size for a work area and the width left to the generator windows, kept within
// 0 .. 100 % (0 when the work area is too narrow for any scaling).
int TailleOscilloMosaique(int larScr, int largeurGBF);

// The part of the work area where the windows are tiled: the larger one of those above and
// below the bar (which stays in front of the windows).
QRect ZoneMosaique(const QRect& zone, const QRect& barre);

// Saved on turning the mosaic on: visibility, position and size option of each window.
struct TEtatFenetreMosaique {
  bool AVisible = false;
  QPoint APosition;
  // The size the window had before the tiling, which the end of the tiling gives it again:
  // while the windows are tiled, the size the user chooses goes here.
  int AoptionTaille = 100;
};

// The mosaic's state, kept by the control bar where the windows read it: whether the windows
// are tiled, and each window's state from before the tiling (0 the scope, 1 and 2 the generator
// windows).
struct TEtatMosaique {
  bool modeMosaique = false;
  std::array<TEtatFenetreMosaique, 3> etats;
};

class TMosaique {
 public:
  using TEtatFenetre = TEtatFenetreMosaique;

  // The mosaic over the state the bar keeps; without one, over its own.
  TMosaique(TFenetresMosaique& fenetres, TEtatMosaique& etat)
      : modeMosaique(etat.modeMosaique), etats(etat.etats), f_(fenetres) {}
  explicit TMosaique(TFenetresMosaique& fenetres) : TMosaique(fenetres, etatPropre_) {}
  TMosaique(const TMosaique&) = delete;
  TMosaique& operator=(const TMosaique&) = delete;

  // Turns the mosaic on (saving every window's state) or off (restoring it). The windows are
  // tiled on an area larScr wide and hauScr high whose top is at haut (the work area's part
  // that the bar leaves free).
  void Mosaique(int larScr, int hauScr, bool modeGL, int haut = 0);
  // Tiles the windows taking part (their AVisible) and then shows each as given.
  void MAJMosaique(int larScr, int hauScr, bool OscVisible, bool GBF1Visible, bool GBF2Visible, int haut = 0);

  bool& modeMosaique;
  std::array<TEtatFenetre, 3>& etats;

 private:
  TEtatMosaique etatPropre_;
  void TailleGBF(int n, long double p);
  // Generator window n made smaller until it fits that size.
  void AjusteGBF(int n, QSize place);
  // The position moved so that window w lies inside the area.
  QPoint DansLaZone(int w, QPoint position, int larScr, int hauScr, int haut) const;
  void TailleOscillo(int p);
  void PlaceOscillo(int hauScr, int haut);
  TFenetresMosaique& f_;
};
