/*
 * Shows one numbered message at a time about the unit and its connection. prepareX1 closes the
 * message that is open, then sets the texts, buttons and layout of the requested kind and shows
 * the window, modal through Execute or modeless through Montre. Every button click ends in
 * BOKClick, which records the answer in ModalResult and ends the modal loop if one runs.
 * typeVisible and optionEnCours tell the next request and ferme what is on screen. The choice of
 * the unit needs prepareChoixCentrale called first, because its panel is filled and sized there.
 */
#include "shell/message_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QStyle>
#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "shell/program_state.h"
#include "shell/title_window.h"

namespace {

const QString kSaut = QStringLiteral("\r\n");
// The order is fixed by the unit types: entry i captions the button whose Tag is i + 1, and that
// Tag is compared with typecentrale. The sound card, type 5, is therefore last.
const std::array<const char*, 5> kLegendesCentrales = {"TORVA QL7", "TORVA K4", "TORVA TELMAR",
                                                       "SIMULATION QL7", "AUDIO "};

// The first free pixel to the right of the widget, one more than QRect::right() gives: an icon at
// x 8 and 32 wide yields 40.
int Droite(const QWidget* w) { return w->x() + w->width(); }
int Bas(const QWidget* w) { return w->y() + w->height(); }

// The line beside a unit button of the choice panel: for a unit, the catalogue's "interface
// present" (with the unit's serial number) or "interface absent", so that it follows the
// language.
QString LigneCentrale(const TCentraleInsPre& centrale) {
  // The sound card's line is the same whether or not the record is marked present, and it carries
  // no serial number.
  if (centrale.typecentrale == 5) {
    return FormateTexte(TexteAnnexe(TAnnexe::LigneCarteSon), {kSaut});
  }
  return centrale.presente ? TextesUI[40] + kSaut + centrale.numeroSerie : TextesUI[41];
}

}  // namespace

// Builds the widgets once; each message later shows, hides and moves the same ones.
// CustomizeWindowHint with only the title hint leaves the caption without a close button, so the
// answer normally comes from the buttons or Escape.
TFicheMessageNonConnexion::TFicheMessageNonConnexion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
  QFont arial(QStringLiteral("Arial"));
  setFont(arial);
  Image1 = new QLabel(this);
  Image1->setGeometry(8, 21, 32, 32);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Label1 = new QLabel(this);
  QFont police15 = arial;
  police15.setPixelSize(15);
  Label1->setFont(police15);
  Label1->setGeometry(56, 10, 450, 150);
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BAbandonner = new QPushButton(this);
  BRetenter = new QPushButton(this);
  for (QPushButton* b : {BOK, BAbandonner, BRetenter}) {
    b->resize(105, 25);
    // Return presses the button that has the focus, else the message's default button.
    b->setAutoDefault(true);
    // One handler serves the three buttons and the unit buttons; it tells them apart by the
    // pointer captured here.
    connect(b, &QPushButton::clicked, this, [this, b] { BOKClick(b); });
  }
  BOK->move(8, 150);

  pChoixCentrale = new QWidget(this);
  pChoixCentrale->setVisible(false);
  LChoixCentrale = new QLabel(pChoixCentrale);
  LChoixCentrale->move(10, 10);
  groupeCentrales_ = new QButtonGroup(this);
  groupeCentrales_->setExclusive(true);
  for (std::size_t i = 0; i < SBCentrales.size(); ++i) {
    QToolButton* bouton = new QToolButton(pChoixCentrale);
    bouton->setText(QString::fromLatin1(kLegendesCentrales[i]));
    bouton->setCheckable(true);
    bouton->setFixedSize(184, 44);
    bouton->setProperty("Tag", static_cast<int>(i) + 1);
    groupeCentrales_->addButton(bouton);
    connect(bouton, &QToolButton::clicked, this, [this, bouton] { BOKClick(bouton); });
    SBCentrales[i] = bouton;
    LCentrales[i] = new QLabel(pChoixCentrale);
  }

  // Names for the program's widget inventory.
  setObjectName(QStringLiteral("FicheMessageNonConnexion"));
  Image1->setObjectName(QStringLiteral("Image1"));
  Label1->setObjectName(QStringLiteral("Label1"));
  BOK->setObjectName(QStringLiteral("BOK"));
  BAbandonner->setObjectName(QStringLiteral("BAbandonner"));
  BRetenter->setObjectName(QStringLiteral("BRetenter"));
  pChoixCentrale->setObjectName(QStringLiteral("pChoixCentrale"));
  LChoixCentrale->setObjectName(QStringLiteral("LChoixCentrale"));
  for (std::size_t i = 0; i < SBCentrales.size(); ++i) {
    SBCentrales[i]->setObjectName(QStringLiteral("SBCentrales[%1]").arg(i));
    LCentrales[i]->setObjectName(QStringLiteral("LCentrales[%1]").arg(i));
  }

  resize(520, 210);
  typeVisible = -1;
  desactiverPm = false;
  MAJTextes();
  hide();
}

