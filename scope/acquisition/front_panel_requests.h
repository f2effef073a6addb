#pragma once
// What a front-panel control asks for, and how it is applied: at once when no acquisition
// runs, or through the loop's change protocol while one runs (exit codes and end-of-frame
// flags). The scope window's click handler finds which control was used and hands it here as
// a TDemandeControle; the window core's setters are reached through THoteDispatcheur.
//
// A control used during an acquisition never starts a second loop inside the running one:
// the continuous button asks the running loop to restart in continuous mode instead.
#include <QPoint>
#include <QString>

#include "scope/acquisition/acquisition_engine.h"

// The controls of the whole window; the per-channel, spectrum, Bode and impedance families go
// to the window core as they are (FamilleVoie).
enum class TControle {
  Aucun,
  SBBalayage, SBXY, SBSpectre, SBBode, SBZ,
  SBModePermanent, SBMemoriser, SBAjouterCourbes_,
  SBMontant, SBDescendant, SBSynchroAuto, SBSynchroSeuil, SBSynchroExt,
  bbSeuil10DPlus, bbSeuil10DMoins, bbSeuil01DPlus, bbSeuil01DMoins, bbSeuilCentre,
  TBUSeuilX, TBPretrig, SBVoiesSynchro, SBBals, SBDecalBal, SBCurseurs,
  SBReglagePrecedent, SBReglageSuivant, iEcran, ficheEcran,
  FamilleVoie,
  PanneauAnalyse,  // the Bode and impedance panels' controls that the window serves itself
  // Values typed into the level and pretrigger edits (TDemandeControle::valeur).
  EditUSeuilDecl, EditPreTrig,
  TBDecalBAL,
};

// The controls of the spectrum, Bode and impedance panels (TControle::PanneauAnalyse); the
// families carry their index in the request.
enum class TControleAnalyse {
  Aucun,
  SBResSpec, SBEchtSpec, SBSpectreSignaux, SBSpecEchFreqLin, SBSpecEchFreqLog, SBNormeCOM,
  SBRecherchePeriode, SBEnvoiSpectreGBF, SBSpecEtCourbeX, SBSpectreMonoVoieCourbe,
  SBSpectreMonoVoieBarres, LPositionFrequence, TBPosFreqSPEC, TBPosTSpec,
  SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack,
  SBZReZ, SBZImZ, SBZModZ, SBZPhiZ, SBZNyquist,
  SBBodeGaindB, SBBodeGainT, SBZZLog, SBZZLin, SBBodeEchFreqLog, SBBodeEchFreqLin,
  SBBodePhaseRadian, SBBodePhaseDegre, SBBodeNyquistPtCritique, SBBodeNyquistOrtho,
  SBBodeBranchements, SBZoomFreqBodeZMoins, SBZoomFreqBodeZPlus,
  SBZPhaseRadian, SBZPhaseDegre, SBZNyquistOrtho,
  SBBodeEffDernAcq, SBBodeEffToutesAcq, SBZEffDernAcq, SBZEffToutesAcq, SBZBranchements,
  SBBodeVoiesEn, SBZEAiZ, SBZEAiR, SBZSAi, SBZChxResA, SBZChxResMult,
  TBLimitationUe, TBLimitationUeZ,
};

// The diagram shown instead when the one clicked off was the only one of its analysis: the
// phase for the gain (resp. the impedance modulus), the gain (resp. the modulus) for the
// others; Aucun for a control that is not a diagram switch.
TControleAnalyse DiagrammeDeRepli(TControleAnalyse interrupteur);

// The kind of control that sent a request: after a family's row, the idle branch memorises
// the settings for a speed button or an image, not for a track bar.
enum class TClasseControle { Autre, BoutonRapide, Image, BarreDefilement };

struct TDemandeControle {
  TControle controle = TControle::Aucun;
  TControleAnalyse analyse = TControleAnalyse::Aucun;  // with TControle::PanneauAnalyse
  TClasseControle classe = TClasseControle::Autre;
  const void* emetteur = nullptr;  // the control itself (the host tells named controls apart)
  int index = 0;          // channel or button index of a family
  int code = 0;           // Tag mod 10000 of a family control
  bool enfonce = false;   // a speed button's Down state after the click
  int position = 0;       // a track bar's position
  int tbMin = 0, tbMax = 0;
  double valeur = 0;      // a typed value, in the edit's unit
  // Where the right button was released on the screen, in the client coordinates of the
  // clicked control (iEcran or ficheEcran); the screen's menu opens there.
  QPoint client;
};

