/*
 * Runs nine dialogs in one window by lending it the controls of one panel at a time. The
 * constructor fills in missing services, builds the panels under a hidden holder and then sets
 * their texts. prepareDLG moves a panel's controls onto the window and sizes it; hideEvent carries
 * them back and resets the mode, so prepareDLG has to run again before the next showing. Buttons
 * either end the dialog with a result code or go through a handler that first fills fields such as
 * nomfichierCapture or sNE. These fields outlive the hiding, so they can be read once the dialog
 * has closed.
 */
#include "shell/dialogs_window.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QFileInfo>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/colours.h"
#include "foundation/scientific_labels.h"
#include "foundation/system_queries.h"
#include "foundation/text_template.h"
#include "shell/configurations_panel.h"
#include "shell/dialog_pictures.h"
#include "shell/preferences_dialog.h"
#include "shell/program_state.h"

namespace {

const QString kSautDialogues = QStringLiteral("\r\n");

// Formats a catalogue entry with the line break as its one argument; MAJTexteConseils joins
// several of them into the advice.
QString Texte(int n) { return FormateTexte(TextesUI[n], {kSautDialogues}); }

// The size of each panel, index = mode.
constexpr QSize kTaillesPanneaux[10] = {{0, 0},     {420, 230}, {520, 290}, {520, 290}, {520, 250},
                                        {420, 190}, {560, 420}, {600, 470}, {620, 380}, {360, 150}};

}  // namespace

// The pointer is returned by reference so that it can be set by assignment. As a local static it
// is ready at the first call, whatever the order in which source files are initialised. It does
// not own the window.
TFicheDialoguesX*& FicheDialoguesX() {
  static TFicheDialoguesX* fiche = nullptr;
  return fiche;
}

TModeDialogue ModeDialogue(int mode) {
  switch (mode) {
    case 1: return {313, 8000};
    case 2: return {314, 4004};
    case 3: return {315, 4005};
    case 4: return {316, 4003};
    case 5: return {317, kAideInchangee};
    case 6: return {318, 7000};
    case 7: return {301, 5000};
    case 8: return {0, kAideInchangee};
    case 9: return {0, -1};
    // For an unknown mode prepareDLG changes neither caption nor topic: -1 fails its test for a
    // caption, and the topic says unchanged.
    default: return {-1, kAideInchangee};
  }
}

QString NomFichierCaptureBMP(const QString& choisi) {
  const QFileInfo info(choisi);
  // Only the file name goes through the extension removal, so a dot in a folder's name is left
  // alone.
  return QDir(info.path()).filePath(SansExtensionImage(info.fileName()) + QStringLiteral(".bmp"));
}

QString SansPrefixeEntete(const QString& entete) {
  const int barre = entete.indexOf(QLatin1Char('/'));
  // The slash and the character after it ("EM//" or "/ ") go.
  return barre < 0 ? entete : entete.mid(barre + 2);
}

QString EnteteComparable(int modeGeneral, const QString& entete) {
  // The result is compared with the bare text typed by the user, so the prefix must go. Modes 0
  // and 1 look for the slash; modes 3 and 4 drop four characters without looking, as many as
  // "EM//" has; the other modes compare the whole header.
  if (modeGeneral == 0 || modeGeneral == 1) return SansPrefixeEntete(entete);
  if (modeGeneral == 3 || modeGeneral == 4) return entete.mid(4);
  return entete;
}

