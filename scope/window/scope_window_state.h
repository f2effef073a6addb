#pragma once
// The scope window's state, grouped by what it describes. The window derives from these
// structs, so that its code names every field directly (sensX[c], DM1, fbMinAbs ...).
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "devices/unit/unit_records.h"
#include "platform/canvas/colour.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/drawing_preset.h"
#include "shell/loop_exit_codes.h"


// Window scale: the window's size against the reference 1020 × 708 (set when it is sized).
struct TEchellesFenetre {
  float coDimH = 1, coDimV = 1, codimMax = 1;
  int rlfB3 = 0, rlfB4 = 0, rlfB5 = 0;
  float coChTaille = 1;
  int wiLed = 0;
  int larPann_ = 0, hauPann_ = 0;
  int larPannPE = 0, hauPannPE = 0, larPannUt = 0, hauPannUt = 0;
  float CoPE = 1;
};

// Per-channel settings, one entry per channel 0..3.
struct TEtatCanauxOscillo {
  template <class T>
  using ParCanal = std::array<T, 4>;
  ParCanal<int> CnxDansVM{}, CnxDansVMS{}, voiesDansCMB{}, voiesDansCMZ{};
  ParCanal<int> CnxActifsBalXY{}, CnxActifsSpectre{}, voiesActivesBode{}, voiesActivesZ{},
      voiesActivesBodeSE{};
  // The unit's active inputs in the Bode mode (voiesActivesBode), in ascending order, and their
  // count; the impedance mode's list in voiesActivesZ.
  int nbVoiesActivesBODE = 0;
  ParCanal<bool> CAOsc{}, CASpectre{}, VABode{}, VAZ{};
  ParCanal<int> idxSensCAOsc{}, idxSensCASpectre{};
  ParCanal<float> tvcc{}, ue1{}, ue0{}, us1{}, us0{}, dernCC{}, rc1{};
  ParCanal<int> filtre{};
  ParCanal<int> idxSensibX{};
  ParCanal<float> sensX{};
  ParCanal<QString> sSens{};
  ParCanal<float> incert{}, incertEch{}, incertPixX{};
  ParCanal<float> posVertX{};
  ParCanal<float> decalSens_{};
  ParCanal<bool> decalSensActif{};
  ParCanal<float> coDecalSens{};
  ParCanal<int> inversion{};  // 1 normal, -1 inverted
  ParCanal<int> idxSensibSpec{};
  ParCanal<float> sensSpec{};
  ParCanal<QString> sSensSpec{};
  ParCanal<float> normesCSpec{}, zoomOSpec{};
  ParCanal<int> idxZoomOSpec{};
  ParCanal<float> posVertSpec{}, posVertSpecUt_{};
  ParCanal<bool> SignauxAffSpec{};
  ParCanal<float> incertUSpec_{}, incertUSpecEch{}, incertUSpecPix{};
  ParCanal<float> tvBodeZMax{}, tvBodeZMin{}, tvBodeZMaxAbs{};
  ParCanal<platform::TColor> clsV{};
  int nbCnxActifsBalXY = 0;
  int nbCnxActifsSpec = 0;
  int CanalQuadrilleeSpectrePhys = 0;
  int CanalAbsPhys = 0;
  // Reference channels of the relative phases: sweep and XY, spectrum.
  int canalRefPhaseBalXY = 0, canalRefPhaseSpectre = 0;
};

// The spectrum's working state.
struct TEtatSpectreOscillo {
  int optionAffAmplSpec = 1;
  int idxEchantillonSpectre = 1;
  float coEchantillonSpectre = 1;
  int nbResSpec = 0;
  int nbSBEchellesFreqSpecLin = 0;
  int nbSBEchellesFreqSpecLog = 0;
  int idxBtnEchellestSpecMin = 0;
  int idxBtnEchellestSpecMax = 0;
  int numAcqSpectreMemorisee = 0;
  int idxNouvResSpectre = 0;
  int TypeEchFreqSPEC = 0;
  int TypeEchVertSPEC = 0;
  double FeMaxSpectreDeLaCentrale = 0;
};

// The Bode analyser's working state (the ranges themselves live in DM1).
struct TEtatBodeOscillo {
  int optionLimitationUe = 0;
  float UeMaxBodeZ = 0;
  float fbMinAbs = 0;
  int optionIntMinFreq = 0;
  float intMinFreq = 0;
  bool PremierCalibrageNyqFait = false;
  int voieEntreeBode_Phys = 0;
  int CanalQuadrilleeBODEPhys = 0;
  int nbCourbesBodeAcquises = 0;
  int numAcquisitionBodeZ = 0;
  bool frontBodeZ_ = false;
  bool GLLsBodeDisponibles = false;
  bool AcquisitionFequenceBodeEnCours = false;
  int EffacementAcqsBode = 0;
  int numPremCMB = 0, numDernCMB = 0;
  float dureeTempoBodeZ = 0;  // settling time after each emission of a sweep, s
  int idxTemporisationBodeZ = 0;  // that time in twentieths of a second (0 .. 400)
  float zoomEchFIBZ = 0;
  float deltaLogFB_ = 0;  // decades shown
  // (The cursors' values of the Bode displays are with the cursor state.)
  int optionDecades = 0;
  // The Bode series of the last sweep are stored in the measurement window.
  bool seriesBodeMemorisees = false;
};

