#pragma once
// The image-saving window TFicheOscillo_QL7_enregistrerI: the options window of the measurement
// window's image sub-mode. It says what the saved oscillogram shows (title with its font and
// alignment, frame, centring marks, sensitivity texts, legends), how large it is, how thick its
// curves are, in which colours and file type, and carries the Enregistrer, Presse papiers and
// Fermer buttons. Created once at start-up, hidden, non-modal and on top. In the print sub-mode
// its composition and colour panels are lent to the print-options window (moved, not copied).
#include <QWidget>
#include <optional>

#include "measurements/render/page_layout.h"
#include "measurements/render/preview_flags.h"
#include "measurements/window/series_legends.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/window_placement.h"
#include "platform/canvas/font.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

// The image's size after a size track bar moved.
struct TTailleImage {
  int larEnrOsc = 0, hauEnrOsc = 0, larDApEnr = 0;
  float coRedEnrOsc = 1;
};

// What the window asks of the measurement window.
// The default title of saved oscillogram number n (the catalogue's "Oscillogramme n°%0:s").
QString TitreOscillogramme(int numero);

class THoteEnregistrementImage {
 public:
  virtual ~THoteEnregistrementImage() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The previews: whole redraws, and the title alone.
  virtual void dessineApercuEnrGlobal() = 0;
  virtual void dessineApercuImpGlobal() = 0;
  virtual void titreApercuEnr() = 0;
  virtual void titreApercuImp() = 0;
  // The window's status line.
  virtual void message(const QString&) = 0;
  // Colour choice of the image (sub-mode 2) or the printed page (sub-mode 3).
  virtual void setOptionCL(int sousMode, int optionCL) = 0;
  // The legend list of the general mode rebuilt from the lists that name the drawn series; the
  // preview legends refreshed.
  virtual void MAJLD() = 0;
  virtual void MAJIGrapheEEnrOsc(int legende) = 0;
  virtual void MAJIGrapheEImpOsc(int legende) = 0;
  virtual void repeintMesures() = 0;
  // The commands.
  virtual void EnregistrerImage() = 0;
  virtual void CopiePressePapiers() = 0;
  virtual void information(const QString&) = 0;
  virtual void aide(int sujet) = 0;
  virtual void prendFocus() = 0;
  virtual void normaliseFenetresDessus() = 0;
  virtual void restaureFenetresDessus() = 0;
  // The window hidden by its user: back to the table sub-mode.
  virtual void fenetreCachee() = 0;
  // The window shown where it stands now: the image preview goes where the window leaves it in
  // sight.
  virtual void fenetreMontree() = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual int sousMode() const = 0;
  // The stored general mode and the image's colour choice, which the image sub-mode shows.
  virtual int modeGeneralImage() const = 0;
  virtual int optionCLImage() const = 0;
  // The image preview's and the printed page preview's blocks: a colour choice waits for the
  // one of its own sub-mode.
  virtual bool bloqueDessineApercuEnrOsc() const = 0;
  virtual bool bloqueDessineApercuImpOsc() const = 0;
  virtual bool impressionEnCours() const = 0;
  // The image laid out again for the size track bars.
  virtual TTailleImage PrepareTaille() = 0;
  // The font of the title and legends, its stored height, and the font dialog (nothing when
  // cancelled).
  virtual platform::TFont* fontEnrOscX() = 0;
  virtual int* fzEnrOsc() = 0;
  virtual std::optional<platform::TFont> dialoguePolice(const platform::TFont& depart) = 0;
  // The lists that name the drawn series, and the first entry of the legend list (-1 when
  // empty).
  virtual TListesEnr* listes() = 0;
  virtual int premiereLegende() const = 0;
};

// The two panels that the print-options window borrows during the print sub-mode.
class TPanneauxImagePretes {
 public:
  virtual ~TPanneauxImagePretes() = default;
  virtual QWidget* PanelEnrComposition() const = 0;
  virtual QWidget* PanelEnrCouleurs() const = 0;
  // Moves both panels into `hote` (reparented, at the given places); the monochrome choice is
  // hidden while they are lent. Their help contexts become those of the printed page.
  virtual void pretePanneaux(QWidget* hote, QPoint composition, QPoint couleurs) = 0;
  // Takes both panels back to their places in this window.
  virtual void reprendPanneaux() = 0;
  virtual bool panneauxPretes() const = 0;
};

class TFicheOscillo_QL7_enregistrerI : public QWidget, public TFenetreLaterale, public TPanneauxImagePretes {
 public:
  explicit TFicheOscillo_QL7_enregistrerI(THoteEnregistrementImage& hote, QWidget* parent = nullptr,
                                          TDrapeauxApercu& drapeaux = DrapeauxApercu());

  void MAJTextes();
  // The default title, the catalogue's "Oscillogram no. n" in the language shown, set without
  // redrawing the previews.
  void TitreParDefaut(int numero);
  // The options the page reads, from the controls.
  TOptionsImage Options() const;
  // The check lists filled again from the host's lists (after the series changed).
  void MAJListes();
  // The general mode's lists shown, the colour choice selected (image sub-mode).
  void prepareImage(int modeGeneral, int optionCL);
  // The image's size fields.
  void champsTaille(int larEnrOsc, int hauEnrOsc);