TFicheDialoguesX::TFicheDialoguesX(TServices services, QWidget* parent)
    : QDialog(parent, Qt::Tool), services_(std::move(services)) {
  setObjectName(QStringLiteral("FicheDialoguesX"));
  if (!services_.zoneTravail) services_.zoneTravail = [] { return QRect(0, 0, 1024, 768); };
  if (!services_.choisitFichier)
    services_.choisitFichier = [this](const QString& titre, const QString& propose, const QString& filtre) {
      // The program's own dialog (the desktop's may not answer), which leaves the question
      // about replacing a file to the caller.
      return QFileDialog::getSaveFileName(this, titre, propose, filtre, nullptr,
                                          QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    };
  if (!services_.confirme)
    services_.confirme = [this](const QString& q) {
      return QMessageBox::question(this, windowTitle(), q, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
  if (!services_.informe)
    services_.informe = [this](const QString& m) { QMessageBox::information(this, windowTitle(), m); };
  if (!services_.ouvreAide) services_.ouvreAide = [](int) {};
  if (!services_.fenetresDessus) services_.fenetresDessus = [](bool) {};
  if (!services_.aideDisponible) services_.aideDisponible = [] { return false; };
  // Slightly see-through while the program's window effects are on.
  setWindowOpacity(Programme().EffetsFenetres ? 240.0 / 255.0 : 1.0);
  panels_ = new QWidget(this);
  panels_->setObjectName(QStringLiteral("panels"));
  // The holder stays hidden for good: a control shows only while it is a child of the window
  // itself. hideEvent has to skip it when it collects the controls.
  panels_->hide();
  CreePanneaux();
  numCaptureDFT = 1;
  // Comes after CreePanneaux, because it writes into the controls made there.
  MAJTextes();
}

TFicheDialoguesX::~TFicheDialoguesX() = default;

QWidget* TFicheDialoguesX::Panneau(int mode) const {
  // Mode 0, no dialog, and unknown modes give nullptr, which prepareDLG and hideEvent test before
  // moving controls.
  return mode >= 1 && mode <= 9 ? panneaux_[static_cast<std::size_t>(mode)] : nullptr;
}

void TFicheDialoguesX::CreePanneaux() {
  static const char* const kNoms[10] = {"",        "PCaptureEcran",  "PTransfertEXCEL",
                                        "PTransfertOOO", "pTransfertRegressi", "pEntetes",
                                        "pConfigurations", "pOptions", "pPremiereUtilisation",
                                        "pQuitter"};
  for (int m = 1; m <= 9; ++m) {
    auto* p = new QWidget(panels_);
    p->setObjectName(QString::fromLatin1(kNoms[m]));
    // This size becomes the window's fixed size in prepareDLG, so the positions below must fit
    // within it.
    p->resize(kTaillesPanneaux[m]);
    panneaux_[static_cast<std::size_t>(m)] = p;
  }
  const auto bouton = [this](QWidget* parent, const char* nom, QRect place, int resultat) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(place);
    // A result of 0 connects nothing: the caller of this lambda then connects its own handler, as
    // for BOKCapture, which has work to do before closing.
    if (resultat != 0) connect(b, &QPushButton::clicked, this, [this, resultat] { done(resultat); });
    return b;
  };
  // A radio group: a captioned frame (its caption set with the texts) holding n radio buttons.
  const auto groupe = [this](QWidget* parent, const char* nom, QRect place, int n, QButtonGroup*& g) {
    auto* cadre = new QGroupBox(parent);
    cadre->setObjectName(QString::fromLatin1(nom));
    cadre->setGeometry(place);
    // The group belongs to the window and is no widget, so moving the controls between panel and
    // window leaves it untouched.
    g = new QButtonGroup(this);
    for (int i = 0; i < n; ++i) {
      auto* r = new QRadioButton(cadre);
      r->setObjectName(QStringLiteral("%1[%2]").arg(QString::fromLatin1(nom)).arg(i));
      r->setGeometry(8, 24 + i * 24, place.width() - 16, 22);
      // The id is the button's row from 0; OKCapture and MAJTextes rely on it to tell the choices
      // apart.
      g->addButton(r, i);
    }
    // The first choice is preselected; the transfer panels undo this after calling groupe.
    g->button(0)->setChecked(true);
    // Lets eventFilter see right clicks on the frame, including those its radio buttons pass on
    // unhandled.
    cadre->installEventFilter(this);
    return cadre;
  };

  // 1: screen capture.
  QWidget* p = panneaux_[1];
  GBCaptureAppareil = groupe(p, "RGCaptureEcranAppareilX", {8, 8, 200, 130}, 4, RGCaptureEcranAppareilX);
  GBCaptureDestination = groupe(p, "RGCaptureEcranDestination", {212, 8, 200, 110}, 3, RGCaptureEcranDestination);
  BOKCapture = bouton(p, "BOKCapture", {212, 180, 96, 30}, 0);
  connect(BOKCapture, &QPushButton::clicked, this, [this] { OKCapture(); });
  // The cancel buttons end with 2, which differs from the 0 (Rejected) given by Escape or by
  // closing the window.
  bouton(p, "BAnnulerCapture", {316, 180, 96, 30}, QDialog::Rejected + 2);

  // 2, 3, 4: transfer choices.
  for (int t = 0; t < 3; ++t) {
    p = panneaux_[static_cast<std::size_t>(2 + t)];
    auto* explication = new QLabel(p);
    explication->setObjectName(QStringLiteral("LExplicationTransfert"));
    explication->setGeometry(8, 8, 504, 40);
    explication->setWordWrap(true);
    explicationsTransfert_[static_cast<std::size_t>(t)] = explication;
    auto* image = new QLabel(p);
    image->setObjectName(QStringLiteral("ITransfert"));
    image->setGeometry(8, 56, 96, 96);
    image->setPixmap(ImageTransfert({96, 96}));
    // Regressi, the last target, has two choices; the two spreadsheets get three buttons.
    const int n = t == 2 ? 2 : 3;
    QButtonGroup*& g = choixTransfert[static_cast<std::size_t>(t)];
    groupe(p, "RGChoixTransfert", {112, 50, 400, 110}, n, g);
    // No choice until the user makes one (an exclusive group keeps its checked button).
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
    if (t == 1) g->button(2)->hide();  // Calc has no active workbook to add to
    if (t < 2) {
      // The spreadsheets' choices by their names; under them, what becomes of a previous file
      // that the spreadsheet program has open.
      static const char* const kNomsChoix[2][3] = {{"RBNouveauClasseur", "RBNouvelleFeuilleCTPX", "RBNouvelleFeuilleCA"},
                                                   {"RBNouveauClasseurOO", "RBNouvelleFeuilleOOCTPX", "RBNouvelleFeuilleOOCA"}};
      for (int i = 0; i < 3; ++i) g->button(i)->setObjectName(QString::fromLatin1(kNomsChoix[t][i]));
      auto* ouvert = new QLabel(p);
      ouvert->setObjectName(QStringLiteral("LPrecedentOuvert"));
      // This label ends at height 284, within the 290 of the two spreadsheet panels. The Regressi
      // panel is only 250 high and has no such label.
      ouvert->setGeometry(8, 234, 504, 50);
      ouvert->setWordWrap(true);
    }
    auto* ou = new QLabel(p);
    ou->setObjectName(QStringLiteral("LChoisissez"));
    ou->setGeometry(112, 170, 300, 20);
    auto* sinon = new QLabel(p);
    sinon->setObjectName(QStringLiteral("LSinon"));
    sinon->setGeometry(112, 200, 300, 20);
    // Gives 102, 103 and 104 in turn, so the three transfer result constants must stay consecutive
    // and in the order of the panels.
    QPushButton* ok = bouton(p, "BOKTransfert", {416, 166, 96, 28}, kResultatExcel + t);
    // OK stays disabled until a choice is clicked, so a transfer result cannot be returned from
    // this button without a checked choice.
    ok->setEnabled(false);
    BOKTransfert[static_cast<std::size_t>(t)] = ok;
    bouton(p, "BAnnulerTransfert", {416, 200, 96, 28}, 2);
    connect(g, &QButtonGroup::buttonClicked, this, [g, ok] { ok->setEnabled(g->checkedButton() != nullptr); });
  }

  // 5: a series' new header.
  p = panneaux_[5];
  EditAE = new QLineEdit(p);
  EditAE->setObjectName(QStringLiteral("EditAE"));
  EditAE->setGeometry(8, 8, 404, 26);
  EditAE->setReadOnly(true);
  EditNE = new QLineEdit(p);
  EditNE->setObjectName(QStringLiteral("EditNE"));
  EditNE->setGeometry(8, 42, 404, 26);
  IApercuEntete = new QLabel(p);
  IApercuEntete->setObjectName(QStringLiteral("IApercuEntete"));
  IApercuEntete->setGeometry(8, 76, 404, 40);
  connect(EditNE, &QLineEdit::textChanged, this, [this] { DessineApercuEntete(); });
  connect(EditNE, &QLineEdit::returnPressed, this, [this] { AppliqueEntete(); });
  QPushButton* appliquer = bouton(p, "BAppliquerEntete", {212, 148, 96, 30}, 0);
  // Buttons in a dialog are auto-default: Enter in the edit would click one of them on top of
  // returnPressed, and the header would be handled twice or cancelled.
  appliquer->setAutoDefault(false);
  connect(appliquer, &QPushButton::clicked, this, [this] { AppliqueEntete(); });
  bouton(p, "BAnnulerEntete", {316, 148, 96, 30}, 2)->setAutoDefault(false);
  // No textChanged has been sent yet, so the empty preview is drawn by hand.
  DessineApercuEntete();

  // 8: advice at first use.
  p = panneaux_[8];
  auto* titre = new QLabel(p);
  titre->setObjectName(QStringLiteral("LTitreConseils"));
  titre->setGeometry(0, 0, 620, 30);
  titre->setAlignment(Qt::AlignCenter);
  titre->setAutoFillBackground(true);
  QPalette couleurs = titre->palette();
  couleurs.setColor(QPalette::Window, QColor(107, 123, 137));
  couleurs.setColor(QPalette::WindowText, QColor(230, 230, 230));
  titre->setPalette(couleurs);
  LConseils = new QLabel(p);
  LConseils->setObjectName(QStringLiteral("LConseils"));
  LConseils->setGeometry(8, 38, 400, 290);
  LConseils->setWordWrap(true);
  LConseils->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  static const char* const kImages[4] = {"IConseilsFRA_QL7", "IConseilsENG_QL7", "IConseilsFRA_TELMAR",
                                         "IConseilsENG_TELMAR"};
  for (int i = 0; i < 4; ++i) {
    auto* image = new QLabel(p);
    image->setObjectName(QString::fromLatin1(kImages[i]));
    image->setGeometry(416, 38, 196, 196);
    // The index is unit × 2 + language: 0 and 1 are the QL7, 2 and 3 the Telmar, and odd ones are
    // English. MAJConseilsInitiaux uses the same rule.
    const bool anglais = i % 2 == 1;
    image->setPixmap(i < 2 ? ImageConseilsQL7({196, 196}, anglais) : ImageConseilsTelmar({196, 196}, anglais));
    // The four labels lie on the same spot, so only one may be visible at a time.
    image->setVisible(i == 0);
    IConseils[static_cast<std::size_t>(i)] = image;
  }
  CBNePlusAfficher = new QCheckBox(p);
  CBNePlusAfficher->setObjectName(QStringLiteral("CBNePlusAfficher"));
  CBNePlusAfficher->setGeometry(8, 340, 400, 26);
  QPushButton* fermer = bouton(p, "BFermerConseils", {516, 338, 96, 30}, 0);
  connect(fermer, &QPushButton::clicked, this, [this] {
    // The box says "no longer show" while the option says "show", hence the negation. Without an
    // option to write, the button just closes.
    if (optionTips != nullptr) *optionTips = !CBNePlusAfficher->isChecked();
    hide();
  });

  // 9: quit.
  p = panneaux_[9];
  auto* image = new QLabel(p);
  image->setObjectName(QStringLiteral("IQuitter"));
  image->setGeometry(8, 8, 64, 64);
  image->setPixmap(ImageQuitter({64, 64}));
  LQuitter = new QLabel(p);
  LQuitter->setObjectName(QStringLiteral("LQuitter"));
  LQuitter->setGeometry(80, 8, 272, 64);
  LQuitter->setWordWrap(true);
  BOui = bouton(p, "BOui", {152, 104, 96, 30}, 1);
  BNon = bouton(p, "BNon", {256, 104, 96, 30}, 2);
  // Enter then answers no, so leaving takes a deliberate choice.
  BNon->setDefault(true);
}

void TFicheDialoguesX::MAJTextes() {
  GBCaptureAppareil->setTitle(TextesUI[362]);
  GBCaptureDestination->setTitle(TextesUI[363]);
  const QString gbf = TextesUI[365];
  const QString appareils[4] = {TextesUI[39], TextesUI[364], gbf + QStringLiteral(" 1"), gbf + QStringLiteral(" 2")};
  for (int i = 0; i < 4; ++i) RGCaptureEcranAppareilX->button(i)->setText(appareils[i]);
  // The three destinations need the consecutive entries 366 to 368, in the order of the button
  // ids.
  for (int i = 0; i < 3; ++i) RGCaptureEcranDestination->button(i)->setText(TextesUI[366 + i]);
  BOKCapture->setText(QStringLiteral("OK"));
  panneaux_[1]->findChild<QPushButton*>(QStringLiteral("BAnnulerCapture"))->setText(TextesUI[282]);
  static const char* const kCibles[3] = {"EXCEL", "OpenOffice.org Calc", "REGRESSI"};
  // Rows follow the targets and columns the button ids. The last cell is empty because Regressi
  // has no third button.
  const QString choix[3][3] = {
      {TextesUI[350], TextesUI[286], TextesUI[287]},
      {TexteAnnexe(TAnnexe::NouveauClasseurCalc), TextesUI[288], TextesUI[289]},
      {TexteAnnexe(TAnnexe::NouveauDocumentRegressi), TexteAnnexe(TAnnexe::NouvellePageRegressi), QString()}};
  for (std::size_t t = 0; t < 3; ++t) {
    QWidget* p = panneaux_[2 + t];
    explicationsTransfert_[t]->setText(
        FormateTexte(TextesUI[371], {QString::fromLatin1(kCibles[t])}) + QLatin1Char(' ') + TextesUI[345]);
    for (QAbstractButton* b : choixTransfert[t]->buttons())
      b->setText(choix[t][choixTransfert[t]->id(b)]);
    p->findChild<QLabel*>(QStringLiteral("LChoisissez"))->setText(TextesUI[372] + QStringLiteral(" -->"));
    p->findChild<QLabel*>(QStringLiteral("LSinon"))->setText(TextesUI[373] + QStringLiteral("-->"));
    BOKTransfert[t]->setText(QStringLiteral("OK"));
    p->findChild<QPushButton*>(QStringLiteral("BAnnulerTransfert"))->setText(TextesUI[282]);
    // Only the spreadsheet panels have this label, so the search may well find nothing.
    if (auto* ouvert = p->findChild<QLabel*>(QStringLiteral("LPrecedentOuvert")))
      ouvert->setText(TexteAnnexe(TAnnexe::PrecedentOuvert));
  }
  panneaux_[5]->findChild<QPushButton*>(QStringLiteral("BAppliquerEntete"))->setText(TextesUI[283]);
  panneaux_[5]->findChild<QPushButton*>(QStringLiteral("BAnnulerEntete"))->setText(TextesUI[282]);
  panneaux_[8]->findChild<QLabel*>(QStringLiteral("LTitreConseils"))->setText(TextesUI[393]);
  CBNePlusAfficher->setText(TextesUI[392]);
  panneaux_[8]->findChild<QPushButton*>(QStringLiteral("BFermerConseils"))->setText(TextesUI[281]);
  LQuitter->setText(TextesUI[391]);
  BOui->setText(TextesUI[278]);
  BNon->setText(TextesUI[279]);
  // Both pointers are still null when the constructor calls this, and stay so until their panels
  // are filled.
  if (configurations != nullptr) configurations->MAJTextes();
  if (preferences != nullptr) preferences->MAJTextes();
  if (modeDLG >= 1 && modeDLG <= 9) {
    // An entry of 0, as for advice and quit, stands for the version title, the same rule as in
    // prepareDLG.
    const int titre = ModeDialogue(modeDLG).texteTitre;
    setWindowTitle(titre > 0 ? TextesUI[titre] : Programme().TitreVersion);
  }
}

void TFicheDialoguesX::MAJTexteConseils(int typeCentrale, bool aspectAuProchainDemarrage) {
  // The Telmar unit has its own first text; the QL7, its simulation and the other units share
  // the QL7's (an empty page of advice would be shown otherwise).
  const int premier = typeCentrale == 3 ? 291 : 290;
  // The text is built in a fixed order: for the Telmar with a help file, entries 291, 292, 293,
  // 294 and 295.
  QString texte = Texte(premier) + Texte(292);
  // Asked at each call, so the text follows the help file's presence at that moment.
  if (services_.aideDisponible()) {
    texte += Texte(293) + Texte(294);
  } else {
    texte += FormateTexte(TexteAnnexe(TAnnexe::ConseilBullesSansAide), {kSautDialogues});
  }
  texte += Texte(295);
  if (aspectAuProchainDemarrage)
    texte += kSautDialogues + FormateTexte(TexteAnnexe(TAnnexe::ConseilAspectProchainDemarrage), {kSautDialogues});
  LConseils->setText(texte);
}

void TFicheDialoguesX::MAJConseilsInitiaux(const QString& codeLangue, int typeCentrale) {
  int langue = -1;
  if (codeLangue == QStringLiteral("FRA")) langue = 0;
  else if (codeLangue == QStringLiteral("ENG")) langue = 1;
  // Returns before touching the pictures, so an unknown language keeps the one shown.
  if (langue < 0) return;
  int unite = -1;
  if (typeCentrale == 1 || typeCentrale == 4) unite = 0;  // the QL7 and its simulation
  else if (typeCentrale == 3) unite = 1;
  // Another unit keeps the unit of the picture shown, in the language now chosen: a French
  // caption must not stay under an English text.
  for (int i = 0; i < 4 && unite < 0; ++i)
    if (!IConseils[static_cast<std::size_t>(i)]->isHidden()) unite = i / 2;
  // Neither the type nor a shown picture gave a unit, so there is nothing to choose from.
  if (unite < 0) return;
  // Telmar in English gives 1 × 2 + 1 = 3. The choice may be made while the panel is away: the
  // hidden state travels with the label when it is moved.
  for (int i = 0; i < 4; ++i) IConseils[static_cast<std::size_t>(i)]->setVisible(i == unite * 2 + langue);
}

void TFicheDialoguesX::prepareDLG(int modeDLG1) {
  // Must precede the new mode: hiding a shown window runs hideEvent, which needs the old mode to
  // know which panel gets the controls back, and which then sets the mode to 0.
  hide();
  modeDLG = modeDLG1;
  const TModeDialogue m = ModeDialogue(modeDLG1);
  if (m.texteTitre >= 0) setWindowTitle(m.texteTitre > 0 ? TextesUI[m.texteTitre] : Programme().TitreVersion);
  // A topic of 0 keeps the one of the dialog before; quit stores -1 instead.
  if (m.aide != kAideInchangee) hAideDialogue = m.aide;
  if (QWidget* p = Panneau(modeDLG1)) {
    deplaces_.clear();
    // Only direct children move; what sits inside a frame follows its frame.
    for (QWidget* enfant : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // isHidden() tells whether the control itself was hidden. isVisible() would be false for all
      // of them here, since their holder is hidden.
      const bool visible = !enfant->isHidden();
      const QRect place = enfant->geometry();
      enfant->setParent(this);
      // setParent() puts a widget at (0, 0) and makes it invisible, so place and visibility are
      // read before it and restored after it.
      enfant->setGeometry(place);
      enfant->setVisible(visible);
      deplaces_ << enfant;
    }
    setFixedSize(p->size());
  }
  const QRect zone = services_.zoneTravail();
  // Needs the final size, hence after setFixedSize. In the fallback area of 1024 × 768 the quit
  // dialog, 360 × 150, lands at (332, 309).
  move(zone.left() + (zone.width() - width()) / 2, zone.top() + (zone.height() - height()) / 2);
}

void TFicheDialoguesX::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (QWidget* p = Panneau(modeDLG)) {
    // Takes the window's present children rather than a list, so a control added to the window
    // while it was shown also ends up in the panel.
    for (QWidget* enfant : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (enfant == panels_) continue;
      const bool visible = !enfant->isHidden();
      const QRect place = enfant->geometry();
      enfant->setParent(p);
      enfant->setGeometry(place);
      enfant->setVisible(visible);
    }
  }
  deplaces_.clear();
  // From here on the window counts as empty: Panneau(0) is nullptr, so a further hide moves
  // nothing.
  modeDLG = 0;
}

void TFicheDialoguesX::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The panels load their values first, so the callbacks below find the controls already filled.
  if (modeDLG == 7 && preferences != nullptr) preferences->ChargeOptions();
  if (modeDLG == 6 && configurations != nullptr) configurations->PrepareAffichage();
  if (modeDLG == 7 && surAffichageOptions) surAffichageOptions();
  if (modeDLG == 6 && surAffichageConfigurations) surAffichageConfigurations();
}

