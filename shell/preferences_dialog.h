#pragma once
// The preferences dialog: mode 7 of the dialogs window, eight pages of options with
// "Appliquer" (result 1), "Annuler" (result 2) and "Aide". Every showing loads the pending
// options from the live ones; the controls change the pending options only, so that
// "Annuler" discards every change and "Appliquer" hands them to the application of the
// preferences.
#include "shell/colour_set_preview.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <array>
#include <functional>

#include "foundation/catalogue_annex.h"
#include "shell/preferences.h"

class TFicheDialoguesX;

struct TServicesPreferences {
  // The live options and what the dialog shows besides them.
  std::function<TOptionsPreferences()> options;
  std::function<TContextePreferences()> contexte;
  // The Regressi executable chosen in a file dialog (title, filter); empty when cancelled.
  std::function<QString(const QString&, const QString&)> choisitRegressi;
  std::function<void(const QString&)> informe;
  // The colours of a set for its preview (see TFenetresInstrument::JeuCouleursApercu).
  std::function<std::optional<TApercuJeuCouleurs>(int idx, int numGBF)> jeuCouleurs;
};

// The help topic of each page.
int AidePagePreferences(int page);
// A typed history size: the number rounded and brought into 10 .. 100; false when the text is
// not a number.
bool LitNbReglages(const QString& texte, int& valeur);
// The settling time of the Bode runs shown in its edit: position / 20 seconds.
QString TexteTemporisationBode(int position);
// The names of the 13 colour sets.
QString NomJeuCouleurs(int idx);
// The name of colour set idx in the preferences' lists: the catalogue's (the scope's list, or
// with `courts` the generators' shorter one), else, for the sets that it leaves unnamed, the
// program's own.
QString NomJeuCouleursListe(int idx, bool courts);

class TDialoguePreferences : public QObject {
 public:
  // The display page (OpenGL, colour sets, sizes) among the eight.
  static constexpr int kPageAffichage = 6;

  TDialoguePreferences(TFicheDialoguesX& fiche, TServicesPreferences services);

  // The pending options from the live ones, and every control from them.
  void ChargeOptions();
  void MAJTextes();
  // The history edits left (also called by tests).
  void EditNBReglagesExit(bool gbf);

  TOptionsPreferences enAttente;
  TOptionsPreferences chargees;  // the live options at the showing
  TContextePreferences contexte;

  QTabWidget* PCPreferences;
  QPushButton* BAppliquerOptions;
  QPushButton* BAnnulerOptions;
  QPushButton* BAideOptions;
  // Page 0.
  QGroupBox* GBCompro;
  QSlider* TBCompro1;
  QButtonGroup* RGSynchroAuto;  // ids 20 .. 23
  // Page 1.
  QGroupBox* GBCompromisSpectre;
  QSlider* TBCompromisSpectre;
  QButtonGroup* RGModeSpectre;  // 0 mono, 1 multi
  // Page 2.
  QSlider* TBNbFrequencesBodeX;
  QButtonGroup* RGSABode;  // ids 1, 2
  QSlider* TBTemporisationBode;
  QLineEdit* EditTempBode;
  QButtonGroup* RGIntMinFreq;
  QButtonGroup* RGDecades;
  QCheckBox* CBLimitationUe;
  // Pages 3, 4, 5.
  QButtonGroup* RGTransfertREGRESSI;  // ids 0, 1, 3
  QWidget* PCheminRegressi;
  QLineEdit* EditCheminREGRESSI;
  QPushButton* BChangerRegressi;
  QButtonGroup* RGTransfertEXCEL;  // ids 0 .. 3
  QButtonGroup* RGTransfertOOo;    // ids 0 .. 3, 2 hidden
  // Under each: what a transfer does when the spreadsheet program has the previous file open.
  std::array<QLabel*, 2> LPrecedentOuvert{};
  // Page 6.
  QButtonGroup* RGModeGL;  // 0 classic, 1 OpenGL
  QCheckBox* CBEffetPassageOGL;
  QButtonGroup* RGNbDiv;  // ids 10 .. 13
  QComboBox* CBJeuCl;
  QLabel* IApercuJeuCl;
  QSlider* TBTailleOscilloscope;
  std::array<QGroupBox*, 2> GBGBF{};
  std::array<QComboBox*, 2> CBJeuClGBF{};
  std::array<QLabel*, 2> IApercuJeuClGBF{};
  std::array<QSlider*, 2> TBTailleGBF{};
  QButtonGroup* RGStyle;  // ids 100 .. 103
  // Page 7.
  QGroupBox* GBConfigurationDemarrage;
  QCheckBox* CBConfigurationDemarrage;
  QCheckBox* CBTips;
  QCheckBox* CBConseils;
  QGroupBox* GBConfigurations;
  QButtonGroup* RGConfigurations;
  QGroupBox* GBControleOptions;
  QButtonGroup* RGControleOptions;
  QComboBox* CbBxLangues;
  QLineEdit* EditNBReglagesOSC;
  QSpinBox* UDReglagesOSC;
  QLineEdit* EditNBReglagesGBF;
  QSpinBox* UDReglagesGBF;
  QCheckBox* CBV_Eff;
  QCheckBox* CBV_Moy;
  QCheckBox* CBPhase;
  QCheckBox* CBFrequence;
  QCheckBox* CBSaisieManuelle;

 private:
  void CreePages();
  // The dialog as wide as its tabs and its captions need, so that every text shows whole: the
  // pages' controls spread across the width in proportion to their first places (the screen's
  // width at most).
  void Dimensionne();
  void Connecte();
  void Droits();
  // The preview of colour set idx of the scope (numGBF 0) or of generator window numGBF.
  void MontreApercu(QLabel* image, int idx, int numGBF);
  void ChangerRegressi();
  TFicheDialoguesX& fiche_;
  TServicesPreferences services_;
  bool chargement_ = false;  // controls set by the loading write nothing
  std::array<QWidget*, 8> pages_{};
  std::vector<QLabel*> etiquettes_;
  std::vector<std::pair<QWidget*, int>> textes_;  // control and catalogue entry
  std::vector<std::pair<QWidget*, TAnnexe>> textesAnnexes_;  // control and text of the program's own
  std::vector<std::pair<QWidget*, QRect>> placesDeBase_;  // the controls' places at the base width
};
