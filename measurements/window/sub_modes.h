#pragma once
// The measurement window's sub-mode: 0 examining the table and the graph, 1 measuring with the
// floating measurements window, 2 saving an image with the image-saving window, 3 printing with
// the print-options window (only with a usable printer). setModeExp is the only switch; the
// side window of the sub-mode is placed beside the table and shown, the others hidden. A side
// window's hide handler, unless its bloqueHide is set, comes back here through
// FenetreLateraleCachee, which releases its button and returns to sub-mode 0.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

#include "scope/acquisition/measurement_record.h"

// Sub-modes.
inline constexpr int meTableau = 0;
inline constexpr int meMesures = 1;
inline constexpr int meImage = 2;
inline constexpr int meImpression = 3;

// The printer probe's status at start-up (0 a usable printer, 1 none, 2 an error).
inline constexpr int kImprimanteUtilisable = 0;

// Where a side window of size `fenetre` (with its frame) opens beside the table (`tableau` in
// screen coordinates): at the table's left edge and vertically centred on it, pulled inside the
// screen and the work area. The place is the frame's top-left corner.
QPoint PlaceFenetreLaterale(const QRect& tableau, QSize fenetre, int largeurEcran, const QRect& zoneTravail);
// A side window that would cover the page's preview (a wide window on a screen too small for it
// beside the table) goes where it covers the least of the preview, inside the work area: beside
// the preview (under, over, right or left of it) where there is room, else in the corner of the
// work area that hides the least of it; never over the tool bar `outils` where another place
// leaves it free. `place` (the place beside the table) stays when it covers none of the preview.
QPoint PlaceHorsApercu(QPoint place, QSize fenetre, const QRect& apercu, const QRect& outils,
                       const QRect& zoneTravail);

// The series count message of the table's information panel ("1 série acquise" ...).
QString MessageNombreSeries(int nombre);

// The information panel's edit for the panel's size: left E, at most Trunc(18 codimH) high (4
// less than the panel at most), E from each side, vertically centred; its font is two thirds of
// its height.
struct TDispositionInfo {
  QRect EditMessageA;
  int hauteurPolice = 0;
};
TDispositionInfo DispositionPanneauInfo(QSize PBInfo, int E, float codimH);

// A side window as the sub-modes see it.
class TFenetreLaterale {
 public:
  virtual ~TFenetreLaterale() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // Hides the window; its hide handler runs unless bloqueHide is set.
  virtual void cacher() = 0;
  // Shown with its frame's top-left corner at that place.
  virtual void montrer(QPoint position) = 0;
  virtual void setCaption(const QString& caption) = 0;
  // Lays the window out and fills it for the stored general mode.
  virtual void prepare() = 0;
  // Brought to the front and repainted.
  virtual void auPremierPlan() = 0;
  bool bloqueHide = false;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual bool visible() const = 0;
  // Its size on the screen, with the frame a window manager draws around it.
  virtual QSize taille() const = 0;
};

// What the sub-modes ask of the window and its neighbours.
class THoteSousModes {
 public:
  virtual ~THoteSousModes() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void redimensionnementEcran() = 0;
  virtual void OscilloSetZoomCourant() = 0;
  virtual void ActiverZooms() = 0;
  virtual void Dessine() = 0;
  virtual void prendFocus() = 0;
  virtual void prepareIncertitudesX() = 0;
  virtual void afficheMesures() = 0;
  virtual void afficheMesuresT() = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The table's rectangle on the screen, the screen's width and its work area.
  virtual QRect rectangleTableau() const = 0;
  virtual int largeurEcran() const = 0;
  virtual QRect zoneTravail() const = 0;
  // The page's preview drawn in the graph image, on the screen (the graph image while none is
  // laid out; empty without one).
  virtual QRect rectangleApercu() const = 0;
  // The window's tool bar on the screen, which a side window leaves in reach.
  virtual QRect rectangleOutils() const = 0;
};

class TSousModes {
 public:
  TSousModes(TDonnees& dm, THoteSousModes& hote);

  // The three side windows, indexed by their sub-mode (1 measures, 2 image, 3 print); the print
  // window is absent without a usable printer.
  void setFenetre(int sousMode, TFenetreLaterale* fenetre);
  TFenetreLaterale* fenetre(int sousMode) const;

  void setModeExp(int modeExp1);
  // The hide handler of the side window of `sousMode` (not called while its bloqueHide is set).
  void FenetreLateraleCachee(int sousMode);

  int statutImprimante = 1;
  int modeExpGeneral = meTableau;

  // Controls' state.
  bool CBVoieAbscisseActif = false;
  bool splitterDirect = true;  // live update; pattern in the preview sub-modes
  bool panneauxDefilementVisibles = true;
  QString Caption;
  QString EditMessageA;
  QString hintSBImprimer, hintSBenregistrerImage;
  // The sub-mode group of the tool bar: the button down (1 measures, 2 image, 3 print) or 0.
  int bouton91 = 0;

  bool bloqueDessineApercuImpOsc = false, bloqueDessineApercuEnrOsc = false;
  bool bloqueDessineApercuImpGr = false, bloqueDessineApercuEnrGr = false;

 private:
  void cache(int sousMode, bool bloque);
  void placeEtMontre(int sousMode);

  TDonnees& dm_;
  THoteSousModes& hote_;
  std::array<TFenetreLaterale*, 4> fenetres_{};
};
