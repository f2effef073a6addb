#pragma once
// Places and sizes of the scope window's controls, worked out from the scale factors of the
// base layout (see layout_formulas.h). Each function takes what it needs of the window (client
// sizes, the sizes of labels that size themselves to their text, counts of the unit) and gives
// the rectangles; the window applies them to its controls, and other code reads them back there.
#include <QSize>
#include <vector>

// A control's rectangle (Right and Bottom as the window's code uses them: Left + Width, Top +
// Height).
struct TPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TPlace&) const = default;
};

// The factors of the present layout.
struct TEchelles {
  double H = 1, V = 1;
  int espHorBtn = 1;
};

// ---- Channel boxes -------------------------------------------------------------------------

struct TEntreeVoies {
  int clientLargeurSensibilites = 0;  // client width of the channels' panel
  int hauteurSensibilites = 0;        // its height
  int nbCanauxUt = 4;
  int nbMaxDeSensibs = 12;
  int ChxModeDiff = 0;  // 1: a differential-mode button beside the inversion button
  int nbVCA = 0;        // rows of measured values in the legends
  bool valeursMontrees = false;  // a mode below 3 with at least one value row
  bool ChoixCanalAUDIOPossible = false;
  double coTailleiTitre = 1;
  int margeClientGB = 2;  // height of a box less its client height
  QSize LbSens, LPosVert, LDecalSensX1, LdecalSensX25;  // label sizes
};

struct TDispositionVoie {
  TPlace gbVoies, iTitreGBVoies, SBChangerSourceAudio;
  TPlace SBVoiesActives, SBInversion, SBModeDiff, SB_CAP_1, SB_CAP_2, SBSpectreSignaux;
  TPlace SBFiltre[4];
  TPlace LbSens;
  std::vector<TPlace> sbSens;
  TPlace TBPosition, bbPosCentrage, bbPos1DH, bbPos1DB, bbPos02DH, bbPos02DB, LPosVert;
  TPlace TBdecal, SBDecal, LDecalSensX1, LdecalSensX25;
  TPlace iLegendes;
  int clientH = 0;  // client height of the box
  int thumbPosition = 0, thumbDecal = 0;
  int s = 0;  // side of the small position buttons
  int limInfBtnBaseEntree = 0;
};

// Box i of the channels (its Left from the spacing of the boxes).
TDispositionVoie DispositionVoie(int i, const TEchelles& e, const TEntreeVoies& v);
// The legend image of a box laid out as d: with value rows under the filter buttons and left
// of the expansion switch, else a small colour key at the bottom left.
TPlace PlaceLegende(const TEchelles& e, const TDispositionVoie& d, bool valeursMontrees);
// The gap of the full layout: r(max(r((W - n·r(200H)) / (n + 1)), 2)).
int EcartBoitesVoies(const TEchelles& e, int clientLargeur, int n);
// The gap of the resize handler: r(max((W - n·w) div (n + 1), 10)).
int EcartBoitesVoiesRedim(int clientLargeur, int n, int largeurBoite);

