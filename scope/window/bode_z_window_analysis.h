/*
 * Joins the scope window to the Bode and impedance analysers through two host objects and one
 * analysis object that owns them. A run reads its settings and writes its progress through the run
 * host, which keeps the sweep state in the display host's balayage and info, so the display reads
 * the same data the run has just written. The run host also copies that state to the painters
 * before spots or curves are redrawn. A run needs both the unit and the window's acquisition
 * object, and a quit confirmed during it takes effect only after Execute has returned.
 */
#pragma once
// The scope window's Bode and impedance analysers: the display (choices, redraw, slider, sweep
// information, circuit sketch) and the two runs of the analysis, reaching the window through
// their hosts.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "scope/acquisition/bode_z_analysis.h"
#include "scope/analysis/bode_z_display.h"
#include "scope/analysis/sweep_run.h"
#include "scope/window/analysis_ranges_screen.h"

class TFicheOscillo_QL7_001;

// The window as the display's host.
class THoteAffichageBodeZFenetre final : public analyse_bodez::THoteAffichageBodeZ {
 public:
  explicit THoteAffichageBodeZFenetre(TFicheOscillo_QL7_001& fenetre) : f_(fenetre) {}

  // The state of a sweep, written by the runs and read by the display.
  analyse_bodez::TEtatBalayageBodeZ balayage;
  int voieEntreeTv = 0;
  analyse_bodez::TInfoAcqBodeZ info;

  TDonnees& DM1() override;
  TEcranOscillo* EcranO() override;
  bool modeGL() override;
  float coDiv() override;
  bool curseursVisibles() override;
  bool AcquisitionBodeEnCours() override { return balayage.AcquisitionBodeEnCours; }
  bool AcquisitionZEnCours() override { return balayage.AcquisitionZEnCours; }
  // Empty unless a sweep is running and its index lies inside the frequency list. With 30
  // frequencies, indexes 0 to 29 give that entry's fr2, while -1 or 30 gives no value.
  std::optional<float> frequenceCouranteBodeZ() override;
  bool PremierCalibrageNyqFait() override;
  int& modeSouris() override;
  int optionDecades() override;
  void MemoriserReglages() override;
  int& VoieZZR() override;
  int& VoieZR() override;
  int& VoieZSA_() override;
  int& voieEntreeBode_Phys() override;
  int& voieEntreeBode_tv() override { return voieEntreeTv; }
  std::array<int, 4> voiesActivesBode() override;
  int nbVoiesActivesBODE() override;
  bool voieActive(int voie) override;
  void boutonsVoiesZ(int voieZZR, int voieZR) override;
  void boutonsVoiesBode(const std::array<bool, 4>& actives, int entree) override;
  void prepareEntetesVoies() override;
  void setCanalQuadrilleBode() override;
  void MAJHints() override;
  void PrepareZZExtremes(int niveau) override;
  void MAJTousExtremesZ2() override;
  void calibragesZPourEcran() override;
  void MAJCurseurs(int priorite) override;
  void MAJCurseursGL() override;
  void MAJCourbesGL() override;
  void dessineGL() override;
  void dessineBode() override;
  void DessineZ() override;
  void dessineSBZModZ() override;
  void activeVueEcranGL() override;
  void GenListQuadBodeZ(int mg) override;
  void editsFrequences(const QString& fMin, const QString& fMax) override;
  void geometrieCurseurFreq(analyse_bodez::TCurseurFreqBodeZ& c) override;
  QImage* imageCurseurFreq() override;
  analyse_bodez::TCouleursIBZ couleursCurseurFreq() override;
  void curseurFreqDessine(const analyse_bodez::TCurseurFreqBodeZ& c) override;
  void setPosFIBZ(int pos) override;
  QImage* imageMontageZ() override;
  platform::TColor couleurPanelMontageZ() override;
  void montageZDessine() override;
  analyse_bodez::TInfoAcqBodeZ& infoAcq() override { return info; }
  int largeurTexteInfo(const QString& s) override;
  int taillePoliceBodeGL() override;
  float echAAA() override;
  void infoAcqPlacee() override;

 private:
  TFicheOscillo_QL7_001& f_;
};

// The window as the runs' host.
class THoteBalayageFenetre final : public analyse_bodez::THoteBalayageBodeZ {
 public:
  THoteBalayageFenetre(TFicheOscillo_QL7_001& fenetre, THoteAffichageBodeZFenetre& affichageHote,
                       analyse_bodez::TAffichageBodeZ& affichage)
      : f_(fenetre), ha_(affichageHote), a_(affichage), ecran_(fenetre) {}

