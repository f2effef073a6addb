#pragma once
// The dialogs window: one window that serves nine dialogs, each a panel of its own. prepareDLG
// chooses the dialog (its mode), moves that panel's controls onto the window, gives it its
// caption and help topic and centres it in the control bar's work area; the caller then shows
// the window (modally, except the advice at first use) and reads its result and fields. Hiding
// it moves the controls back into their panel.
//
// Modes: 1 screen capture, 2 3 4 where an Excel, Calc or Regressi transfer goes, 5 a stored
// series' new header, 6 configurations, 7 preferences, 8 advice at first use, 9 quit.
#include <QButtonGroup>
#include <QGroupBox>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>

inline constexpr int kResultatCapture = 101;
inline constexpr int kResultatExcel = 102;
inline constexpr int kResultatCalc = 103;
inline constexpr int kResultatRegressi = 104;
inline constexpr int kResultatEntete = 105;

// The caption's catalogue entry and the help topic of each mode (-1: none; 0 for the entry: the
// program's version title; for the topic: left as it was).
struct TModeDialogue {
  int texteTitre;
  int aide;
};
TModeDialogue ModeDialogue(int mode);
inline constexpr int kAideInchangee = 0;

// The file of a capture: the chosen name without a picture extension typed with it, with ".bmp",
// in the chosen folder ("mesure.v2.jpg" gives "mesure.v2.bmp", "Capture no. 1" "Capture no. 1.bmp").
QString NomFichierCaptureBMP(const QString& choisi);
// A header without everything up to its first "/", the slash and the character after it.
QString SansPrefixeEntete(const QString& entete);
// A stored header in the form the new header is compared with, for the record's general mode.
QString EnteteComparable(int modeGeneral, const QString& entete);

class TFicheDialoguesX;
class TPanneauConfigurations;
class TDialoguePreferences;
// The program's dialogs window (created by the start-up after the scope window); nullptr
// before and after.
TFicheDialoguesX*& FicheDialoguesX();

class TFicheDialoguesX : public QDialog {
 public:
  // What the window asks of the rest of the program; tests replace each.
  struct TServices {
    // The control bar's work area (the window is centred in it).
    std::function<QRect()> zoneTravail;
    // A save-file dialog: title, proposed path, filter; the path chosen, empty when cancelled.
    std::function<QString(const QString&, const QString&, const QString&)> choisitFichier;
    // Yes or no to a question.
    std::function<bool(const QString&)> confirme;
    // An information message.
    std::function<void(const QString&)> informe;
    // Help on a topic (nothing without a help file).
    std::function<void(int)> ouvreAide;
    // The stay-on-top windows lowered (true) and restored (false) around a file dialog.
    std::function<void(bool)> fenetresDessus;
    // Whether the help file is there (the help buttons are enabled only then).
    std::function<bool()> aideDisponible;
  };

  explicit TFicheDialoguesX(TServices services, QWidget* parent = nullptr);
  ~TFicheDialoguesX() override;

  void prepareDLG(int modeDLG1);
  void MAJTextes();
  // The advice picture of the language and unit type (the QL7, its simulation, the Telmar unit);
  // other languages or types change nothing.
  void MAJConseilsInitiaux(const QString& codeLangue, int typeCentrale);
  // The advice text of a unit type: the Telmar unit's, or the QL7's for every other type.
  // Without a help file it sends the user to no help (neither the bar's book nor the right
  // button's help); with `aspectAuProchainDemarrage` it says that the next start changes the
  // look (OpenGL screen, buttons in relief).
  void MAJTexteConseils(int typeCentrale, bool aspectAuProchainDemarrage = false);
  // Enter in the new header's edit, or its "Appliquer".
  void AppliqueEntete();
  // The panel of a mode (6 and 7 are filled by the configurations and the preferences).
  QWidget* Panneau(int mode) const;
  // Help on a topic; whether the help file is there.
  void OuvreAide(int sujet) { services_.ouvreAide(sujet); }
  bool AideDisponible() const { return services_.aideDisponible(); }
  // The panels of modes 6 and 7, owned by the window once made; MAJTextes and the showing of
  // their mode reach them.
  TPanneauConfigurations* configurations = nullptr;
  TDialoguePreferences* preferences = nullptr;

  int modeDLG = 0;
  int hAideDialogue = -1;
  QString nomfichierCapture;
  int numCaptureDFT = 1;
  // The folder chosen in the capture's file dialog last; the user's documents folder, where
  // that dialog opens first.
  QString dossierEnregistrements;
  QString dossierDocuments;
  // The folder the capture's file dialog opens in: the one chosen last while it exists, else the
  // documents folder (made when missing; the home folder when it cannot be made), as the other
  // file dialogs of the program.
  QString DossierCapture();
  // Mode 5: the new header with its "EM//" prefix, the previous one, the edit's first text, the
  // series edited (its own header is no conflict), and the other series' headers with the
  // record's general mode, which the caller sets.
  QString sNE, ancSNE, se;
  int numVM = -1;
  int modeGeneralSeries = 0;
  QStringList entetesSeries;
  // The bar's advice option, which "Fermer" of mode 8 writes.
  bool* optionTips = nullptr;
  // Called when modes 6 and 7 are shown (the configurations and the preferences prepare their
  // controls).
  std::function<void()> surAffichageConfigurations, surAffichageOptions;

  // Mode 1.
  QButtonGroup* RGCaptureEcranAppareilX;
  QButtonGroup* RGCaptureEcranDestination;
  QGroupBox* GBCaptureAppareil;
  QGroupBox* GBCaptureDestination;
  QPushButton* BOKCapture;
  // Modes 2, 3, 4: the transfer choices of each target.
  std::array<QButtonGroup*, 3> choixTransfert{};
  std::array<QPushButton*, 3> BOKTransfert{};
  // Mode 5.
  QLineEdit* EditAE;
  QLineEdit* EditNE;
  QLabel* IApercuEntete;
  // Mode 8.
  QLabel* LConseils;
  QCheckBox* CBNePlusAfficher;
  std::array<QLabel*, 4> IConseils{};  // FRA QL7, ENG QL7, FRA Telmar, ENG Telmar
  // Mode 9.
  QLabel* LQuitter;
  QPushButton* BOui;
  QPushButton* BNon;

 protected:
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void CreePanneaux();
  void OKCapture();
  void DessineApercuEntete();
  TServices services_;
  QWidget* panels_;
  std::array<QWidget*, 10> panneaux_{};
  std::array<QLabel*, 3> explicationsTransfert_{};
  QList<QWidget*> deplaces_;
};