// Rows of measured values: kinds in the order RMS (0), mean (1), phase (2), frequency (3).
struct TLignesVCA {
  int nbVCA = 0;
  int idxVCA[4] = {-1, -1, -1, -1};
};
TLignesVCA determine_NBVCA(bool vEff, bool vMoy, bool phase, bool frequence);
// The rectangles of the rows in a legend of width W and height h, with the legend's font height.
struct TRectVCA {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
void RectanglesVCA(int W, int h, int nbVCA, int hauteurPolice, TRectVCA rects[4]);

// ---- Parameter column ----------------------------------------------------------------------

struct TEntreeColonne {
  int clientLargeurColonne = 0;  // client width of the column's panel
  int clientHauteurColonne = 0;
  int nbBals = 20;
  bool optionAffichageTeFe = false;
  int ancienTopPretrig = 0;  // the pretrigger bar's Top before the layout
  // Label sizes.
  QSize LTitreTempsX_, LDECALBalX1, LDECALBalX25, LFe, LTe;
  QSize LSynchro, LTypeSynchro, LSens, LVoieSynchro, LPreAcq, LTrig;
  QSize LAbscisse, LAffichageSpectre, LREGLAGES;
};

struct TDispositionColonne {
  TPlace PanelMode, PanelTemps_, PanelDeclenchement, PanelGestionMesures, PanelSpectre_;
  TPlace PanelBode;  // PanelZ has the same place
  // Time panel.
  std::vector<TPlace> SBBals1;  // SBDureesXY share the cells
  TPlace LDECALBalX1, LDECALBalX25, TBDecalBAL, SBDecalBal;
  int thumbDecalBal = 0;
  TPlace LFe, EditFe, LTe, EditTe;
  bool champsEchantillonnage = false;
  // Trigger panel.
  TPlace LTrig, ILedTrig, LSeuil, LTypeSynchro;
  TPlace SBSynchroAuto, SBSynchroSeuil, SBSynchroExt, LSens, SBMontant, SBDescendant;
  TPlace LVoieSynchro, SBVoiesSynchro[4], LPreAcq, EditUSeuilDecl, EditPreTrig;
  TPlace TBUSeuilX, bbSeuilCentre, bbSeuil10DPlus, bbSeuil10DMoins, bbSeuil01DPlus,
      bbSeuil01DMoins, TBPretrig;
  int thumbSeuil = 0, thumbPretrig = 0;
  // Settings history and measurement buttons.
  TPlace SBReglageSuivant, SBReglagePrecedent, LREGLAGES;
  TPlace SBMemoriser, SBAjouterCourbes_, SBCurseurs, SBGererMesures;
  // Mode panel.
  TPlace SBBalayage, SBSpectre, SBXY, SBZ, SBBode, LAbscisse, SBVoiesAbs_[4];
  TPlace SBModePermanent, SBMonocoup, LAffichageSpectre, SBSpectreMonoVoieCourbe,
      SBSpectreMonoVoieBarres, SBRecherchePeriode, SBNormeCOM, SBEnvoiSpectreGBF;
  TPlace SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack;
  TPlace SBZReZ, SBZImZ, SBZModZ, SBZPhiZ, SBZNyquist;
};

TDispositionColonne DispositionColonne(const TEchelles& e, const TEntreeColonne& c);

// The lowest existing button of the first time-base column: the seventh, or the last one when
// a unit offers fewer (-1 when it offers none).
int IndexBoutonBasPremiereColonne(int nbBals);

// ---- Bode and impedance panels ----------------------------------------------------------------

struct TEntreeBodeZ {
  int clientLargeur = 0;  // client width of the Bode (and impedance) panel
  int hauteurLabel = 0;   // height of a section title in its font
  QSize LFreqBode, LBodeEchelleFreq, LBodeEtendueFreq, LZoomFreq;
  bool optionLimitationUe = false;
  // Sizes of the section titles (an empty size: a title hauteurLabel high, of no width).
  QSize LBodeDiagrammeGain, LUnitePhase, LNyquistPtCritique, LUe, LLImitationUe,
      LBodeAcqsPrecedentes, Lfg1, Lfg2, LZDiagrammeZ, LZUnitePhase, LZNyquistOrtho,
      LZAcqsPrecedentes, LBranchementsZ, LLimitationUeZ;
  int hauteurEditFreq = 0;  // height of the range edits (0: r(20V))
  int hauteurEditZoom = 0;  // height of the zoom edit (0: r(20V))
};

struct TDispositionBodeZ {
  // The frequency part, at the top of either panel.
  TPlace LFreqBode, LBodeEchelleFreq, SBBodeEchFreqLog, SBBodeEchFreqLin, LBodeEtendueFreq,
      IPosFreqBode, LZoomFreq, EditZoomFreq, SBZoomFreqBodeZPlus, SBZoomFreqBodeZMoins,
      EditBodeFreqMin, EditBodeFreqmax;
  int hauteurPartieFreq = 0;
  // Bode panel.
  TPlace LBodeDiagrammeGain, SBBodeGaindB, SBBodeGainT, LUnitePhase, SBBodePhaseRadian,
      SBBodePhaseDegre, LNyquistPtCritique, SBBodeNyquistPtCritique, SBBodeNyquistOrtho, LUe,
      SBBodeVoiesEn[4], LLImitationUe, EditLimitationUe, TBLimitationUe, LBodeAcqsPrecedentes,
      SBBodeEffDernAcq, SBBodeEffToutesAcq, SBBodeBranchements;
  // Impedance panel.
  TPlace LZDiagrammeZ, SBZZLog, SBZZLin, LZUnitePhase, SBZPhaseRadian, SBZPhaseDegre,
      LZNyquistOrtho, SBZNyquistOrtho, PanelMontageZ, iMontageZ, TBLimitationUeZ,
      LZAcqsPrecedentes, SBZEffDernAcq, SBZEffToutesAcq, SBZBranchements;
  // The ends of the scanned range, and the wiring panel's title and limitation controls (in
  // the wiring panel's coordinates).
  TPlace Lfg1, Lfg2, LBranchementsZ, LLimitationUeZ, EditLimitationUeZ;
  int xPanelMontageZ = 0;
};

TDispositionBodeZ DispositionBodeZ(const TEchelles& e, const TEntreeBodeZ& b);