// Only the two captions that do not depend on the message kind are set here. The other texts are
// read from the catalogue at each request, so a message already open keeps its language until it
// is asked for again.
void TFicheMessageNonConnexion::MAJTextes() {
  BAbandonner->setText(TextesUI[285]);
  BRetenter->setText(TextesUI[912]);
}

void TFicheMessageNonConnexion::ClientSize(int largeur, int hauteur) {
  setFixedSize(largeur, hauteur);
}

int TFicheMessageNonConnexion::prepareX(int option, const QString& texte) {
  return prepareX1(option, texte, QString());
}

// Returns the button's result for a modal message. 0 has several meanings: a modeless message was
// shown, the kind is already on screen, the kind is unknown, or the choice of the unit was closed
// without an answer. An unknown kind still closes the open message and hides the title window.
int TFicheMessageNonConnexion::prepareX1(int option, const QString& texte1,
                                         const QString& texte2) {
  if (option == optionEnCours && typeVisible != -1) return 0;  // already showing
  if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) titre->hide();
  // Close the message that is open.
  if (typeVisible == 0) {
    hide();
  } else if (typeVisible == 1) {
    ModalResult = mrOK;
    if (enBoucleModale_) done(mrOK);
  }
  typeVisible = -1;

  optionEnCours = option;
  // Inserted in the texts of the two output messages only; empty for every unit type but 1.
  const QString P = typeCentraleActive == 1 ? QStringLiteral("SA") : QString();
  Label1->setVisible(true);
  Image1->setVisible(true);
  pChoixCentrale->setVisible(false);
  // The text beside the icon, its first line level with the icon's middle: the buttons placed
  // under the text then also clear the icon.
  Label1->move(56, Image1->y() + (Image1->height() - Label1->fontMetrics().height()) / 2);
  // The choice of the unit may have left OK disabled, and the other kinds need it.
  BOK->setEnabled(true);
  // The label is resized at once because the layouts below measure it; they must run after this.
  const auto texte = [this](const QString& t) {
    Label1->setText(t);
    Label1->adjustSize();
  };
  // OK and Abandonner side by side, 20 pixels apart around the middle. A label at x 56 and 300
  // wide gives W = 371, so OK stands at 185 - 10 - 105 = 70 and Abandonner at 195.
  const auto dispositionA = [this] {
    const int W = Droite(Label1) + 15;
    const int haut = Bas(Label1) + 15;
    BOK->move(W / 2 - 10 - BOK->width(), haut);
    BAbandonner->move(W / 2 + 10, haut);
    ClientSize(W, haut + BOK->height() + 15);
  };
  const auto dispositionD = [this] {
    const int W = Droite(Label1) + 15;
    BOK->move((W - BOK->width()) / 2, Bas(Label1) + 15);
    ClientSize(W, Bas(BOK) + 15);
  };
  // Retenter and Abandonner under the text, the spare width cut into five parts: two before, one
  // between, two after. With a label 300 wide, W is 365 and a part (365 - 210) / 5 = 31, so
  // Retenter stands at 62 and Abandonner at 198.
  const auto dispositionB = [this] {
    const int W = std::max(static_cast<int>(1.1 * Image1->width() + 1.1 * Label1->width()),
                           BOK->width() + 60);
    Label1->move(Droite(Image1) + static_cast<int>(0.05 * Label1->width()), 10);
    const int ecart = (W - BRetenter->width() - BAbandonner->width()) / 5;
    BRetenter->move(2 * ecart, Bas(Label1) + 10);
    BAbandonner->move(3 * ecart + BRetenter->width(), Bas(Label1) + 10);
    ClientSize(std::max(W, Droite(Label1)), Bas(BRetenter) + 20);
  };
  const auto boutons = [this](bool ok, bool abandon, bool retenter) {
    BOK->setVisible(ok);
    BAbandonner->setVisible(abandon);
    BRetenter->setVisible(retenter);
    // Return answers with OK, or with Retenter where there is no OK.
    BOK->setDefault(ok);
    BAbandonner->setDefault(false);
    BRetenter->setDefault(!ok && retenter);
    // The default button has the focus when the message opens.
    if (ok) BOK->setFocus();
    else if (retenter) BRetenter->setFocus();
  };

  switch (option) {
    case mncInterfaceNonTrouvee:
      setWindowTitle(TextesUI[664]);
      texte(FormateTexte(TextesUI[402], {kSaut}));
      boutons(true, false, false);
      dispositionD();
      typeVisible = 1;
      return Execute();
    case mncCentraleDebranchee:
      setWindowTitle(TextesUI[664]);
      texte(FormateTexte(TextesUI[404], {kSaut, nomCentraleActive}));
      boutons(true, true, false);
      dispositionA();
      typeVisible = 0;
      // The call returns while the message is still up; the user's answer reaches the program
      // through the fields that BOKClick sets.
      Montre(false);
      return 0;
    case mncCapteurDetecte: {
      // The length of texte1 is the count shown. For unit type 1, a single character selects text
      // 398 and is inserted itself, while three characters select text 399 with "3".
      const bool un = texte1.size() == 1;
      setWindowTitle(un ? TextesUI[396] : TextesUI[397]);
      if (typeCentraleActive == 1 || typeCentraleActive == 3) {
        const int n = typeCentraleActive == 1 ? (un ? 398 : 399) : (un ? 400 : 401);
        texte(un ? FormateTexte(TextesUI[n], {kSaut, texte1})
                 : FormateTexte(TextesUI[n], {kSaut, QString::number(texte1.size())}));
      }
      boutons(true, true, false);
      dispositionA();
      typeVisible = 1;
      return Execute();
    }
    case mncSortieNonBranchee:
    case mncSortieNonBrancheeBis: {
      const bool bis = option == mncSortieNonBrancheeBis;
      setWindowTitle(FormateTexte(TextesUI[bis ? 911 : 909], {texte2, P}));
      texte(FormateTexte(TextesUI[bis ? 910 : 908], {kSaut, texte1, texte2, P}));
      boutons(false, true, true);
      BRetenter->setEnabled(true);
      BAbandonner->setEnabled(true);
      dispositionB();
      return Execute();
    }
    case mncChoixCentrale: {
      setWindowTitle(TextesUI[861]);
      Label1->setVisible(false);
      Image1->setVisible(false);
      boutons(true, true, false);
      // OK answers for the unit chosen: none chosen yet (no button of a listed unit down), it
      // waits for a click on one.
      BOK->setEnabled(std::any_of(SBCentrales.begin(), SBCentrales.end(), [this](const QToolButton* b) {
        // isVisibleTo asks whether the button would show if the panel did; isVisible would be
        // false here, as the panel is still hidden. The test drops a unit that was chosen earlier
        // but is not in the present list.
        return b->isVisibleTo(pChoixCentrale) && b->isChecked() && b->property("Tag").toInt() == optionCentraleUt1;
      }));
      const int minimum = pChoixCentrale->width() + 10;
      const int W = std::max(2 * BOK->width() + 20, minimum);
      pChoixCentrale->move((W - pChoixCentrale->width()) / 2, 4);
      pChoixCentrale->setVisible(true);
      // The spare width is cut into seven parts: three before, one between, three after. A panel
      // 340 wide gives W = 350 and parts of 20, so OK stands at 60 and Abandonner at 185.
      const int ecart = (W - 2 * BOK->width()) / 7;
      const int haut = pChoixCentrale->height() + 10;
      BOK->move(3 * ecart, haut);
      BAbandonner->move(4 * ecart + BOK->width(), haut);
      ClientSize(W, haut + BOK->height() + 20);
      typeVisible = 1;
      return Execute();
    }
    case mncAucuneCentrale:
      setWindowTitle(TextesUI[863]);
      texte(FormateTexte(TextesUI[883], {kSaut}));
      boutons(true, false, false);
      dispositionD();
      typeVisible = 0;
      return Execute();
    case mncChangementCentrale: {
      setWindowTitle(TextesUI[921]);
      // The template receives texte2 before texte1, so callers must keep to that order.
      texte(FormateTexte(TextesUI[920], {kSaut, texte2, texte1}));
      boutons(true, true, false);
      BAbandonner->setEnabled(true);
      const int W = std::max(2 * BOK->width() + 60, Droite(Label1) + 15);
      const int ecart = (W - 2 * BOK->width()) / 6;
      const int haut = Bas(Label1) + 15;
      BOK->move(3 * ecart, haut);
      BAbandonner->move(4 * ecart + BOK->width(), haut);
      ClientSize(W, haut + BOK->height() + 20);
      typeVisible = 1;
      return Execute();
    }
    default:
      return 0;  // a kind without a message shows nothing
  }
}