QString TFicheDialoguesX::DossierCapture() {
  // Checked at each call, since the folder may have been deleted or its drive removed meanwhile.
  // The replacement is stored and so becomes the remembered folder.
  if (dossierEnregistrements.isEmpty() || !QFileInfo(dossierEnregistrements).isDir())
    dossierEnregistrements = DossierDesDialoguesFichier(dossierDocuments);
  return dossierEnregistrements;
}

void TFicheDialoguesX::OKCapture() {
  // Only the second destination asks for a file; the other two leave nomfichierCapture as it was.
  if (RGCaptureEcranDestination->checkedId() == 1) {
    // No path returns between this call and its counterpart below, so the windows are restored
    // after a cancel too.
    services_.fenetresDessus(true);
    const QString propose = QDir(DossierCapture()).filePath(TextesUI[320] + QString::number(numCaptureDFT));
    // The capture writes a bitmap: no other format is offered.
    const QString choisi = services_.choisitFichier(TextesUI[659], propose, QStringLiteral("Bitmaps (*.bmp)"));
    if (choisi.isEmpty()) {
      // A cancel still ends with kResultatCapture; the empty name is what tells it apart.
      nomfichierCapture.clear();
    } else {
      // The name is completed before the existence test, so the question is about the file that
      // bears the final name: "essai.jpg" asks about "essai.bmp".
      nomfichierCapture = NomFichierCaptureBMP(choisi);
      // The folder is remembered even if the user then refuses to replace the file.
      dossierEnregistrements = QFileInfo(nomfichierCapture).path();
      if (QFileInfo::exists(nomfichierCapture) &&
          !services_.confirme(FormateTexte(TextesUI[321], {QDir::toNativeSeparators(nomfichierCapture)})))
        nomfichierCapture.clear();
    }
    // The number moves on only when a name was kept, so after a cancel the same one is proposed
    // again.
    if (!nomfichierCapture.isEmpty()) ++numCaptureDFT;
    services_.fenetresDessus(false);
  }
  done(kResultatCapture);
}

