/*
 * Redraws the previews of the saved image and of the printed page in passes, repeated while a
 * newer request is pending and no abandon is set. A pass paints a waiting background, has the host
 * lay out the page, draw it with its legends and reduce it, then composes the result and copies it
 * to the graph image. The steps share the layout, the bitmaps and the flags, so their order
 * matters: the layout comes before whatever reads its sizes, and the full-size drawings come
 * before their reduction.
 */
#include "measurements/render/page_previews.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "measurements/render/drawing_presets.h"
#include "platform/numerics.h"

namespace {

// The page is shown reduced beyond this ratio; the status line speaks of a reduction beyond
// the second.
constexpr float kSeuilReduction = 1.0001f;
constexpr float kSeuilMessage = 1.001f;

// A zero image width gives "0" instead of a division by zero; 400 of 1600 pixels gives "25".
QString PourCent(int larDApEnr, int larEnrOsc) {
  if (larEnrOsc == 0) return QStringLiteral("0");
  return QString::number(platform::Round32(static_cast<long double>(larDApEnr) * 100 / larEnrOsc));
}

// A number in the general form with `chiffres` significant digits and the locale's separator.
QString GeneralApercu(double x, int chiffres) {
  QString t = QString::number(x, 'g', chiffres);
  t.replace(QLatin1Char('.'), SeparateurDecimal);
  return t;
}

// A QRect made from two corners includes the second one: Left 10 and Right 110 give 101 columns.
QRect RectangleApercu(const TRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

// Clears the preview flags that tell a redraw is running, on every way out of it.
class TFinApercu {
 public:
  explicit TFinApercu(TDrapeauxApercu& d) : d_(d) {}
  // Leaves redessinerApercu as it stands; only the running and abandon flags are reset.
  ~TFinApercu() {
    d_.apercuEnCours = false;
    d_.abandonApercu = false;
  }
  TFinApercu(const TFinApercu&) = delete;
  TFinApercu& operator=(const TFinApercu&) = delete;

 private:
  TDrapeauxApercu& d_;
};

void Dimensionne(QImage& image, QSize taille) {
  // A bitmap that already fits keeps its pixels; a new one has undefined contents until it is
  // painted.
  if (image.size() != taille || image.format() != QImage::Format_RGB888)
    image = QImage(taille, QImage::Format_RGB888);
}

}  // namespace

QString MessageApercuEnr(float coRedEnrOsc, int larDApEnr, int larEnrOsc) {
  if (coRedEnrOsc > kSeuilMessage)
    return TextesUI[483] + QStringLiteral(" ") + PourCent(larDApEnr, larEnrOsc) + QStringLiteral(" %");
  return TextesUI[484];
}

QString MessageApercuReduit(float coRedEnrOsc, int larDApEnr, int larEnrOsc) {
  if (coRedEnrOsc > kSeuilMessage)
    return FormateTexte(TexteAnnexe(TAnnexe::ApercuReduit), {PourCent(larDApEnr, larEnrOsc)});
  return TexteAnnexe(TAnnexe::TailleReelle);
}

double TeinteAttente(int x, int W) {
  // For the painted columns 0 to W the divisor falls from W/2 to W/6 (300 to 100 when W is 600),
  // so it reaches zero only at x = 1.5 W. The phase grows to 12π at x = W: six waves that narrow
  // towards the right, with tints between 0 and 30.
  const double diviseur = W / 2.0 - x / 3.0;
  if (diviseur == 0) return 15;
  const double v = (std::sin(2 * std::numbers::pi / diviseur * x) + 1) * 15;
  return std::isfinite(v) ? v : 15;
}

void PeintAttente(QImage& image) {
  const int W = image.width();
  if (W <= 0 || image.height() <= 0) return;
  QPainter p(&image);
  for (int x = 0; x <= W; ++x) {
    const auto v = static_cast<float>(TeinteAttente(x, W));
    p.setPen(platform::ToQColor(EclaircitCouleur(kCouleurFondRelative, v)));
    p.drawLine(x, 0, x, image.height() - 1);
  }
}

TChampsImpression ChampsImpression(const TMiseEnPage& p, int modeGeneral, int TBImpBodeTaille, float EpCourbes) {
  TChampsImpression c;
  const double a = p.a;
  // Pixels divided by pixels per millimetre, then by 10, give centimetres: 570 pixels at 5.7 per
  // millimetre show as 10.
  c.EditImpHauteur = GeneralApercu(p.hauImpOscBmEI / a / 10, 3);
  c.EditImpLargeur = GeneralApercu(p.larImpOscBmEI / a / 10, 3);
  // The block's place is measured from the printable area, so the unprintable margin is added to
  // give the distance from the paper's edge.
  c.EditImpMargeGau = GeneralApercu(static_cast<double>(p.x1PosI) / 10 + static_cast<double>(p.mGauImm) / 10, 3);
  c.EditImpMargeSup = GeneralApercu(static_cast<double>(p.y1PosI) / 10 + static_cast<double>(p.mSupImm) / 10, 3);
  c.EditEpCourbes = GeneralApercu(EpCourbes, 3) + QStringLiteral(" mm");
  // Only one of the two scale fields is filled, the other stays empty. The Bode size is in per
  // mille, so 855 shows as 85.5%.
  if (modeGeneral >= 0 && modeGeneral <= 2) c.EditEchImp = GeneralApercu(p.echImmPD, 3) + QStringLiteral(" mm/div");
  else c.EditTailleImpBode = GeneralApercu(TBImpBodeTaille / 10.0, 15) + QStringLiteral("%");
  return c;
}

TApercusPage::TApercusPage(THoteApercus& hote, TMiseEnPage& page, TDrapeauxApercu& drapeaux)
    : hote_(hote), page_(page), drapeaux_(drapeaux) {}

void TApercusPage::dessineApercuEnrOsc(QImage& sur) {
  const QImage& image = page_.coRedEnrOsc > 1 ? bitmaps.bmApercu0 : bitmaps.bmEI;
  if (image.isNull() || sur.isNull()) return;
  QPainter p(&sur);
  p.drawImage(QPoint(page_.rectDApercu.Left, page_.rectDApercu.Top), image);
}

void TApercusPage::copieApercu(const QImage& source, QPoint destination) {
  QImage& graphe = hote_.iGrapheE();
  if (source.isNull() || graphe.isNull()) return;
  QPainter p(&graphe);
  p.drawImage(destination, source);
}

void TApercusPage::dessineApercuEnrGlobalOsc1() {
  passes = 0;
  // A blocked redraw drops the pending request and returns before the guard exists, leaving the
  // other flags untouched.
  if (hote_.bloqueDessineApercuEnrOsc()) {
    drapeaux_.redessinerApercu = false;
    return;
  }
  const TFinApercu fin(drapeaux_);
  // Setting the request here is what lets the first pass run.
  drapeaux_.redessinerApercu = true;
  while (drapeaux_.redessinerApercu && !drapeaux_.abandonApercu) passeEnr();
}

void TApercusPage::passeEnr() {
  ++passes;
  // Cleared before the drawing, so that a request arriving during the pass survives it and makes
  // the loop run again.
  drapeaux_.redessinerApercu = false;
  drapeaux_.apercuEnCours = true;
  QImage& graphe = hote_.iGrapheE();
  Dimensionne(bitmaps.bmApercuInterX, graphe.size());
  Dimensionne(bitmaps.bmApercu0, graphe.size());
  PeintAttente(graphe);
  // The fields, the message and the choice of branch below all read the sizes and ratio that this
  // layout sets.
  hote_.PrepareDessinBMEIEnrOsc();
  hote_.champsTailleImage(0, page_.larEnrOsc, page_.hauEnrOsc);
  hote_.message(MessageApercuEnr(page_.coRedEnrOsc, page_.larDApEnr, page_.larEnrOsc));
  if (page_.coRedEnrOsc <= kSeuilReduction) {
    drapeaux_.redessinerApercu = false;
    hote_.DessineBMEIEnrOsc(0);
    hote_.dessineLegEnrOscX(bitmaps.bmEI);
    dessineApercuEnrOsc(hote_.iGrapheE());
    // The page kept without its legends, which the quick updates draw on it.
    hote_.DessineBMEIEnrOsc(0);
    hote_.rafraichitGraphe();
    return;
  }
  // The reduction reads both the full-size page and the legend sprite, so both are drawn before
  // it.
  hote_.DessineBMEIEnrOsc(0);
  hote_.DessineBMLegOsc();
  hote_.PrepareApercuEnrOsc();
  // A stopped reduction may be incomplete, so nothing of it is composed; the loop then decides
  // whether another pass follows.
  if (drapeaux_.arretDemande()) return;
  // The work bitmap has the graph image's size here, so the page and legends sit at the same
  // coordinates in both and the rectangle is copied without any shift.
  dessineApercuEnrOsc(bitmaps.bmApercuInterX);
  hote_.dessineApercuEnrLegOscX(bitmaps.bmApercuInterX);
  const QRect r = RectangleApercu(page_.rectDApercu);
  copieApercu(bitmaps.bmApercuInterX.copy(r), r.topLeft());
  hote_.rafraichitGraphe();
}

void TApercusPage::dessineApercuImpGlobalOsc1() {
  passes = 0;
  hote_.message(QString());
  drapeaux_.redessinerApercu = true;
  // Declared before the blocked test, so this way out resets the flags too.
  const TFinApercu fin(drapeaux_);
  if (hote_.bloqueDessineApercuImpOsc()) return;
  while (drapeaux_.redessinerApercu && !drapeaux_.abandonApercu) passeImp();
  hote_.rafraichitGraphe();
}

void TApercusPage::passeImp() {
  ++passes;
  drapeaux_.redessinerApercu = false;
  drapeaux_.apercuEnCours = true;
  QImage& graphe = hote_.iGrapheE();
  Dimensionne(bitmaps.bmApercuInterX, graphe.size());
  hote_.PrepareDessinBMEIImpOsc();
  // The work bitmap is the preview sheet from here on: what is composed on it never reaches the
  // graph image beside the sheet.
  if (!page_.bmApercuInterX.isEmpty()) Dimensionne(bitmaps.bmApercuInterX, page_.bmApercuInterX);
  hote_.champsImpression(ChampsImpression(page_, hote_.modeGeneral(), hote_.TBImpBodeTaille(), hote_.EpCourbes()));
  PeintAttente(hote_.iGrapheE());
  {
    // The sheet with its shadow.
    QImage& g = hote_.iGrapheE();
    if (!g.isNull()) {
      const TRect& r = page_.rectDApercu;
      QPainter p(&g);
      const QColor ombre = platform::ToQColor(0x02909090);
      // The corners are inclusive: with Left 10 and Right 110 the sheet covers columns 10 to 109
      // and the shadow columns 110 to 114. The shadow starts 5 pixels down and 5 pixels in, which
      // gives the raised look.
      p.fillRect(QRect(QPoint(r.Right, r.Top + 5), QPoint(r.Right + 4, r.Bottom + 4)), ombre);
      p.fillRect(QRect(QPoint(r.Left + 5, r.Bottom), QPoint(r.Right + 4, r.Bottom + 4)), ombre);
      p.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), Qt::white);
    }
  }
  hote_.DessineBMEIImpOsc();
  hote_.DessineBMLegOsc();
  hote_.PrepareApercuEnrOsc();
  // After a stop the graph image keeps the blank sheet painted above.
  if (drapeaux_.arretDemande()) return;
  composeFeuille();
}