  TDonnees& DM1() override;
  // Dereferences the window's unit pointer without a test, so the monocoup methods return early on
  // null before they build a run.
  TCentrale& unite() override;
  TProtocoleSortie& protocole() override;
  TAttenteFifo& attente() override;
  analyse_bodez::TEcranPlagesBodeZ& ecranPlages() override { return ecran_; }
  analyse_bodez::TEtatBalayageBodeZ& balayage() override { return ha_.balayage; }
  // Not a plain read: it first refreshes the window's own list and count of active Bode channels
  // from the unit, then copies them. A maximum amplitude of zero or less becomes 10, and a minimum
  // frequency interval of zero or less becomes 1.
  analyse_bodez::TReglagesBalayage reglages() override;
  int& numPremCMB() override;
  int& numDernCMB() override;
  int& numPremCMZ() override;
  int& numAcquisitionBodeZ() override;
  bool& PremierCalibrageNyqFait() override;
  bool& frontBodeZ_() override;
  bool& seriesMemorisees(int mg) override;
  // Wraps k onto seven colours, negative values included: 9 gives 2, and -1 gives (-1 + 7) % 7 =
  // 6.
  platform::TColor couleurSerie(int k) override;
  std::array<float, 2> axeFrequences() override;
  // Window events are handled here in the middle of a sweep, so a control that could alter the run
  // must already be disabled by boutonsDebutRun.
  void pompe() override;
  void boutonsDebutRun(int mg) override;
  // The saved enabled states are restored first, because the later steps override some of them:
  // effacer sets the erase buttons of mode mg, and dispo sets the store button.
  void boutonsFinRun(int mg, bool dispo, bool effacer) override;
  void captionBarre(const QString& texte) override;
  bool modeGL() override;
  void prepareSeries() override;
  void prepareCBAjouterCourbes() override;
  // The four Nyquist limits are used only when drawing in OpenGL; otherwise the screen is sized
  // without them. Does nothing when there is no screen.
  void dimensionnePremiereSerie(int mg, const std::array<float, 4>& nyquist) override;
  void placeFront(float f) override;
  void infoAcq(const QString& texte, int mg) override;
  void dessineIntervalleFreq(std::optional<float> f) override;
  void MAJSpots(int mg) override;
  void MAJCourbesGL() override;
  void dessine(int mg) override;
  bool unitePresente() override;
  void uniteDebranchee() override;
  // Gives mrAbandon when the message window is missing or its desactiverPm is set, otherwise that
  // window's modal result.
  int resultatMessage() override;
  int messageSortieNonBranchee(int sortie) override;
  // Timers are suspended while the question is open and resumed only on a refusal; after a yes
  // they stay suspended. Returns true without asking if the program is already closing.
  bool confirmeQuitter() override;
  // Only records the request; apresRun acts on it and clears it.
  void quitterApresRun() override { quitter_ = true; }
  void captureEcran() override;

  // A confirmed quit during the run: the program ends once the run's call has unwound.
  void apresRun();

 private:
  // The run's state handed to the screens' painters.
  void etatVersEcrans();
  // The start button's caption for mode mg: the start state (declencher) or the run's stop.
  void captionDemarrer(int mg, bool declencher);
  TFicheOscillo_QL7_001& f_;
  THoteAffichageBodeZFenetre& ha_;
  analyse_bodez::TAffichageBodeZ& a_;
  TEcranPlagesFenetre ecran_;
  // Whether the measurements button was enabled before the run, so that boutonsFinRun can put it
  // back.
  bool gererMesuresActif_ = false;
  // The controls a run takes away, and whether each was enabled before it.
  std::vector<std::pair<QPointer<QWidget>, bool>> controlesActifs_;
  bool quitter_ = false;
};

class TAnalyseBodeZFenetre final : public TAnalyseBodeZ {
 public:
  explicit TAnalyseBodeZFenetre(TFicheOscillo_QL7_001& fenetre)
      : f_(fenetre), hote(fenetre), affichage(hote), hoteBalayage(fenetre, hote, affichage) {}

  void setModesBode(bool gain, bool phase, bool nyquist, bool black) override;
  void setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) override;
  void setModesBodeSansDessin(bool gain, bool phase, bool nyquist, bool black) override;
  void setBodeTypeEch(int typeEchFreq, int typeEchGain) override;
  void setZTypeEch(int typeEchFreq, int typeEchZZ) override;
  void setBodeZEtendueFreq(float fmin1, float fmax1) override;
  void changePointCritique(bool voir) override;
  void changeVoieEntreeBode(int voie) override;
  void ChangeVoieZ(int vz, int vActivee) override;
  void MAJBode() override;
  void MAJZ() override;
  void dessineBode() override;
  void DessineZ() override;
  void rechercheLimitesFreqDessineesBODEZ() override;
  // The run is a local object that exists for this call only. apresRun must follow Execute, since
  // it queues the shutdown asked for during the run.
  void monocoupBODE_V3_5_0_0() override;
  void monocoupZ() override;
  bool AcquisitionBodeEnCours() override { return hote.balayage.AcquisitionBodeEnCours; }
  bool AcquisitionZEnCours() override { return hote.balayage.AcquisitionZEnCours; }
  void MAJInfoAcqBodeZ(int mg) override;
  void dessineIntervalleFreqBodeZ() override;
  void IPosFreqBodeMouseDown(int X, int Y) override;
  void IPosFreqBodeMouseMove(int X) override;
  void IPosFreqBodeMouseUp(bool gauche) override;

 private:
  TFicheOscillo_QL7_001& f_;

 public:
  // The order of these three members matters: they are built in declaration order, and affichage
  // takes hote, then hoteBalayage takes both.
  THoteAffichageBodeZFenetre hote;
  analyse_bodez::TAffichageBodeZ affichage;
  THoteBalayageFenetre hoteBalayage;
};
