/*
 * Shows the cursor measurements in a small floating window with two panels, one for the horizontal
 * quantity and one for the vertical. A change of mode goes through setMode, which picks the titles
 * and labels, lays out the rows and only then writes the labels, since their height follows the
 * rows. The values arrive separately as ready-made texts, each drawn into the bitmap of its row.
 * In the modes with a channel list, that list replaces the third vertical row and reports the
 * user's choice to the host. The host also learns when the user closes the window, but not when
 * the program or the system hides it.
 */
#include "measurements/window/measures_window.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/screen/label_texts.h"
#include "scope/screen/scope_screen.h"

using platform::Round32;
using platform::TCanvas;

namespace {

constexpr platform::TColor kNoir = 0x000000;
constexpr platform::TColor kBlanc = 0xFFFFFF;
constexpr platform::TColor kGris = platform::RGBColor(128, 128, 128);
constexpr platform::TColor kSansFond = -2001;
constexpr int kHauteurTitre = 22;

// The owner drawing of the channel list's items: the text after the first "//", as scientific
// text 5 pixels from the left, centred with three halves of its height when it holds a subscript.
constexpr int kHauteurPoliceVoies = 16;

// Serves both the open list and the closed face of the combo, which calls paint() itself, so both
// show the same scientific text.
class TDessinItemsVoies : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString item = index.data().toString();
    const bool choisi = (option.state & QStyle::State_Selected) != 0;
    const bool actif = (option.state & QStyle::State_Enabled) != 0;
    const QColor fond = choisi ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
    const QColor texte = choisi ? option.palette.color(QPalette::HighlightedText)
                         : actif ? option.palette.color(QPalette::Text)
                                 : platform::ToQColor(kGris);
    // The item is drawn in an image of its own, with coordinates from 0, and then copied to its
    // place in the list.
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(fond);
    {
      TCanvas canvas(&image);
      canvas.Font.Name = QStringLiteral("Arial");
      // The list's font, smaller where the item (a subscript takes half a line more) would not
      // fit the height it is given: the list's face is lower than its items.
      canvas.Font.Height = kHauteurPoliceVoies;
      int h = HauteurItemVoie(item, canvas.TextHeight(QStringLiteral("Tp")));
      // For an item 20 pixels high with a subscript, a text height of 16 needs 24 and is too much
      // for the 18 available; the font shrinks until the text height is 12, which needs exactly
      // 18. The loop stops at font height 6 even if the text still doesn't fit.
      while (h > option.rect.height() - 2 && canvas.Font.Height > 6) {
        --canvas.Font.Height;
        h = HauteurItemVoie(item, canvas.TextHeight(QStringLiteral("Tp")));
      }
      const platform::TColor clFond = platform::RGBColor(fond.red(), fond.green(), fond.blue());
      const platform::TColor clTexte = platform::RGBColor(texte.red(), texte.green(), texte.blue());
      EcritEtiquette(canvas, 5, (option.rect.height() - h) / 2, 0, 0, 0, 0, clTexte, clFond, -1002, TexteItemVoie(item));
    }
    painter->drawImage(option.rect.topLeft(), image);
  }
  // The fixed item height, or the item's own with a pixel above and below when it is higher.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // This one-pixel image exists only to give the canvas a font to measure with. The height is
    // taken at the full font size, so an open list normally has no need of the shrinking in
    // paint().
    QImage mesure(1, 1, QImage::Format_RGB32);
    TCanvas canvas(&mesure);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = kHauteurPoliceVoies;
    const int h = HauteurItemVoie(index.data().toString(), canvas.TextHeight(QStringLiteral("Tp")));
    return {QStyledItemDelegate::sizeHint(option, index).width(), std::max(20, h + 2)};
  }
};

// The channel list's face shows the chosen item as the list draws it.
class TComboVoies : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and the arrow; the text would otherwise show its raw codes,
    // so the delegate draws it below.
    option.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect zone = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With no channel chosen the face stays empty.
    if (currentIndex() < 0 || zone.isEmpty()) return;
    QStyleOptionViewItem item;
    // The rectangle starts at 0,0 because the delegate paints into the local image, not into the
    // widget. Its height is that of the edit field, which makes the delegate shrink the font to
    // fit. The state never includes the selection, so the face keeps the normal colours.
    item.rect = QRect(QPoint(0, 0), zone.size());
    item.palette = palette();
    item.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    QImage image(zone.size(), QImage::Format_RGB32);
    {
      // The inner painter ends with this block, before the image it draws on is copied to the
      // widget.
      QPainter dedans(&image);
      itemDelegate()->paint(&dedans, item, model()->index(currentIndex(), 0));
    }
    p.drawImage(zone.topLeft(), image);
  }
};