// The control code of a Tag (help topic × 10000 + code); the two track-bar families carry the
// code itself.
inline int CodeDuTag(int tag) { return tag % 10000; }
inline int SujetDuTag(int tag) { return tag / 10000; }

// The new physical trigger level of a level button: one division (or a tenth) up or down,
// kept within ±vSeuilDeclMax.
float NouveauNiveauBouton(TControle bouton, float vSeuilDecl, float division, float vSeuilDeclMax);

// The hooks it shares with the acquisition loop are THoteFenetreOscillo's.
class THoteDispatcheur : public virtual THoteFenetreOscillo {
 public:
  virtual ~THoteDispatcheur() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void retireFocus() = 0;
  // Window core setters (the trigger, time base and channel settings are the window core's).
  virtual void recomposeEcran(int mode) = 0;
  virtual void prepareTV1() = 0;
  virtual void changeSensDecl(int sens) = 0;
  virtual void prepareComposantsDeclenchement() = 0;
  virtual void changeUSeuilPosition(int position) = 0;
  virtual void changePretrig(float taux, bool applique) = 0;
  virtual void MAJTPretrigApp(int trame, float taux) = 0;
  // The time-base vernier's factor applied at once (idle).
  virtual void appliqueDecalBal(float facteur) = 0;
  virtual void changeCanalSynchro(int canal) = 0;
  virtual void setBalayageX(int index) = 0;
  virtual void setEchSpectreX(int index) = 0;
  virtual void setDecalBal(bool actif) = 0;
  virtual void setCurseursVisibles(bool visibles, bool enAcquisition) = 0;
  virtual void reglageHistorique(int index) = 0;
  virtual void MEMORISESERIES() = 0;
  // Whether the next curves of general mode `mode` are appended to the stored ones.
  virtual void setAjouterLesCourbes(int mode, bool ajouter) = 0;
  virtual void prepareCBAjouterCourbes() = 0;
  // The per-channel, spectrum, Bode and impedance families.
  virtual void controleFamille(const TDemandeControle& demande, bool enAcquisition) = 0;
  // The rows of the Bode and impedance panels whose arithmetic is the window's own (reference
  // resistor, erase choice, amplitude limit, wiring help).
  virtual void controleAnalyse(const TDemandeControle& demande, bool enAcquisition) = 0;
  // Spectrum display.
  virtual void setIdxNouvResSpectre(int index) = 0;
  virtual void setEchtSpectre(int index, bool MAJPostCentral) = 0;
  virtual void PrepareGLLspectreC() = 0;
  // Channel c's time signal shown beside its spectrum, in the window and in its record.
  virtual void setSignauxAffSpec(int canal, bool affiche) = 0;
  virtual void setModeSpectreAvecSansSIGNAUX(bool dessin) = 0;
  // The frequency-scale type of the spectrum as the screen shows it (quadrant lists rebuilt),
  // and the same with the window on the new axis.
  virtual void typeEchelleFreqSpectre(int type) = 0;
  virtual void SetTypeEchelleFreqSPEC(int type) = 0;
  virtual void MAJActivationComposantsSpectre() = 0;
  // The spectrum's curve and bar buttons enabled.
  virtual void activeBoutonsDessinSpectre(bool actifs) = 0;
  virtual void changeTypeSpectre(int type) = 0;
  virtual void EnvoiSpectreSurGBF() = 0;
  virtual void MAJCourbesGL() = 0;
  // No curve list shown on the OpenGL screen until the lists are compiled again.
  virtual void effaceCourbesGL() = 0;
  virtual void centrageFrequenceSpectre() = 0;
  virtual void setPosFrequenceSPEC(int position) = 0;
  virtual void changePostSpec(int position) = 0;
  // Bode and impedance display.
  virtual void enfonceDiagramme(TControleAnalyse bouton) = 0;
  virtual void setModesBode(bool gain, bool phase, bool nyquist, bool black) = 0;
  virtual void setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) = 0;
  virtual void setBodeTypeEch(int typeEchFreq, int typeEchGain) = 0;
  virtual void setZTypeEch(int typeEchFreq, int typeEchZZ) = 0;
  virtual void SetUnitePhase(int unite) = 0;
  virtual void MAJBode() = 0;
  virtual void MAJZ() = 0;
  virtual void dessineBode() = 0;
  virtual void DessineZ() = 0;
  virtual void MAJCurseurs(bool priorite) = 0;
  virtual void dessineGL() = 0;
  virtual void changePointCritique(bool voir) = 0;
  // The Bode screen laid out again and redrawn (after the critical point or the orthonormal
  // Nyquist diagram changed).
  virtual void redessineBode() = 0;
  // The screen model's orthonormal Nyquist flag of the Bode (false) or impedance (true) diagram.
  virtual void setNyquistOrthoEcran(bool impedance, bool ortho) = 0;
  virtual void setZoomFreqBodeZ(float zoom) = 0;
  virtual void changeVoieEntreeBode(int voie) = 0;
  virtual void ChangeVoieZ(int vz, int vActivee) = 0;
  // The four channels switched on exactly for the two measured impedance channels, then their
  // buttons pressed the same way.
  virtual void activeVoiesZ() = 0;
  // Display.
  virtual void reinitialiseCalques() = 0;
  virtual void redessineMarques(bool avecPretrig) = 0;
  // During an acquisition on the OpenGL screen: the trigger channel taken at once for the
  // marks (the unit's input chosen without sending it), the pretrigger and level marks
  // compiled on its scale and a frame rendered.
  virtual void marquesCanalSynchroGL(int canal) = 0;
  virtual void ecritEditSeuil(const QString& texte) = 0;
  virtual void ecritEditPretrig(const QString& texte) = 0;
  virtual void positionTBUSeuil(int position) = 0;
  // Opens the screen's menu at a point given in the client coordinates of `source` (iEcran or
  // ficheEcran); the host maps it to screen coordinates.
  virtual void popupEcran(TControle source, const QPoint& client) = 0;
  // Buttons.
  virtual void etatBoutonsPermanent(bool permanent) = 0;  // SBMonocoup, SBSynchroAuto
  virtual void activeSBGererMesures() = 0;
  virtual void boutonsHistorique(bool suivant, bool precedent) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual bool configurationEnCours() = 0;
  // Whether the window is in the middle of a general mode switch (which lets window messages
  // run, so a click can come meanwhile).
  virtual bool basculeEnCours() = 0;
  virtual bool modeGL() = 0;
  // The pretrigger the acquisition works with now (percent).
  virtual float tauxPretrigApp() = 0;
  virtual float zoomEchFIBZ() = 0;
  // Which trigger-type button is down: 3 automatic, 1 threshold, 2 external, 0 none.
  virtual int typeDeclBoutons() = 0;
};

