#pragma once
// The configurations panel of the dialogs window (its mode 6): the current settings of the
// scope and the generators saved under a name, and a saved configuration applied, replaced or
// deleted. The panel keeps the configurations of the active unit type's file in memory; the
// list shows their names in the order of the file's lines, so that the selected row always
// addresses the line of that name.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <functional>

#include "shell/configurations_file.h"

class TFicheDialoguesX;

// What the panel asks of the rest of the program; tests replace each.
struct TServicesConfigurations {
  // The file of the active unit type (the control bar's NomfichierDDA_).
  std::function<QString()> chemin;
  // Whether the user may change the file (administrator, or one file per user).
  std::function<bool()> peutModifier;
  // The program's version text, written in the file's header.
  std::function<QString()> titreVersion;
  // The settings texts of the newest memorised settings: the scope's, and generator n's (empty
  // when the window does not exist or holds none).
  std::function<QString()> texteOscillo;
  std::function<QString(int n)> texteGBF;
  // Applying a configuration: the bar's flag around it, the texts applied (each may throw
  // std::exception), then the unit prepared again.
  std::function<void(bool)> configurationEnCours;
  std::function<void(int n, const QString&)> appliqueGBF;
  std::function<void(const QString&)> appliqueOscillo;
  std::function<void()> reprepareCentrale;
  // Whether a scope text can be read as the active unit's settings.
  std::function<bool(const QString&)> oscilloLisible;
  // An older scope text of a first-format file turned into the present one.
  std::function<QString(const QString&)> conversionV1;
  // An information message.
  std::function<void(const QString&)> informe;
};

class TPanneauConfigurations : public QObject {
 public:
  // Builds the controls in the window's configurations panel and reads the file.
  TPanneauConfigurations(TFicheDialoguesX& fiche, TServicesConfigurations services);

  // Reads the file of the services' path into the list and lists the names.
  void LectureFichiersConfigurations();
  // Writes the file; false (with a message) when it could not be written or must not be.
  bool EnregistrerConfigurations();
  // The panel's state when it is shown: saving as the rights allow, nothing selected.
  void PrepareAffichage();
  // The captions; the proposed name back to the first one.
  void MAJTextes();
  // The proposed name put back into the edit (after the file was read again).
  void ProposeNom() { ENomConfiguration->setText(sNomConfigDFT); }

  // The buttons' actions (also called by tests).
  void Enregistrer();
  void Supprimer();
  void Appliquer();
  void ReponseQuestion(bool oui);

  TFichierConfigurations fichier;
  QString nomConfig;
  int numConfig = -1;
  int modeQuestion = 0;  // 0 none, 1 replace, 2 delete
  QString sNomConfigDFT;

  QGroupBox* GBEnregistrer;
  QLabel* LNommer;
  QLineEdit* ENomConfiguration;
  QPushButton* BEnregistrerConfig;
  QGroupBox* GBSelection;
  QLabel* LSelectionner;
  QListWidget* LBConfig;
  QPushButton* BAppliquerConfig;
  QPushButton* BSupprimerConfig;
  QWidget* PQuestion;
  QLabel* LQuestion;
  QPushButton* BOuiQuestion;
  QPushButton* BNonQuestion;
  QPushButton* BFermerConfig;
  QPushButton* BAideConfig;

 private:
  void ListeNoms();
  void EnregistreLigne();
  void MAJBoutons();
  void MontreQuestion(const QString& question);
  TFicheDialoguesX& fiche_;
  TServicesConfigurations services_;
};