TImageGraphe* NouvelleImage(QWidget* parent, const QString& nom) {
  auto* i = new TImageGraphe(parent);
  // Replaces the name iGrapheE that the constructor gives to each image, so that the rows can be
  // told apart by name.
  i->setObjectName(nom);
  return i;
}

QLabel* NouveauTitre(QWidget* parent, const QString& nom) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(15);
  f.setBold(true);
  l->setFont(f);
  // A label paints no background of its own by default; without this the highlight colour set
  // below would not show and the white text would stand on the window's colour.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Highlight));
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  return l;
}

}  // namespace

// ---- Labels and layout ------------------------------------------------------------------------

void LibellesMesures(TLibellesMesures& l, int mg, int dBode, int dZ, int typeEchBodeGain, int typeEchZZ) {
  // haut fills the upper panel and bas the lower one. Each sets the title, the number of rows and
  // the labels together, so that no count from the previous mode stays with new labels. bas always
  // gives three rows; the four-row lower panel exists only with the channel list.
  auto haut = [&l](int titre, int n, std::array<QString, 4> s) {
    l.titreX = TextesUI[titre];
    l.nbEditPX = n;
    l.s1X = std::move(s);
  };
  auto bas = [&l](int titre, std::array<QString, 4> s) {
    l.titreY = TextesUI[titre];
    l.nbEditPY = 3;
    l.s1Y = std::move(s);
  };
  auto frequences = [&] { haut(423, 4, {"f[1] = ", "f[2] = ", "//2D//1f = ", "//2D//1f = "}); };
  // The test relies on sweep, XY and spectrum having neighbouring values, and the last branch
  // takes whatever in that range is neither sweep nor XY. The third lower label names the channel
  // list, which stands in place of that row's value.
  if (mg >= mgBalayage && mg <= mgSpectre) {
    l.combo = true;
    l.titreY = TextesUI[426];
    l.nbEditPY = 4;
    l.s1Y = {"u[1] = ", "u[2] = ", TexteAnnexe(TAnnexe::SerieAffichee), "//2D//1u = "};
    if (mg == mgBalayage) haut(424, 4, {"t[1] = ", "t[2] = ", "//2D//1t = ", "1///2D//1t = "});
    else if (mg == mgXY) haut(425, 3, {"u[1] = ", "u[2] = ", "//2D//1u = ", ""});
    else haut(423, 3, {"f[1] = ", "f[2] = ", "//2D//1f = ", "1///2D//1f = "});
    return;
  }
  if (mg == mgBode) {
    switch (dBode) {
      case 0:
        l.combo = false;
        frequences();
        // The ratio reads cursor 2's gain over cursor 1's.
        if (typeEchBodeGain == 0) bas(826, {"|H[1]| = ", "|H[2]| = ", "|H[2]|/|H[1]| = ", ""});
        else if (typeEchBodeGain == 1) bas(825, {"G[1] = ", "G[2] = ", "//2D//1G = ", ""});
        break;
      case 1:
        l.combo = false;
        frequences();
        bas(740, {"//2f//1[[H]][1] = ", "//2f//1[[H]][2] = ", "//2Df//1[[H]] = ", ""});
        break;
      case 2:
        l.combo = false;
        haut(827, 3, {"Re[[H]][1] = ", "Re[[H]][2] = ", "//2D//1Re[[H]] = ", ""});
        bas(828, {"Im[[H]][1] = ", "Im[[H]][2] = ", "//2D//1Im[[H]] = ", ""});
        break;
      case 3:
        l.combo = false;
        haut(740, 3, {"//2f//1[[H]][1] = ", "//2f//1[[H]][2] = ", "//2Df//1[[H]] = ", ""});
        bas(825, {"G[1] = ", "G[2] = ", "//2D//1G = ", ""});
        break;
      // A display not listed here leaves the labels as they were, since the caller passes the same
      // structure each time.
      default: break;
    }
    return;
  }
  if (mg == mgZ) {
    switch (dZ) {
      case 0:
        l.combo = false;
        frequences();
        // As for the Bode gain, the linear scale compares the two cursors by a ratio and the
        // logarithmic one by a difference.
        if (typeEchZZ == 0) bas(829, {"Z[1] = ", "Z[2] = ", "Z[2]/Z[1] = ", ""});
        else if (typeEchZZ == 1) bas(830, {"Log[[|Z|]][1] = ", "Log[[|Z|]][2] = ", "//2D//1Log[[|Z|]] = ", ""});
        break;
      case 3:
        l.combo = false;
        frequences();
        bas(833, {"//2f//1[[Z]][1] = ", "//2f//1[[Z]][2] = ", "//2Df//1[[Z]] = ", ""});
        break;
      case 4:
        l.combo = false;
        haut(831, 3, {"Re[[Z]][1] = ", "Re[[Z]][2] = ", "//2D//1Re[[Z]] = ", ""});
        bas(832, {"Im[[Z]][1] = ", "Im[[Z]][2] = ", "//2D//1Im[[Z]] = ", ""});
        break;
      default: break;
    }
  }
}