// The impedance analyser's working state (the ranges themselves live in DM1).
struct TEtatZOscillo {
  float margeIBZ = 0, posFIBZ = 0;
  float ZZMax1 = 0, ZZMin1 = 0, ReZMax1 = 0, ReZMin1 = 0, ImZMax1 = 0, ImZMin1 = 0;
  float ZZMax2 = 0, ZZMin2 = 0, ReZMax2 = 0, ReZMin2 = 0, ImZMax2 = 0, ImZMin2 = 0;
  float ZZUtMax1 = 0, ZZUtMin1 = 0, ZZUtMax2 = 0, ZZUtMin2 = 0;
  float LogZMax1 = 0, LogZMin1 = 0, LogAbsReZMax1 = 0, LogAbsReZMin1 = 0;
  float LogAbsImZMax1 = 0, LogAbsImZMin1 = 0, LogZUtMax1 = 0, LogZUtMin1 = 0;
  float LogZMax2 = 0, LogZMin2 = 0, LogAbsReZMax2 = 0, LogAbsReZMin2 = 0;
  float LogAbsImZMax2 = 0, LogAbsImZMin2 = 0, LogZUtMax2 = 0, LogZUtMin2 = 0;
  float PhiZMax1 = 0, PhiZMin1 = 0, PhiZMax2 = 0, PhiZMin2 = 0;
  // (The cursors' values of the impedance displays are with the cursor state.)
  int VoieZZR = 0, VoieZR = 0, VoieZSA_ = 0;
  int EffacementAcqsZ = 0;
  int nbVoiesActivesZ = 0;
  int idxZResA = 0, idxZResMult = 0;
  float RModeZ = 0;
  QString sRModeZ;
  bool redimensionnemetPourZ = false;
  int numPremCMZ = 0;
  bool SignauxBodeZVisibles = false;
  // The impedance series of the last sweep are stored in the measurement window.
  bool seriesZMemorisees = false;
};

// The acquisition loop's flags and the timers' standby.
struct TEtatBoucleOscillo {
  bool aec = false;       // an acquisition is running
  bool aecAuDeb_ = false;  // the first acquisition after the start
  bool apd = false;
  bool ModePermanent = false;   // continuous acquisition
  bool AModepermanent = false;  // its copy while the measurement window is open
  TCodeSortie typeSortieMP = TCodeSortie::Aucun;  // exit code read by the loop
  bool sortieBoucleX = false;   // exit flag read by the loop
  bool sauvegarde = false;
  bool premierCalcul = false;
  bool MAJEmissionEnCours = false;
  float tauxPretrigApp = 0;
  int TypeDecl = 0;  // 0 none, 1 threshold, 2 external, 3 automatic
  // Timers suspended, and their states kept at the outermost suspension.
  bool TimersEnStandBy = false;
  int niveauStandBy = 0;
  bool TimerAcquisitionXEnabled = false, TimerCapteursEnabled = false, TimerABEnabled = false,
       TimerPresenceQL7Xenabled = false;
};

// Drawing state of the window (OpenGL flags, colours, fonts, bitmaps).
struct TEtatDessinOscillo {
  bool oglCree = false, oglEcranCree = false, oglBoutonsCree = false, passagePEEncours = false;
  bool ROTATION = false, prepareGLL = false;
  int optionAffichageTeFe = 0;
  TPolice policeSpectre, policeSymbol, policeSymbol1, policeBode;
  platform::TColor clPretrig = 0, clOmbrePretrig = 0;
  std::array<platform::TColor, 7> clsBode{};
  int epsTB = 0;
  int idxTRemanence = 0;
  bool curseursVisibles = false;
  float dOeilX = 0;
  int hiN_ = 0;
  // Glyphs of the position buttons, GDI screen layers and work bitmaps (24-bit).
  QImage bmCentre, bm1DH, bm1DB_, bm02DH, bm02DB;
  QImage bmFond, bm1Boutons, bm2Boutons, bmEcranX, bmEcran1, bmEcran0X, bmCachePanneau, bmTB,
      bmCapEcran;
  // Cursors of the custom-drawn track bars.
  QImage bmCursTBUSeuilX, bmCursTBPretrig, bmCursTBDecalBal, bmCursTBPosTSpec, bmCursTBPosFreq,
      bmCursTBLimitationUe, bmCursTBLimitationUeZ;
  std::array<QImage, 4> bmCursTBPosition, bmCursTBdecal;
};
