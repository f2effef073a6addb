#pragma once
// The scope window's state that the general modes keep: the trigger settings saved while an
// analyser is in use, the spectrum's frequency and time windows, the phase references, and the
// dragging of the window by its background.
#include <QString>

struct TEtatModesOscillo {
  // ---- The general mode switch
  // The trigger settings saved on every entry into Bode or impedance, given back on leaving
  // them for the sweep, XY or spectrum.
  float TauxPretrigAppAvantBode = 0;
  int TypeDeclAvantBode = 0, sensDeclAvantBode = 0;
  float USeuildeclAvantBode = 0;
  int voieSynchroAvantBode = 0, canalSynchroAvantBode = 0;
  // The trigger level's largest magnitude in display units (the sensor's unit).
  float vSeuilDeclMax = 1;
  // A switch is under way (it lets window messages run in the middle), and the mode that a
  // handler asked for meanwhile (-1: none), applied once the switch is over.
  bool basculeEnCours = false;
  int modeDemandePendantBascule = -1;
  // (The time read-outs' uncertainty, incertT, is kept with the cursors' state.)

  // ---- Spectrum display
  int maxPosDivFreq_SPEC_LIN = 0, maxPosDivFreq_SPEC_LOG = 0, maxPosDivtSpec = 0;
  // The frequency and time at the middle of the window last drawn; a new scale is centred
  // on them.
  float freqCentraleSpecLIN = 0, tCentralSpec = 0;
  int nbCourbesSpecD = 0;     // channels whose time signal is shown with their spectrum
  // The frequency uncertainty: a pixel's worth, the sampling's (0) and the larger rounded up;
  // the spectrum cursors' read-outs carry the last.
  float incertFreqSpecPix = 0, incertFreqSpecEchX = 0, incertFreqSpec = 0;

  // ---- Dragging the window by its background
  // 1 while the left button is held on the background, 15..18 and 21..28 while a cursor or an
  // OpenGL read-out panel is held on the screen (cursors/pointer_state.h).
  int modeSouris = 0;
  int x0Souris = 0, y0Souris = 0, left0 = 0, top0 = 0;
};