// Spreads n rows so that the gaps above, between and below them are equal. With a client height of
// 144, a title of 22 and 4 rows of 24, the gap is (144 - 22 - 96) / 5 = 5 and the rows start at
// 27, 56, 85 and 114. The division drops the remainder, which ends up below the last row.
TRangeesPanneau DisposeRangees(int hauteurClient, int hauteurTitre, int n, int hEdit) {
  TRangeesPanneau r;
  // Also keeps the division below away from n + 1 = 0; the result then keeps its default values.
  if (n <= 0) return r;
  r.espa = (hauteurClient - hauteurTitre - n * hEdit) / (n + 1);
  r.top = r.espa + hauteurTitre;
  // tops holds four entries, so further rows count in the gap but get no position.
  for (int i = 0; i < n && i < 4; ++i) r.tops[static_cast<std::size_t>(i)] = (r.espa + hEdit) * i + r.top;
  return r;
}

// Only the first marker is cut: "3//u[1]" gives "u[1]". Since "//" also introduces codes inside
// the scientific text, an item whose text contains such codes needs its own prefix in front, or
// the first code would be taken for the marker.
QString TexteItemVoie(const QString& item) {
  const int k = item.indexOf(QStringLiteral("//"));
  return k < 0 ? item : item.mid(k + 2);
}

// The bracket is what marks a subscript: a text height of 16 gives 24 for "u[1]" and 16 for "u".
int HauteurItemVoie(const QString& item, int hauteurTexte) {
  return item.contains(QLatin1Char('[')) ? hauteurTexte * 3 / 2 : hauteurTexte;
}