class TDispatcheurChangements {
 public:
  TDispatcheurChangements(TMoteurAcquisition& moteur, THoteDispatcheur& hote);

  bool bloqueChange = false;
  bool reglagesEnCours = false;
  bool bloqueChangeEdit = false;
  bool bloqueTBUSeuil = false;
  bool bloqueTBPosFreqSPEC = false, bloqueTBPostSpec = false;
  float vSeuilDeclMax = 10, uSeuilDeclMax = 10;
  float NouvVSeuil = 0, NouvUSeuil = 0;
  int nbReglagesMemorisesO = 1, idxReglagesCourantsO = 0;
  // Volts per division of the trigger channel in the present mode.
  float divisionSynchro = 1;

  // The click and change handler. Exceptions stop here: none crosses the window system.
  void Changements(const TDemandeControle& demande);
  // A track bar released with the left button (the level, the pretrigger, the time-base
  // vernier): at once when no acquisition runs, else as a pending value with the loop's exit
  // code (waiting for the trigger) or end-of-frame flag (recording).
  void RelachementBarre(const TDemandeControle& demande);

 private:
  // A mode button used while a mode switch runs: handed to the window, which serves it once
  // the switch is over; any other control is dropped.
  void modePendantBascule(const TDemandeControle& d);
  void brancheRepos(const TDemandeControle& d);
  void brancheAcquisition(const TDemandeControle& d, bool enAttente);
  void niveau(const TDemandeControle& d, bool acquisitionEnCours, bool enAttente);
  // The rows of the spectrum, Bode and impedance panels (analysis_panel_requests.cpp).
  void ligneAnalyse(const TDemandeControle& d, bool enAcquisition);
  void interrupteurDiagramme(const TDemandeControle& d);
  void redessineMarquesSiEnregistrement(bool enAttente, bool avecPretrig);
  // Typed values (typed_value_requests.cpp).
  void seuilSaisi(const TDemandeControle& d, bool acquisitionEnCours, bool enAttente);
  void pretrigSaisi(const TDemandeControle& d, bool acquisitionEnCours, bool enAttente);
  // The level for a typed value, limited to ±vSeuilDeclMax, and its volts at the unit's input.
  void niveauSaisi(double v, float& vSeuil, float& uSeuil) const;
  TMoteurAcquisition& m_;
  THoteDispatcheur& h_;
};