void TFicheDialoguesX::AppliqueEntete() {
  const QString s = EditNE->text();
  if (s.trimmed().isEmpty()) {
    // A blank header closes the dialog with the usual result but leaves sNE as it was set
    // beforehand.
    done(kResultatEntete);
    return;
  }
  sNE = QStringLiteral("EM//") + s;
  for (int i = 0; i < entetesSeries.size(); ++i) {
    // With numVM at -1 no series is skipped.
    if (i == numVM) continue;
    // The comparison is exact: capitals and surrounding spaces count, as s is not trimmed.
    if (EnteteComparable(modeGeneralSeries, entetesSeries[i]) == s) {
      services_.informe(TextesUI[322]);
      // On a conflict the header stored above is taken back and the edit gets its first text
      // again, which also redraws the preview. The dialog stays open for another try.
      sNE = ancSNE;
      EditNE->setText(se);
      return;
    }
  }
  done(kResultatEntete);
}

void TFicheDialoguesX::DessineApercuEntete() {
  // The header as the series table and the legends write it: a marked-up label (indices and
  // exponents drawn as such), not its markup.
  QImage image(IApercuEntete->size(), QImage::Format_RGB32);
  // A new QImage is not initialised; the window's colour makes the preview blend in.
  image.fill(palette().color(QPalette::Window));
  {
    // The canvas lives in its own block so that it is destroyed before the image is turned into a
    // pixmap.
    platform::TCanvas c(&image);
    c.Pen.Color = platform::clBlack;
    c.Brush.SetStyle(platform::bsClear);
    c.Rectangle(0, 0, image.width(), image.height());
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = -18;
    EcritEtiquette(c, 4, 4, 0, 0, 0, 0, platform::clBlack, kSansCouleur - 2, kSansCouleur - 2,
                   SansPrefixeEntete(EditNE->text()));
  }
  IApercuEntete->setPixmap(QPixmap::fromImage(image));
}