QImage DessineRangeeMesure(QSize taille, const QString& texte, int hEdit) {
  QImage image(taille, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  canvas.Pen.Color = kNoir;
  canvas.Brush.SetColor(kBlanc);
  canvas.Brush.SetStyle(platform::bsSolid);
  canvas.Rectangle(0, 0, taille.width(), taille.height());
  // An empty text still gives the white box with its black border, so a row without a value looks
  // blank rather than missing.
  if (texte.isEmpty()) return image;
  TTexteScientifique t;
  // The text sizes and its offset follow the row: for a row of 24 they are 18, 23 and 2 pixels
  // from the top. The two leading spaces keep the text off the left border.
  t.setParametres(0, 0, kNoir, kSansFond, kGris, QStringLiteral("arial"), QStringLiteral("symbol"), hEdit * 3 / 4,
                  hEdit * 39 / 40);
  t.ecritFormuleG(canvas, 0, hEdit / 12, QStringLiteral("  ") + texte);
  return image;
}

// ---- The window -------------------------------------------------------------------------------

TFicheOscillo_QL7_MesuresEcran::TFicheOscillo_QL7_MesuresEcran(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_MesuresEcran"));
  setFixedSize(kLargeurFenetreMesuresEcran, kHauteurFenetreMesuresEcran);
  QPalette p = palette();
  p.setColor(QPalette::Window, platform::ToQColor(kCouleurFenetreMesuresEcran));
  setPalette(p);
  setAutoFillBackground(true);

  PanelX = new QWidget(this);
  PanelX->setObjectName(QStringLiteral("PanelX"));
  PanelY = new QWidget(this);
  PanelY->setObjectName(QStringLiteral("PanelY"));
  LabelTitreX = NouveauTitre(PanelX, QStringLiteral("LabelTitreX"));
  LabelTitreY = NouveauTitre(PanelY, QStringLiteral("LabelTitreY"));
  // The label columns are created before the rows and the channel list, so these lie above them.
  // The order matters for I1Y, which is as wide as its panel and would otherwise cover the values.
  I1X = NouvelleImage(PanelX, QStringLiteral("I1X"));
  I1Y = NouvelleImage(PanelY, QStringLiteral("I1Y"));
  for (int i = 0; i < 4; ++i) {
    editX[static_cast<std::size_t>(i)] = NouvelleImage(PanelX, QStringLiteral("editX[%1]").arg(i));
    editY[static_cast<std::size_t>(i)] = NouvelleImage(PanelY, QStringLiteral("editY[%1]").arg(i));
  }
  CBAxes = new TComboVoies(PanelY);
  CBAxes->setObjectName(QStringLiteral("CBAxes"));
  CBAxes->setItemDelegate(new TDessinItemsVoies(CBAxes));
  QFont fc(QStringLiteral("Arial"));
  fc.setPixelSize(hEditPY * 2 / 3);
  CBAxes->setFont(fc);
  BFermerMesuresSurEcran = new QPushButton(this);
  BFermerMesuresSurEcran->setObjectName(QStringLiteral("BFermerMesuresSurEcran"));
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(8, 345, 32, 32);

  // Panels and columns.
  const int largeur = width() - 28;
  PanelX->setGeometry(8, 8, largeur, 144);
  PanelY->setGeometry(8, 160, largeur, 175);
  // Labels and values share the panel's width on a scale of 255: for a width of 255 the values
  // start at 80 and end at 234, leaving a margin on the right.
  xL = Round32(largeur * 80.0 / 255);
  const int lEdit = Round32(largeur * 154.0 / 255);
  LabelTitreX->setGeometry(0, 0, largeur, kHauteurTitre);
  LabelTitreY->setGeometry(0, 0, largeur, kHauteurTitre);
  for (int i = 0; i < 4; ++i) {
    // Only the column and the width are final here; DisposeRangees sets the vertical place once
    // the mode has fixed the number of rows.
    editX[static_cast<std::size_t>(i)]->setGeometry(xL, 0, lEdit, hEditPX);
    editY[static_cast<std::size_t>(i)]->setGeometry(xL, 0, lEdit, hEditPY);
  }
  // As high as the value rows whose place it takes.
  CBAxes->setGeometry(xL, 0, lEdit, hEditPY);
  const QColor fond = platform::ToQColor(kCouleurFenetreMesuresEcran);
  I1X->Dimensionne(QSize(xL, PanelX->height() - kHauteurTitre), fond);
  I1X->move(1, kHauteurTitre);
  I1Y->Dimensionne(QSize(largeur, PanelY->height() - kHauteurTitre), fond);
  I1Y->move(1, kHauteurTitre);
  BFermerMesuresSurEcran->setGeometry((width() - 90) / 2, 350, 90, 26);

  QObject::connect(BFermerMesuresSurEcran, &QPushButton::clicked, this, [this] { BFermerMesuresSurEcranClick(); });
  QObject::connect(CBAxes, &QComboBox::currentIndexChanged, this, [this](int item) {
    // The host hears only of the user's choices: changes made by setVoies and setItemVoie are
    // blocked, and an index of -1 means that the list has no choice.
    if (!bloqueCombo_ && hote_ != nullptr && item >= 0) hote_->voieChoisie(item);
  });
  // The filter catches right clicks on these two controls for the help.
  CBAxes->installEventFilter(this);
  I1X->installEventFilter(this);
  MAJTextes();
}

void TFicheOscillo_QL7_MesuresEcran::MAJTextes() {
  setWindowTitle(TextesUI[422]);
  BFermerMesuresSurEcran->setText(TextesUI[281]);
}

// Applies the computed layout to both panels and keeps the gaps and first positions, which the
// label writing and the channel list need. It must run after the row counts have been set from the
// labels.
void TFicheOscillo_QL7_MesuresEcran::DisposeRangees() {
  auto dispose = [](QWidget* panneau, int n, int hEdit, std::array<TImageGraphe*, 4>& rangees, int& espa, int& top) {
    const TRangeesPanneau r = ::DisposeRangees(panneau->height(), kHauteurTitre, n, hEdit);
    espa = r.espa;
    top = r.top;
    for (int i = 0; i < 4; ++i) {
      TImageGraphe* e = rangees[static_cast<std::size_t>(i)];
      // Rows beyond the count are only hidden; they keep their old place and bitmap until a mode
      // uses them again.
      if (i < n) {
        e->move(e->x(), r.tops[static_cast<std::size_t>(i)]);
        e->Dimensionne(QSize(e->width(), hEdit), Qt::white);
      }
      e->setVisible(i < n);
    }
  };
  dispose(PanelX, nbEditPX, hEditPX, editX, espaPX, topX);
  dispose(PanelY, nbEditPY, hEditPY, editY, espaPY, topY);
  if (libelles.combo) {
    // The channel list takes the lower panel's third row.
    CBAxes->move(CBAxes->x(), kHauteurTitre + 3 * espaPY + 2 * hEditPY);
    editY[2]->hide();
  }
  CBAxes->setVisible(libelles.combo);
  I1X->move(I1X->x(), topX);
  I1Y->move(I1Y->x(), topY);
  // The label columns cleared in the window's colour.
  I1X->Bitmap().fill(platform::ToQColor(kCouleurFenetreMesuresEcran));
  I1Y->Bitmap().fill(platform::ToQColor(kCouleurFenetreMesuresEcran));
}

// The order is fixed: labels give the row counts, the counts give the layout, and the layout gives
// the heights at which the labels are written. The abscissa's name comes last, as it is drawn into
// the label column that the layout has just cleared.
void TFicheOscillo_QL7_MesuresEcran::setMode(const TDonnees& dm, int modeSourisBode, int modeSourisZ) {
  PanelX->show();
  PanelY->show();
  LibellesMesures(libelles, dm.modeGeneral, modeSourisBode, modeSourisZ, dm.typeEchBodeGain, dm.typeEchZZ);
  LabelTitreX->setText(libelles.titreX);
  LabelTitreY->setText(libelles.titreY);
  nbEditPX = libelles.nbEditPX;
  nbEditPY = libelles.nbEditPY;
  DisposeRangees();
  ecritIntitules();
  if (dm.modeGeneral == mgXY) prepareIntituleUx(dm);
  // Follows the lower panel: 160 + 175 + 15 = 350, the place given at creation.
  BFermerMesuresSurEcran->move(BFermerMesuresSurEcran->x(), PanelY->y() + PanelY->height() + 15);
}

void TFicheOscillo_QL7_MesuresEcran::ecritIntitules() {
  auto ecrit = [](TImageGraphe* colonne, const std::array<QString, 4>& s, const std::array<TImageGraphe*, 4>& rangees,
                  int n, int hEdit, int top, int droite) {
    TCanvas canvas(&colonne->Bitmap());
    TTexteScientifique t;
    t.setParametres(1, 0, kNoir, kSansFond, kNoir, QStringLiteral("arial"), QStringLiteral("symbol"), hEdit * 3 / 4,
                    hEdit * 39 / 40);
    for (int i = 0; i < n && i < 4; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Row positions are relative to the panel and the column starts at top, hence the
      // subtraction. With rows of 24, a column at 27 and a row at 56, the label goes to 4 + 56 -
      // 27 = 33 in the bitmap, that is 4 pixels below the top of its row.
      t.ecritFormuleG(canvas, droite, hEdit / 6 + rangees[k]->y() - top, s[k]);
    }
    colonne->update();
  };
  ecrit(I1X, libelles.s1X, editX, nbEditPX, hEditPX, topX, xL - 1);
  ecrit(I1Y, libelles.s1Y, editY, nbEditPY, hEditPY, topY, xL - 1);
}

// The name shares its bitmap with the labels, so the column is cleared and everything written
// again; drawing only the new name would leave the old one visible beneath it.
void TFicheOscillo_QL7_MesuresEcran::MAJIntituleUx(const TDonnees& dm) {
  if (dm.modeGeneral != mgXY) return;
  I1X->Bitmap().fill(platform::ToQColor(kCouleurFenetreMesuresEcran));
  ecritIntitules();
  prepareIntituleUx(dm);
}

void TFicheOscillo_QL7_MesuresEcran::prepareIntituleUx(const TDonnees& dm) {
  const int a = dm.VoieAbsDo;
  // An abscissa channel outside the record leaves the column without a name.
  if (a < 0 || a >= static_cast<int>(dm.VM.size())) return;
  // A copy, because the next call shortens the string and the record's own header must stay whole.
  QString nom = dm.VM[static_cast<std::size_t>(a)].sEnteteVMX;
  SupprimeJusquaBarre(nom);
  TCanvas canvas(&I1X->Bitmap());
  TTexteScientifique t;
  // Gives the width of the name at text height h, for the search of a height that fits the column.
  // Each call changes t's settings, which is why they are set again with the chosen height before
  // drawing.
  auto largeur = [&](int h) {
    t.setParametres(0, 0, kNoir, kSansFond, kNoir, QStringLiteral("arial"), QStringLiteral("symbol"), h, h);
    t.setTexte(nom);
    t.dimensions(canvas);
    return t.lTexte;
  };
  const int h = HauteurIntituleUx(largeur, I1X->width());
  t.setParametres(0, 0, kNoir, kSansFond, kNoir, QStringLiteral("arial"), QStringLiteral("symbol"), h, h);
  t.ecritFormuleG(canvas, 1, 1, nom);
  I1X->update();
}

void TFicheOscillo_QL7_MesuresEcran::DessineRangees(std::array<TImageGraphe*, 4>& rangees,
                                                    std::array<QString, 4>& memoire,
                                                    const std::vector<QString>& textes) {
  // Texts are matched to rows by position, and rows beyond the given texts keep their last value.
  // With the channel list shown, index 2 falls on the hidden row, so the fourth vertical value
  // must stay at index 3.
  for (std::size_t k = 0; k < textes.size() && k < 4; ++k) {
    TImageGraphe* r = rangees[k];
    memoire[k] = textes[k];
    // The new image has exactly the size of the row, so paintEvent doesn't stretch it.
    r->Bitmap() = DessineRangeeMesure(r->size(), textes[k], r->height());
    // Painted at once instead of at the next turn of the event loop, so the values keep up with a
    // moving cursor.
    r->repaint();
  }
}

void TFicheOscillo_QL7_MesuresEcran::afficheMesuresX(const std::vector<QString>& textes) {
  DessineRangees(editX, textesX, textes);
}

void TFicheOscillo_QL7_MesuresEcran::afficheMesuresY(const std::vector<QString>& textes) {
  DessineRangees(editY, textesY, textes);
}

void TFicheOscillo_QL7_MesuresEcran::setVoies(const QStringList& items, int selection) {
  // Clearing and filling the list change the current index several times (Qt selects the first
  // item added to an empty list). Unblocked, each valid index would reach the host as a choice by
  // the user.
  bloqueCombo_ = true;
  CBAxes->clear();
  CBAxes->addItems(items);
  CBAxes->setCurrentIndex(selection);
  bloqueCombo_ = false;
}

void TFicheOscillo_QL7_MesuresEcran::setItemVoie(int selection) {
  bloqueCombo_ = true;
  // An index past the end clears the selection, and the face is then drawn empty.
  CBAxes->setCurrentIndex(selection < CBAxes->count() ? selection : -1);
  bloqueCombo_ = false;
}

void TFicheOscillo_QL7_MesuresEcran::montrer(QPoint position) {
  // Moved before it is shown, so that it doesn't appear first at its old place.
  move(position);
  show();
  raise();
}

void TFicheOscillo_QL7_MesuresEcran::auPremierPlan() {
  raise();
  repaint();
}

void TFicheOscillo_QL7_MesuresEcran::BFermerMesuresSurEcranClick() {
  // Lets hideEvent report this hide to the host; with the flag still set, the window would vanish
  // without the host knowing.
  bloqueHide = false;
  hide();
}

void TFicheOscillo_QL7_MesuresEcran::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hide by the system (the owner minimised) or by the measurement window changes nothing.
  if (event->spontaneous() || bloqueHide) return;
  if (hote_ != nullptr) hote_->fenetreCachee();
}

void TFicheOscillo_QL7_MesuresEcran::closeEvent(QCloseEvent* event) {
  // The user's close is a hide of the user's.
  bloqueHide = false;
  QWidget::closeEvent(event);
}

bool TFicheOscillo_QL7_MesuresEcran::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() == QEvent::MouseButtonRelease && (objet == CBAxes || objet == I1X)) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    if (souris->button() == Qt::RightButton && hote_ != nullptr) hote_->aide(kAideFenetreMesuresEcran);
  }
  // The click is not consumed: the control still receives the release after the help has been
  // asked for.
  return QWidget::eventFilter(objet, evenement);
}