// Changing a window flag hides a Qt window, so the flag is set before show. repaint draws the
// message at once instead of waiting for the event loop, to which the caller may not return soon.
void TFicheMessageNonConnexion::Montre(bool modal) {
  setWindowFlag(Qt::WindowStaysOnTopHint, SurLeDessus);
  setModal(modal);
  show();
  raise();
  repaint();
}

// Runs the message until it is answered. ModalResult is cleared first, so that closing without an
// answer gives 0, and enBoucleModale_ tells the click and closing methods that there is a loop for
// done to end.
int TFicheMessageNonConnexion::Execute() {
  setWindowFlag(Qt::WindowStaysOnTopHint, SurLeDessus);
  ModalResult = 0;
  enBoucleModale_ = true;
  exec();
  enBoucleModale_ = false;
  return ModalResult;
}

void TFicheMessageNonConnexion::BOKClick(QAbstractButton* sender) {
  int resultat = 0;
  if (sender == BOK) {
    resultat = mrOK;
    typeVisible = -1;
    if (optionEnCours == mncCentraleDebranchee) {
      // The modeless message closes, and nothing of it stays to disturb a later modal one.
      optionEnCours = -10;
      hide();
    } else {
      // Read by Montre and Execute at the next message, which then no longer stays on top; nothing
      // in this class sets it back to true.
      SurLeDessus = false;
    }
  } else if (sender == BAbandonner) {
    resultat = mrAbandon;
    if (optionEnCours == mncCentraleDebranchee) {
      // Records that the unplugged message was given up, for the program to read; this class
      // clears it only in the constructor.
      desactiverPm = true;
      hide();
    }
    typeVisible = -1;
  } else if (sender == BRetenter) {
    resultat = mrRetenter;
  } else {
    // A unit button only notes the choice and makes OK ready for Return. The window stays open, so
    // the user can still pick another unit.
    optionCentraleUt1 = sender->property("Tag").toInt();
    BOK->setEnabled(true);
    BOK->setFocus();
    return;
  }
  ModalResult = resultat;
  if (enBoucleModale_) done(resultat);
}

