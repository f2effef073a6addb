#pragma once
// What the Bode and impedance display (choices, redraw, slider, sweep information, circuit
// sketch) reaches of the scope window. The window implements it; tests give a recording host.
#include <QImage>
#include <QString>
#include <array>
#include <optional>

#include "platform/canvas/colour.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/analysis/frequency_range_slider.h"

class TEcranOscillo;

namespace analyse_bodez {

// The information text of a running sweep and where it goes: beside its frequency front on
// the diagrams against frequency, or in a corner of the Nyquist or Black diagram.
struct TInfoAcqBodeZ {
  QString sInfoAcqBodeZ;
  int xeFrontAcqBodeZ = 0;       // x of the front on the GDI screen
  float yFrontAcqBodeZGL = 0;    // y of the front in the OpenGL scene
  int xeInfoAcqBodeZ = 0, yeInfoAcqBodeZ = 0;       // GDI, top-left
  float yInfoAcqBodeZGL = 0, zInfoAcqBodeZGL = 0;   // OpenGL
  bool bascule = false;  // moved to the left of the front; cleared when a sweep starts
};

class THoteAffichageBodeZ {
 public:
  virtual ~THoteAffichageBodeZ() = default;

  // ---- the record, the screen model and the window's state
  virtual TDonnees& DM1() = 0;
  virtual TEcranOscillo* EcranO() = 0;
  virtual bool modeGL() = 0;  // the screen is drawn with OpenGL
  virtual float coDiv() = 0;
  virtual bool curseursVisibles() = 0;
  virtual bool AcquisitionBodeEnCours() = 0;
  virtual bool AcquisitionZEnCours() = 0;
  // The frequency of the point a sweep measures; empty before its first point.
  virtual std::optional<float> frequenceCouranteBodeZ() = 0;
  virtual bool PremierCalibrageNyqFait() = 0;
  // The window's shared mouse state, the minimum span of a dragged range, the settings history.
  virtual int& modeSouris() = 0;
  virtual int optionDecades() = 0;
  virtual void MemoriserReglages() = 0;

  // ---- channel choices
  virtual int& VoieZZR() = 0;
  virtual int& VoieZR() = 0;
  virtual int& VoieZSA_() = 0;
  virtual int& voieEntreeBode_Phys() = 0;
  virtual int& voieEntreeBode_tv() = 0;
  virtual std::array<int, 4> voiesActivesBode() = 0;
  virtual int nbVoiesActivesBODE() = 0;
  virtual bool voieActive(int voie) = 0;  // the unit's channel is on
  // Buttons: u[Z+R] and u[R] pressed with their channels on; the Bode input buttons enabled for
  // the channels on, the input pressed.
  virtual void boutonsVoiesZ(int voieZZR, int voieZR) = 0;
  virtual void boutonsVoiesBode(const std::array<bool, 4>& actives, int entree) = 0;
  virtual void prepareEntetesVoies() = 0;
  virtual void setCanalQuadrilleBode() = 0;  // the grid on the Bode grid channel
  virtual void MAJHints() = 0;

  // ---- ranges of the impedance display (kept with the impedance records)
  virtual void PrepareZZExtremes(int mode) = 0;
  virtual void MAJTousExtremesZ2() = 0;
  virtual void calibragesZPourEcran() = 0;

  // ---- drawing
  virtual void MAJCurseurs(int priorite) = 0;
  virtual void MAJCurseursGL() = 0;  // cursor list and both read-out panels
  virtual void MAJCourbesGL() = 0;
  virtual void dessineGL() = 0;
  virtual void dessineBode() = 0;
  virtual void DessineZ() = 0;
  virtual void dessineSBZModZ() = 0;
  virtual void activeVueEcranGL() = 0;  // the screen's view current, its state set again
  // The OpenGL quadrant lists of mode 3 or 4 with the scene's fonts and scale.
  virtual void GenListQuadBodeZ(int mg) = 0;
  virtual void editsFrequences(const QString& fMin, const QString& fMax) = 0;
  // The slider: its geometry and zoom filled in, its image and colours, the image shown again,
  // the scroll position written back.
  virtual void geometrieCurseurFreq(TCurseurFreqBodeZ& c) = 0;
  virtual QImage* imageCurseurFreq() = 0;
  virtual TCouleursIBZ couleursCurseurFreq() = 0;
  virtual void curseurFreqDessine(const TCurseurFreqBodeZ& c) = 0;
  virtual void setPosFIBZ(int pos) = 0;
  // The circuit sketch: its image, the colour of its panel, the image shown again.
  virtual QImage* imageMontageZ() = 0;
  virtual platform::TColor couleurPanelMontageZ() = 0;
  virtual void montageZDessine() = 0;
  // The sweep information: its state, the GDI width of its text, the OpenGL font size and
  // scale, and the new place handed to the screens.
  virtual TInfoAcqBodeZ& infoAcq() = 0;
  virtual int largeurTexteInfo(const QString& s) = 0;
  virtual int taillePoliceBodeGL() = 0;
  virtual float echAAA() = 0;
  virtual void infoAcqPlacee() = 0;
};

}  // namespace analyse_bodez
