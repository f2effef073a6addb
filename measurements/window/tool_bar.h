#pragma once
// The measurement window's tool bar: the 13 command buttons of PBGeneraux, the general-mode
// buttons of PBMode and the view buttons of PBBode and PBZ. Each button has a tag (help topic x
// 10000), a row of the picture sheet and a place given in button sides L and spacings E. The
// faces are built at the current button size by box-averaging the sheet's 64 x 64 cells; a button
// shows the face of its state (up, disabled, clicked while the mouse holds it, down).
#include <QImage>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "measurements/render/preview_flags.h"

enum class TPanneauOutils { PBGeneraux, PBMode, PBBode, PBZ };

// Every button of the four panels, in the order of their places.
enum TBoutonOutil : int {
  // PBGeneraux: the commands.
  SBEnregistrerRW3,
  SBEnregistrerTXT,
  SBEnregistrerPm,
  SBOuvrirPm,
  SBTransfertDirectREG,
  SBTransfertExcel,
  SBTransfertOOLOCalc,
  SBTransfertFENRAPRO,
  SBFermerGestion,
  SBMesuresEcran,
  SBenregistrerImage,
  SBImprimer,
  SBAideExploitation,
  // PBMode: the general modes, in the order of TModeGeneral.
  SBModeBalayage,
  SBModeXY,
  SBModeSpectre,
  SBModeBode,
  SBModeZ,
  // PBBode: the four diagrams, then the gain scale and the frequency scale.
  SBBodeGain,
  SBBodePhase,
  SBBodeNyquist,
  SBBodeBlack,
  SBGAinDB,
  SBH,
  SBFreqLin,
  SBFreqLog,
  // PBZ: the five diagrams, then the |Z| scale and the frequency scale.
  SBZReZ,
  SBZImZ,
  SBZModZ,
  SBZPhiZ,
  SBZNyquist,
  SBZLogZ,
  SBZZ,
  SBFreqLinZ,
  SBFreqLogZ,
  kNombreBoutonsOutils
};
inline constexpr int kNombreCommandes = SBAideExploitation + 1;

struct TDescriptionBouton {
  const char* nom;
  TPanneauOutils panneau;
  int tag;     // help topic x 10000; 0: no help on a right click
  int haut;    // top pixel of the button's row of the picture sheet
  int nL, nE;  // left edge = nL x L + nE x E
};
const TDescriptionBouton& DescriptionBouton(TBoutonOutil b);

// The button's rectangle in its panel for side L and spacing E.
QRect PlaceBouton(TBoutonOutil b, int L, int E);

// Places of the tool-bar panels (left, top, width, height) for side L, spacing E and codimH;
// `largeurLabelAbscisse` is the width of the label in front of the abscissa list.
struct TDispositionOutils {
  QRect PBGeneraux, PBMode, PBXY, PBSpectre, PBBode, PBZ;
  QRect LVoieEnAbscisse, CBVoieAbscisse;
};
TDispositionOutils DispositionPanneauxOutils(int L, int E, float codimH, int largeurLabelAbscisse,
                                             int hauteurLabelAbscisse);

// The sheet row of the Calc transfer button for the suites found, and whether it is enabled.
int LigneBoutonCalc(bool libreOfficeInstalle, bool openOfficeInstalle);
// The spectrum mode button's tag, by the program's multi-spectrum option.
int TagModeSpectre(int optionModeSpectre2);
// The help topic of a right click on a button (tag div 10000), 0 when it has none.
int SujetAideBouton(TBoutonOutil b, int optionModeSpectre2);
// Help contexts of the window's controls that open help on a right click without a tag: the
// abscissa list, the spectrum check box and the two zoom buttons.
inline constexpr int kContexteAideCBVoieAbscisse = 4120;
inline constexpr int kContexteAideCBCourbeX = 4221;
inline constexpr int kContexteAideZoom = 4015;
// The help topic of the help button in each sub-mode.
int SujetAideSousMode(int modeExpGeneral);

// The four faces of one button side by side, each L + 4 pixels square: the cell of face i
// resampled to L x L, drawn one pixel from the face's top, the rest of the face and its
// bottom-left pixel in the transparent key colour.
inline constexpr QRgb kCouleurTransparente = 0xFFFF0000;  // pure red
QImage GlyphQuatreFaces(const QImage& feuille, int haut, int L);
// Face i of a glyph with the key colour made transparent.
QImage FaceTransparente(const QImage& glyphe, int face);

// A tool-bar button that paints the face of its state from its glyph.
class TBoutonFaces : public QToolButton {
 public:
  explicit TBoutonFaces(QWidget* parent = nullptr);
  void setGlyphe(const QImage& glyphe);
  // 1 disabled, 2 held by the mouse, 3 down (checked), 0 up.
  int faceCourante() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage glyphe_;
};

// The tool bar as one widget: the four panels and their buttons. The window places it in its
// top panel and connects the signals; it lays it out with PrepareOutils after each resize.
class TBarreOutilsMesures : public QWidget {
  Q_OBJECT
 public:
  explicit TBarreOutilsMesures(QWidget* parent = nullptr, TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // Places every button for side L and spacing E and builds the faces; the Calc button's row
  // follows the suites found. The preview flags are cleared meanwhile and restored after.
  void PrepareOutils(int L, int E, bool libreOfficeInstalle = false, bool openOfficeInstalle = false);
  // Shows the sub-mode group: the button of the sub-mode down, the others up.
  void MontreSousMode(int modeExpGeneral);
  // Shows the panel of the Bode views in mode 3, of the impedance views in mode 4.
  void MontrePanneauxMode(int modeGeneral);
  // Moves the Bode and impedance view buttons into the window's own panels.
  void AccueillePanneaux(QWidget* PBBode, QWidget* PBZ);

  TBoutonFaces* bouton(TBoutonOutil b) const { return boutons_[static_cast<std::size_t>(b)]; }
  QWidget* panneau(TPanneauOutils p) const { return panneaux_[static_cast<std::size_t>(p)]; }

  // The program's multi-spectrum option (the control bar's), read when a right click asks for
  // the spectrum mode button's help; 0 when nothing gives it.
  std::function<int()> optionModeSpectre2;
  bool bloqueRedim = false;

 signals:
  // A command button was clicked (SBEnregistrerRW3 .. SBAideExploitation).
  void commande(int bouton);
  // A mode or view button was clicked (SBModeBalayage .. SBFreqLogZ).
  void modeOuVue(int bouton);
  // A right click asked for a help topic.
  void aide(int sujet);

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  std::array<QWidget*, 4> panneaux_{};
  std::array<TBoutonFaces*, kNombreBoutonsOutils> boutons_{};
  TDrapeauxApercu& drapeaux_;
  QImage feuille_;
  int L_ = 0;
};