void TApercusPage::MAJIGrapheEImpOsc(int legende1) {
  // The page itself is not laid out, drawn or reduced again: the picture left by the last
  // reduction is reused, which keeps a legend's move quick.
  if (legende1 >= 0) hote_.MAJRectLegImp(legende1);
  composeFeuille();
  hote_.rafraichitGraphe();
}

void TApercusPage::composeFeuille() {
  QImage& inter = bitmaps.bmApercuInterX;
  if (inter.isNull()) return;
  // The work bitmap starts as a blank sheet (never what its memory held before), and only the
  // sheet's part of it reaches the graph image.
  inter.fill(Qt::white);
  // Without a reduced page the sheet stays white and the legends are still drawn on it.
  if (!bitmaps.bmApercu0.isNull()) {
    QPainter p(&inter);
    p.drawImage(QPoint(0, 0), bitmaps.bmApercu0);
  }
  hote_.dessineApercuImpLegOscX(inter);
  // Only what lies on the sheet: a work bitmap left larger by the image preview would cover the
  // waiting background beside it.
  const TRect& r = page_.rectDApercu;
  // Right and Bottom are excluded here: an 800-pixel work bitmap and a sheet from 10 to 310 copy
  // 300 columns. The test below matters because QImage::copy takes a null rectangle to mean the
  // whole image.
  const int largeur = std::min(inter.width(), r.Right - r.Left), hauteur = std::min(inter.height(), r.Bottom - r.Top);
  if (largeur > 0 && hauteur > 0) copieApercu(inter.copy(0, 0, largeur, hauteur), QPoint(r.Left, r.Top));
}
