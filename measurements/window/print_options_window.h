#pragma once
// The print-options window: orientation, curve thickness, scale (5, 10 or 20 mm per division, a
// finer track bar, or fitted to the page), size of Bode and impedance graphs, centring, printer and
// number of copies, with the read-only fields of the printed block. It is non-modal and stays on
// top; the measurement window shows it in its print sub-mode, and its Imprimer button prints. Every
// change goes through one handler (EditImpTitreChange); track bars dragged with the mouse redraw
// the preview once, when the left button is released. A printer whose metrics cannot be read leaves
// printing and the preview off until another reading succeeds.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>
#include <map>

#include "measurements/render/page_layout.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/window_placement.h"

class TPanneauxImagePretes;

// What the window reaches of the measurement window.
class THoteImprimerX {
 public:
  virtual ~THoteImprimerX() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void redessinerApercu() = 0;  // the running preview starts over
  virtual void abandonApercu(bool abandon) = 0;
  virtual void dessineApercuImpGlobalOsc1() = 0;
  // Prints the page (the window then hides itself). An error it lets through (the printer
  // refusing its orientation or job title) keeps the window open and is shown in the
  // application's error box (erreurImpression).
  virtual void ImprimeOsc() = 0;
  virtual void erreurImpression(const QString& message) = 0;
  // The window was hidden by the user: the table sub-mode and the print button up.
  virtual void fenetreCachee() = 0;
  // The print sub-mode is entered: the image-saving window's composition and colour panels are
  // lent to this window.
  virtual void panneauxComposition() = 0;
  // Help on a topic (the measurement window takes the focus first).
  virtual void aide(int sujet) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The scale, fit and block of the printed page, and the curve thickness (mm).
  virtual TMiseEnPage& pageImpression() = 0;
  virtual float& EpCourbes() = 0;
  // The stored record's general mode (0 sweep ... 4 impedance).
  virtual int modeGeneral() const = 0;
  // The print preview.
  virtual bool apercuEnCours() const = 0;
  // A job is being drawn and spooled: the window's changes are ignored.
  virtual bool impressionEnCours() const = 0;
  // Whether there is a help file.
  virtual bool fichierAide() const = 0;
};

class TFicheOscillo_QL7_ImprimerX : public QWidget, public TFenetreLaterale {
 public:
  TFicheOscillo_QL7_ImprimerX(THoteImprimerX& hote, TFournisseurImprimante& fournisseur,
                              TParametresImprimante& parametres, QWidget* parent = nullptr);

  // TFenetreLaterale.
  bool visible() const override { return isVisible(); }
  void cacher() override { hide(); }
  QSize taille() const override { return TailleAvecCadre(*this, parentWidget()); }
  void montrer(QPoint position) override;
  void setCaption(const QString& caption) override { setWindowTitle(caption); }
  void auPremierPlan() override;
  // The scale group in the sweep, XY and spectrum modes, the size group in Bode and impedance.
  void prepare() override;

  void MAJTextes();
  // Reads the chosen printer's metrics; printing and the preview follow the result.
  void MAJImprimante();
  void EditImpTitreChange(QObject* Sender);
  void BImpImprimerClick(QObject* Sender);
  // The fitted scale written back by the page layout shows in the scale track bar and its field.
  void MontreEchelle();
  // Takes the image-saving window's two panels at its right, widening itself to hold them.
  void accueillePanneaux(TPanneauxImagePretes& image);
  // Redraws the preview (or asks the running one to start over).
  void redessine();

  // The options the page layout reads, kept with the controls.
  TOptionsImpression options;
  int nbCopies() const { return UDImpNbCopies->value(); }
  QLocale locale;

  bool bloqueChange = false;

  // Controls.
  QFrame* PanelImpPapier = nullptr;
  QRadioButton* RBImpPortrait = nullptr;
  QRadioButton* RBImpPaysage = nullptr;
  QLabel* LImpPapier = nullptr;
  QFrame* PanelImpDim = nullptr;
  QLabel* LDimEchImp = nullptr;
  QGroupBox* GBEpaisseurCourbes = nullptr;
  QSlider* TBEpCourbes = nullptr;
  QLineEdit* EditEpCourbes = nullptr;
  QGroupBox* GBImpEchOsc = nullptr;
  QPushButton* BEch5mmpDiv = nullptr;
  QPushButton* BEch10mmpDiv = nullptr;
  QPushButton* BEch20mmpDiv = nullptr;
  QPushButton* BEchImpAdPage = nullptr;
  QSlider* TBEchImp = nullptr;
  QLineEdit* EditEchImp = nullptr;
  QGroupBox* GBImpDimBode = nullptr;
  QSlider* TBImpBodeTaille = nullptr;
  QLineEdit* EditTailleImpBode = nullptr;
  QGroupBox* GBImpDim = nullptr;
  QLabel* LLarImp = nullptr;
  QLabel* LHauImp = nullptr;
  QLineEdit* EditImpLargeur = nullptr;
  QLineEdit* EditImpHauteur = nullptr;
  QGroupBox* GBImpPosition = nullptr;
  QLabel* LDBordSupImp = nullptr;
  QLabel* LDBordInfImp = nullptr;
  QLineEdit* EditImpMargeGau = nullptr;
  QLineEdit* EditImpMargeSup = nullptr;
  QCheckBox* CBImpCentrer = nullptr;
  QFrame* PanelImpression = nullptr;
  QLabel* LImpression = nullptr;
  QLabel* LImpImprimante = nullptr;
  QComboBox* CBImpImprimantes = nullptr;
  QLabel* LImpNbCopies = nullptr;
  QSpinBox* UDImpNbCopies = nullptr;  // the read-only edit with its up-down
  QPushButton* BImpImprimer = nullptr;
  QPushButton* BImpFermer = nullptr;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void hideEvent(QHideEvent* evenement) override;

 private:
  void FormCreate();
  // The mouse-up handler of the listed controls.
  void TBEpCourbesOnMouseUp(QObject* Sender, Qt::MouseButton bouton);
  void FormHide();
  void MAJEpaisseur();
  void MAJEchelle();
  void MAJTailleBode();
  int contexteAide(QObject* controle) const;

  THoteImprimerX& hote_;
  TFournisseurImprimante& fournisseur_;
  TParametresImprimante& parametres_;
  std::map<const QObject*, int> contextes_;  // help contexts (labels: their Tag)
  std::map<const QObject*, int> tags_;
};

// A number as the read-only fields show it: at most 3 significant digits, the locale's separator.
QString TexteChampImpression(double valeur, const QLocale& locale);