void TFicheDialoguesX::mouseReleaseEvent(QMouseEvent* event) {
  // Covers the window in general, with the topic of the current mode; the two frames of the
  // capture dialog are answered by eventFilter.
  if (event->button() == Qt::RightButton) services_.ouvreAide(hAideDialogue);
  QDialog::mouseReleaseEvent(event);
}

bool TFicheDialoguesX::eventFilter(QObject* objet, QEvent* event) {
  const bool droit = event->type() == QEvent::MouseButtonRelease &&
                     static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
  if (droit || event->type() == QEvent::ContextMenu) {
    if (objet == GBCaptureAppareil) {
      services_.ouvreAide(8001);
      // Returning true stops the event here, so it does not go on to mouseReleaseEvent and open
      // the general topic as well.
      return true;
    }
    if (objet == GBCaptureDestination) {
      services_.ouvreAide(8002);
      return true;
    }
  }
  // Frames of the transfer choices carry the filter too, but have no topic of their own and take
  // the normal path.
  return QDialog::eventFilter(objet, event);
}

void TFicheDialoguesX::paintEvent(QPaintEvent* event) {
  // Only the three transfer dialogs have the shaded background; the others keep the plain one.
  if (modeDLG < 2 || modeDLG > 4) {
    QDialog::paintEvent(event);
    return;
  }
  // White on the left to light grey on the right.
  QPainter p(this);
  const int w = width();
  for (int x = 0; x < w; ++x) {
    // Goes from 100 at the left edge to 0 at the right: for a width of 520, column 130 gets 389 /
    // 519, about 75. The cast avoids an integer division, and the test a division by zero at width
    // 1.
    const float pourcentage = w > 1 ? static_cast<float>(w - x - 1) / (w - 1) * 100.0f : 100.0f;
    p.setPen(platform::ToQColor(EclaircitCouleur(CouleurRVB(224, 224, 224), pourcentage)));
    p.drawLine(x, 0, x, height() - 1);
  }
}
