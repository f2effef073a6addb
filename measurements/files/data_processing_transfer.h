#pragma once
// The transfer to the outside data-processing program (Regressi): the stored record is written
// as a .rw3 file into the user's Documents folder, as a new file or as one more page of the
// file of the previous transfer, a running Regressi is asked to close so that it reads the file
// again, and Regressi is started with the file, its executable found when its path is unknown.
#include <QString>
#include <functional>

#include "measurements/files/regressi_file.h"
#include "scope/acquisition/measurement_record.h"

class QWidget;
struct xcb_connection_t;
class TFichiersTemporairesRegressi;

namespace platform {
class SettingsStore;
}

inline const QString kExecutableRegressi = QStringLiteral("REGRESSI.EXE");
// The program's name as the system's search for programs is given it.
inline const QString kNomProgrammeRegressi = QStringLiteral("REGRESSI.exe");
// The marker of the executable's path after a search that found no working Regressi.
inline const QString kCheminRegressiEchec = QStringLiteral("-----ECHEC");
// The choice dialog's result when its OK button closed it.
inline constexpr int kResultatChoixRegressiOK = 104;
// The wait for a running Regressi to end: so many looks, so many milliseconds apart.
inline constexpr int kEssaisFinRegressi = 20;
inline constexpr int kAttenteFinRegressiMs = 250;

// True for a top-level window of Regressi: its class name begins with "TFREGRESSIMAIN" and its
// title holds "REGRESSI" ("a" to "z" compared without case).
bool EstFenetreRegressi(const QString& classe, const QString& titre);

// The signature of the data of a transfer for the record's general mode: "BALAYAGEXY|",
// "SPECTRE|", "BODE|" or "Z|" followed by the names of the transferred series as stored; empty
// for a mode other than the five.
QString SignatureRegressi(const TDonnees& dm);

// A catalogue text whose placeholder is spelt "%:0s" is read as "%0:s".
QString PlaceholdersRepares(const QString& texte);

// What the transfer asks of the window, of the user and of the system.
class THoteTransfertRegressi {
 public:
  virtual ~THoteTransfertRegressi() = default;
  // The selected-series check; it shows its own warning.
  virtual bool VerifieSerieSelectionnee() = 0;
  virtual void Information(const QString& texte) = 0;
  // An error that ends the transfer (a file that cannot be written).
  virtual void Erreur(const QString& texte) = 0;
  // The choice between a new file and a new page, both unchecked at first: the dialog's result
  // and which choice was checked.
  virtual int ChoixNouveauFichierOuPage(bool& nouveauFichier, bool& nouvellePage) = 0;
  virtual bool ProcessusEnCours(const QString& nomExecutable) = 0;
  virtual QString CheminProcessus(const QString& nomExecutable) = 0;
  // Asks a top-level window of Regressi (EstFenetreRegressi) to close; false when none is found.
  virtual bool FermeFenetreRegressi() = 0;
  // Starts a program with the file as its argument in the folder; true when it started.
  virtual bool Lance(const QString& programme, const QString& fichier, const QString& dossier, bool maximise) = 0;
  // The user looks for Regressi's executable; false when cancelled.
  virtual bool CherchePrograme(QString& chemin) = 0;
  virtual void DesactiveBouton() = 0;
  virtual void Sablier(bool actif) = 0;
};

// Asks the first top-level window of Regressi on an X display (by the class or instance of its
// WM_CLASS and its title) to close, as a window manager's close command does (WM_DELETE_WINDOW);
// false when none is found. The window's program decides whether it ends.
bool DemandeFermetureFenetreRegressi(xcb_connection_t* connexion);

// The system's side of the host: the process table, the close request on the program's X
// display, and the start of a program (its window shown as the desktop shows it).
class THoteSystemeRegressi : public THoteTransfertRegressi {
 public:
  bool ProcessusEnCours(const QString& nomExecutable) override;
  QString CheminProcessus(const QString& nomExecutable) override;
  bool FermeFenetreRegressi() override;
  bool Lance(const QString& programme, const QString& fichier, const QString& dossier, bool maximise) override;
};

// The window's side over the system's: message boxes, the choice dialog and the search for the
// executable over the window, the hourglass, the check and the button's disabling given.
class THoteFenetreRegressi : public THoteSystemeRegressi {
 public:
  THoteFenetreRegressi(QWidget* fenetre, std::function<bool()> verifieSerie, std::function<void()> desactiveBouton)
      : fenetre_(fenetre), verifieSerie_(std::move(verifieSerie)), desactiveBouton_(std::move(desactiveBouton)) {}
  bool VerifieSerieSelectionnee() override { return verifieSerie_(); }
  void Information(const QString& texte) override;
  void Erreur(const QString& texte) override;
  int ChoixNouveauFichierOuPage(bool& nouveauFichier, bool& nouvellePage) override;
  bool CherchePrograme(QString& chemin) override;
  void DesactiveBouton() override { desactiveBouton_(); }
  void Sablier(bool actif) override;

 private:
  QWidget* fenetre_;
  std::function<bool()> verifieSerie_;
  std::function<void()> desactiveBouton_;
};

// The standard installation of Regressi's executable: "regressi.exe" in the installation folder
// that the desktop's entries give Regressi, empty when that file does not exist.
QString CheminOfficielRegressi();

// The paths of Regressi: the executable that the control bar keeps in its options (read and
// set where the bar keeps it: the program chosen in the preferences is the one a transfer
// starts, and the one a transfer finds is the preferences'), its standard installation and the
// running one.
struct TCheminsRegressi {
  QString& cheminREGRESSI;         // the executable, empty when unknown, or the failure marker
  QString cheminOfficielRegressi;  // the standard installation, empty when it is not there
  QString Regressi_EXE;            // the executable of the running Regressi, after a transfer
};

// The window's state of the transfers.
struct TEtatTransfertRegressi {
  QString EnteteGrandeursREG;
  QString AncEnteteGrandeursREG;
  QString nfRegAC_;    // the file of the latest transfer that wrote a new file
  QString dateRegAC_;  // its last-write date text right after this program last wrote it
  int numFichierTR = 0;
  QString nfRegBase;         // "Acquisition PELMORAX"
  QString dossierDocuments;
  // 0 always a new file, 1 a new page for the same data, 3 ask then; other values act as 0.
  int optionTransfertREGRESSI = 0;
};

class TTransfertRegressi {
 public:
  TTransfertRegressi(TEtatTransfertRegressi& etat, TCheminsRegressi& chemins, TFichiersTemporairesRegressi& aSupprimer,
                     platform::SettingsStore& registre, THoteTransfertRegressi& hote)
      : etat_(etat), chemins_(chemins), aSupprimer_(aSupprimer), registre_(registre), hote_(hote) {}

  void TransfertRegressiFichier(const TDonnees& dm, const TContexteRegressi& contexte);

 private:
  enum class TEcriture { NouveauFichier, NouvellePage };
  // The kind of writing while Regressi runs; false when the user cancelled the choice.
  bool ChoisitEcriture(TEcriture& q);
  void FermeRegressi();
  void ReglagesRegressi();
  bool FichierInchange() const;
  bool nouveauFichierREG(const TDonnees& dm, const TContexteRegressi& contexte);
  bool nouvellePageREG(const TDonnees& dm, const TContexteRegressi& contexte);
  // False when the transfer ends without a Regressi started.
  bool LanceRegressi();

  TEtatTransfertRegressi& etat_;
  TCheminsRegressi& chemins_;
  TFichiersTemporairesRegressi& aSupprimer_;
  platform::SettingsStore& registre_;
  THoteTransfertRegressi& hote_;
};