void TFicheMessageNonConnexion::reject() {
  // Escape (or closing the window) answers a modal message as its Abandonner button, or as OK
  // where OK is the only answer; the choice of the unit closes without an answer (the
  // detection asks again); the modeless message stays until one of its buttons is used.
  if (!enBoucleModale_) return;
  // Tested before the buttons, since this kind also shows Abandonner and would otherwise answer
  // mrAbandon instead of 0.
  if (optionEnCours == mncChoixCentrale) {
    typeVisible = -1;
    ModalResult = 0;
    done(0);
    return;
  }
  // Going through BOKClick leaves the same state behind as a real click.
  if (BAbandonner->isVisibleTo(this) && BAbandonner->isEnabled()) {
    BOKClick(BAbandonner);
  } else if (BOK->isVisibleTo(this) && BOK->isEnabled()) {
    BOKClick(BOK);
  }
}

void TFicheMessageNonConnexion::abandonneQuestion() {
  // Unlike reject, this answers the choice of the unit with mrAbandon, and it leaves alone a
  // message that offers only OK.
  if (enBoucleModale_ && BAbandonner->isVisibleTo(this) && BAbandonner->isEnabled()) BOKClick(BAbandonner);
}

// typeVisible says how to close: 0 is simply hidden, 1 is ended with mrOK, as if the user had
// accepted.
void TFicheMessageNonConnexion::ferme() {
  if (typeVisible == 0) {
    hide();
  } else if (typeVisible == 1) {
    ModalResult = mrOK;
    if (enBoucleModale_) done(mrOK);
  }
  // -10 matches no kind, so the next request is not taken for one already showing, even where
  // typeVisible has kept its value.
  optionEnCours = -10;
}