  // TFenetreLaterale.
  bool visible() const override { return isVisible(); }
  void cacher() override { hide(); }
  QSize taille() const override { return TailleAvecCadre(*this, parentWidget()); }
  void montrer(QPoint position) override;
  void setCaption(const QString& texte) override { setWindowTitle(texte); }
  void auPremierPlan() override;
  // Entering the image sub-mode: the panels back, the general mode's lists, the colour choice
  // and the sub-mode's caption.
  void prepare() override;

  // TPanneauxImagePretes.
  QWidget* PanelEnrComposition() const override { return PanelEnrComposition_; }
  QWidget* PanelEnrCouleurs() const override { return PanelEnrCouleurs_; }
  void pretePanneaux(QWidget* hote, QPoint composition, QPoint couleurs) override;
  void reprendPanneaux() override;
  bool panneauxPretes() const override { return pretes_; }

  // The handlers.
  void EditEnrTitreXChange(QObject* sender);
  void TBEnrEchOnMouseUp(QObject* sender, Qt::MouseButton bouton);
  void CLBEnrSensBalXClickCheck(QListWidget* liste, QListWidgetItem* item);
  void CLBEnrSensClick(QListWidget* liste, QListWidgetItem* item);
  void BEnrEnregistrerClick(QObject* sender);

  bool bloqueChange = true;
  int modeGeneral = 0;

  QWidget *PanelEnrComposition_ = nullptr, *PanelEnrCouleurs_ = nullptr, *PanelEnrTitre = nullptr;
  QWidget *PanelEnrSensibilites = nullptr, *PanelEnrLegendes = nullptr, *PanelEnrDim = nullptr;
  QWidget* PanelEnrTypeFichier = nullptr;
  QLabel *LabelEnrComposition = nullptr, *LabelEnrComposition2 = nullptr, *LBalSens = nullptr;
  QLabel *LabelTitreEnrLegendes = nullptr, *LabelEnrLegendes = nullptr, *LDimEch = nullptr;
  QLabel *LabelEnrEchelle = nullptr, *LUniteEchelle = nullptr, *LLargeurPix = nullptr, *LHauteurPixels = nullptr;
  QLabel *LCouleurs = nullptr, *LTypeFichier = nullptr, *LTaux = nullptr;
  QCheckBox *CBEnrAffTitre = nullptr, *CBEnrAffCadre = nullptr, *CBEnrCentrage = nullptr;
  QLineEdit *EditEnrTitreX = nullptr, *EditEchelle = nullptr, *EditEnrLar = nullptr, *EditEnrHau = nullptr;
  QPushButton *BPolice = nullptr, *BEnrChangerCouleurs = nullptr;
  QGroupBox *RGEnrAlignementTitre = nullptr, *RGEnrEpaisseur = nullptr, *GBEnrEchOsc = nullptr, *GBEnrDim = nullptr;
  QButtonGroup *alignement = nullptr, *epaisseur = nullptr;
  QListWidget *CLBEnrSensBalX = nullptr, *CLBEnrSensSpectreX = nullptr, *CLBEnrLegendes = nullptr;
  QListWidget *CLBEnrLegendesSpectre = nullptr, *CLBEnrLegendesBode = nullptr, *CLBEnrLegendesZ = nullptr;
  QSlider *TBEnrEchelle = nullptr, *TBTailleOscBode = nullptr;
  QRadioButton *RBEnrMonochrome = nullptr, *RBEnrNiveauxGris = nullptr, *RBEnrCouleur = nullptr;
  QRadioButton *RBEnrTypeBitmap = nullptr, *RBEnrTypeJPG = nullptr;
  QSpinBox* SETauxCompression = nullptr;
  QPushButton *BEnrEnregistrer = nullptr, *BEnrPressePapiers = nullptr, *BEnrFermer = nullptr;

 protected:
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void cree();
  void connecte();
  void rafraichitTout();
  void redessineApercu();
  void tailleDirecte();
  void couleurChoisie(QRadioButton* bouton);
  void police();
  void remplitListe(QListWidget* liste, const std::vector<TElementListe>* elements);
  std::vector<TElementListe>* elements(QListWidget* liste) const;
  int aideDe(QObject* controle) const;

  THoteEnregistrementImage& hote_;
  TDrapeauxApercu& drapeaux_;
  bool pretes_ = false;
  QPoint placeComposition_, placeCouleurs_;
};

// The text an item of the check lists shows: its text without what precedes the first "/" and
// the character that follows it.
QString TexteElementListe(const QString& texte);

// Help contexts of the controls in the image sub-mode, and of the lent panels in the print
// sub-mode.
inline constexpr int kAideImageComposition = 1001;
inline constexpr int kAideImpressionComposition = 1201;
