#pragma once
// What the tool bar's sub-modes, general modes and commands reach of the measurement window:
// its graph area, drawing, deferred layout, table and screen. The window owns one and hands it
// to its tool bar.
#include <functional>

#include "measurements/window/general_modes.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/tool_bar_commands.h"

class TFicheOscillo_QL7_GestionMesures;

class THotesOutilsFenetre : public THoteSousModes, public THoteModesGeneraux, public THoteCommandes {
 public:
  explicit THotesOutilsFenetre(TFicheOscillo_QL7_GestionMesures& fenetre) : f_(fenetre) {}

  // Sub-modes.
  void redimensionnementEcran() override;
  void OscilloSetZoomCourant() override;
  void ActiverZooms() override;
  void Dessine() override;
  void prendFocus() override;
  QRect rectangleTableau() const override;
  QRect rectangleApercu() const override;
  QRect rectangleOutils() const override;
  int largeurEcran() const override;
  QRect zoneTravail() const override;
  void prepareIncertitudesX() override;
  void afficheMesures() override;
  void afficheMesuresT() override;

  // General modes.
  void setModeGeneralEcrans(int mg) override;
  void fenetreSousModeAuPremierPlan() override;
  void normaliseFenetresDessus() override;
  void restaureFenetresDessus() override;
  void debutPassageModeGeneral() override;
  void prepareComposantsGenerauxExp() override;
  void repeint() override;
  void MAJExtremitesGradBode() override;
  void MAJExtremitesGradZ() override;
  void centreDiagrammes() override;
  void montreBoutons(const TEtatBoutonsModes& e) override;
  // The series table, its lists and the diagram settings.
  void MAJTableau(bool avecRedim) override;
  void MAJLD() override;
  void MAJCbAxes() override;
  void MAJCBVoiesAbscisse() override;
  void OscilloMAJVoieQuadrillee() override;
  void setVoieAbscisse(int voie) override;
  void setModesBodeExp(const std::array<bool, 4>& modes) override;
  void setBodeTypeEchExp(int freq, int gain) override;
  void setModesZExp(const std::array<bool, 5>& modes) override;
  void setZTypeEchExp(int freq, int zz) override;
  void PrepareCLBDesLegendes() override;
  void rechercheLimitesFreqDessinees() override;
  void MAJLongEntetes() override;
  // The measurement cursors and the floating measurements window.
  void MAJCurseursExp(int option) override;
  void afficheMesuresUY() override;
  void afficheMesuresUX() override;
  void afficheMesuresF() override;
  void afficheMesuresBODE() override;
  void afficheMesuresZ() override;
  void setModeFenetreMesures(int mg) override;
  bool fenetreMesuresVisible() const override;

  // Commands.
  float t0() const override;
  // The previews and the image of the image-saving window.
  void dessineApercuEnrGlobal() override;
  void dessineApercuImpGlobal() override;
  QImage DessineBMEIEnrOsc() override;
  void restaureApercuEnr() override;
  QString titreImage() const override;
  void MAJTitreImage() override;
  TFormatImage formatImage() const override;
  int tauxCompression() const override;
  bool monochrome() const override;
  bool copiePressePapiers(const QImage& image) override;
  void finModale(int resultat) override;

  // Dialogs and messages of the commands, over the window.
  bool dialogueFichier(TDialogueFichier& d) override;
  bool questionOuiNon(const QString& texte, bool iconeConfirmation) override;
  void information(const QString& texte) override;
  void erreur(const QString& texte) override;
  void aide(int sujet) override;
  void sablier(bool actif) override;
  // The measurement file, the text export and the data-processing file of the record.
  void EnregistrerFichierPm(const QString& chemin) override;
  void LectureFichierPm(const QString& chemin) override;
  void EnregistrerTXT(const QString& chemin, QChar separateur) override;
  void EnregistrerREGRESSI(const QString& chemin) override;
  bool VerifieSerieSelectionnee() override;
  void TransfertExcelPP() override;      // office_transfer_host.cpp
  void TransfertOOLOCalcPP() override;  // office_transfer_host.cpp
  // The transfers to Regressi and to Fenra.
  void TransfertRegressiFichier() override;
  void TransfertFenraPro() override;

  // Called with the general mode of a measurement file just loaded: the scope's memorising
  // then replaces the loaded series of that kind instead of adding to them.
  std::function<void(int)> fichierCharge;
  // Called when the last sweep series has been deleted: the active unit forgets the count of
  // points it recorded.
  std::function<void()> effaceNbPointsUnite;

 private:
  TFicheOscillo_QL7_GestionMesures& f_;
};