void TFicheMessageNonConnexion::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // QDialog's handler calls reject and ignores the event if the window is still visible
  // afterwards. The modeless message refuses to close that way and must stay marked as showing.
  if (event->isAccepted() && !isVisible()) typeVisible = -1;
}

// Shows a row for each listed unit and sizes the panel, which prepareX1 then takes as it is. The
// row sizes h1 and w1 are written back into the caller's records.
void TFicheMessageNonConnexion::prepareChoixCentrale(std::vector<TCentraleInsPre>& centrales1,
                                                     int typeCentraleActive1) {
  optionCentraleUt1 = typeCentraleActive1;
  LChoixCentrale->setText(FormateTexte(TextesUI[862], {kSaut}));
  LChoixCentrale->adjustSize();
  for (std::size_t i = 0; i < SBCentrales.size(); ++i) {
    SBCentrales[i]->setVisible(false);
    LCentrales[i]->setVisible(false);
  }
  int wMax = 0;
  std::vector<std::size_t> lignes;
  for (TCentraleInsPre& c : centrales1) {
    // The type indexes the arrays of five as type - 1, so a record outside 1 to 5 gets no row.
    if (c.typecentrale < 1 || c.typecentrale > 5) continue;
    const std::size_t i = static_cast<std::size_t>(c.typecentrale - 1);
    SBCentrales[i]->setVisible(true);
    LCentrales[i]->setVisible(true);
    LCentrales[i]->setText(LigneCentrale(c));
    LCentrales[i]->adjustSize();
    // A row is at least twice the button's height: 88 for a button of 44, which is then centred 22
    // below the row's top.
    c.h1 = std::max(LCentrales[i]->height(), 2 * SBCentrales[i]->height());
    c.w1 = std::max(c.w1, LCentrales[i]->width());
    wMax = std::max(wMax, c.w1);
    // The position in the vector is kept, not the type, so the rows follow the caller's order.
    lignes.push_back(static_cast<std::size_t>(&c - centrales1.data()));
  }
  int y = Bas(LChoixCentrale) + 10;
  int colonne = 0;
  int droite = 0;
  bool premiere = true;
  for (std::size_t k : lignes) {
    const TCentraleInsPre& c = centrales1[k];
    const std::size_t i = static_cast<std::size_t>(c.typecentrale - 1);
    QToolButton* bouton = SBCentrales[i];
    QLabel* label = LCentrales[i];
    if (premiere) {
      // The labels share one column right of the buttons: 10 + 184 + 10 = 204. If the widest is
      // 120, the panel is 334 wide, unless the heading needs more.
      colonne = 10 + bouton->width() + 10;
      droite = colonne + wMax + 10;
      premiere = false;
    }
    bouton->move(10, y + (c.h1 - bouton->height()) / 2);
    label->move(colonne, y + (c.h1 - label->height()) / 2);
    droite = std::max(droite, Droite(label) + 10);
    y += c.h1 + 10;
  }
  droite = std::max(droite, Droite(LChoixCentrale) + 10);
  pChoixCentrale->resize(droite, y);
  // An exclusive group does not let its checked button be released. It is opened for the update so
  // that all of them can be up when typeCentraleActive1 is 0.
  groupeCentrales_->setExclusive(false);
  for (QToolButton* bouton : SBCentrales) {
    bouton->setChecked(bouton->property("Tag").toInt() == typeCentraleActive1);
  }
  groupeCentrales_->setExclusive(true);
  BOK->setEnabled(typeCentraleActive1 > 0);
}
