/*
 * Links the image and print previews to the measurement window. The methods pass the window's
 * record, screens and page layout to the drawing code, then copy the page it produced into
 * f_.apercus.bitmaps, from which the graph image is composed and repainted. The layout in f_.page
 * comes first: the Prepare methods have it computed, and the page, legend and title drawings read
 * it. The image screen ecranEnrI and the print screen ecranImpAp are kept apart. Where a side
 * window may be absent, the code falls back on default values or does nothing.
 */
#include "measurements/window/image_preview_hosts.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>

#include "measurements/render/image_geometry.h"
#include "measurements/render/legend_drawing.h"
#include "measurements/render/legend_placement.h"
#include "measurements/render/page_titles.h"
#include "measurements/render/print_geometry.h"
#include "measurements/render/text_metrics.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/print_windows.h"
#include "measurements/window/series_table_widget.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

QPoint CoinApercu(const TMiseEnPage& p) { return {p.rectDApercu.Left, p.rectDApercu.Top}; }

// A null image on either side is skipped, since a painter cannot open on one. The image is copied
// unscaled, its top left corner at ou.
void DessineSur(QImage& cible, QPoint ou, const QImage& image) {
  if (cible.isNull() || image.isNull()) return;
  QPainter p(&cible);
  p.drawImage(ou, image);
}

}  // namespace

// Replays the graph's divisions and limits on a page's screen, so that both show the same
// graduations. For Bode and impedance the dimensioning comes after the limits are in place. With
// no curve in those modes that part is skipped and the page keeps its earlier limits.
void EcranPageCommeGraphe(TEcranOscillo& page, const TEcranOscillo& g, const TDonnees& dm) {
  page.indexNbDivV_BalXY = g.indexNbDivV_BalXY;
  page.indexNbDivV_Spec = g.indexNbDivV_Spec;
  page.nbDivVO = g.nbDivVO;
  page.nbDivHO = g.nbDivHO;
  page.nbDivSpec_h = g.nbDivSpec_h;
  page.nbDivSpec_v = g.nbDivSpec_v;
  page.nbDivSpec_vS = g.nbDivSpec_vS;
  page.nbDivSpec_vC = g.nbDivSpec_vC;
  page.typeEchSPECAmplE = g.typeEchSPECAmplE;
  page.typeEchSPECFreqE = g.typeEchSPECFreqE;
  page.ppdOh = g.ppdOh;
  page.ppdOv = g.ppdOv;
  if (dm.modeGeneral == mgBode && dm.nbCourbesBode > 0) {
    const auto& m = dm.ModesBode;
    page.PrepareQuadBodeZV(g.fg1BodeZ, g.fg2BodeZ);
    page.PrepareQuadBodeHTrGain(g.Trg1, g.Trg2, g.gg1, g.gg2, g.phaseG1, g.phaseG2, 0.5f, dm.typeEchBodeGain);
    page.prepareQuadBodeNyquist(g.ReNyqG1, g.ReNyqG2, g.ImagNyqG1, g.ImagNyqG2);
    page.dimensionnementBode(m[0], m[1], m[2], m[3], dm.typeEchBodeGain, dm.typeEchBodeZFreq);
  } else if (dm.modeGeneral == mgZ && dm.nbCourbesZ > 0) {
    const auto& m = dm.ModesZ;
    page.PrepareQuadBodeZV(g.fg1BodeZ, g.fg2BodeZ);
    page.PrepareQuadZHorZ(g.Z1Ut, g.Z2Ut, g.LogZ1Ut, g.LogZ2Ut, g.PhiZ1, g.PhiZ2, g.propZZ_Phase, dm.typeEchZZ);
    page.prepareQuadZNyq(g.ReZ1, g.ReZ2, g.ImZ1, g.ImZ2);
    page.dimensionnementZ(m[0], m[1], m[2], m[3], m[4], dm.typeEchBodeZFreq, dm.typeEchZZ);
  }
}

TOptionsImage THoteImageFenetre::options() const {
  return f_.fenetreImage != nullptr ? f_.fenetreImage->Options() : TOptionsImage{};
}

// This is a reference to the widget's own bitmap: drawing into it changes the graph image in
// memory, and rafraichitGraphe brings it to the screen.
QImage& THoteImageFenetre::iGrapheE() { return f_.c.iGrapheE->Bitmap(); }

void THoteImageFenetre::rafraichitGraphe() { f_.c.iGrapheE->repaint(); }

// The text is kept in the sub-modes as well as shown. repaint() draws it at once, without waiting
// for the event loop, so it appears even ahead of a long drawing.
void THoteImageFenetre::message(const QString& texte) {
  if (f_.outils != nullptr) f_.outils->sousModes.EditMessageA = texte;
  f_.c.EditMessageA->setText(texte);
  f_.c.EditMessageA->repaint();
}

bool THoteImageFenetre::bloqueDessineApercuEnrOsc() const {
  return f_.outils != nullptr && f_.outils->sousModes.bloqueDessineApercuEnrOsc;
}

bool THoteImageFenetre::bloqueDessineApercuImpOsc() const {
  return f_.outils != nullptr && f_.outils->sousModes.bloqueDessineApercuImpOsc;
}

int THoteImageFenetre::modeGeneral() const { return f_.DM2.modeGeneral; }

int THoteImageFenetre::sousMode() const { return f_.modeExpGeneral(); }

int THoteImageFenetre::modeGeneralImage() const { return f_.DM2.modeGeneral; }

int THoteImageFenetre::optionCLImage() const { return f_.ecranEnrI.optionCL; }

void THoteImageFenetre::PrepareDessinBMEIEnrOsc() {
  // The one-pixel image just gives a canvas on which to measure text in the legends' font.
  QImage support(1, 1, QImage::Format_RGB32);
  platform::TCanvas canvas(&support);
  canvas.Font = f_.dessinPage.fontEnrOscX;
  TMesuresCanvas mesures(canvas);
  ::PrepareDessinBMEIEnrOsc(f_.DM2, f_.ecranEnrI, options(), f_.dessinPage.fzEnrOsc, iGrapheE().size(), mesures,
                            f_.page);
  // Under the image-saving window where it stands, the preview goes into the part of the graph
  // image that the window leaves in sight.
  const QSize libre = ZoneApercuLibre(iGrapheE().size(), CouvertParFenetreImage(),
                                      QSize(f_.page.larEnrOsc, f_.page.hauEnrOsc));
  // The free area is worked out from the page size that the first layout gave, so a second layout
  // is needed when that area differs from the graph image; it replaces the first in f_.page.
  if (libre != iGrapheE().size())
    ::PrepareDessinBMEIEnrOsc(f_.DM2, f_.ecranEnrI, options(), f_.dessinPage.fzEnrOsc, libre, mesures, f_.page);
  // The title strip takes the layout's size.
  const QSize bande = f_.page.bmEITitre.expandedTo(QSize(1, 1));
  // The size is at least 1 x 1, so the strip is not a null image. A strip of the right size is
  // kept; a new one has undefined pixels until the title is drawn.
  if (f_.bandesTitre.bmEITitre.size() != bande) f_.bandesTitre.bmEITitre = QImage(bande, QImage::Format_RGB888);
}

void THoteImageFenetre::PrepareDessinBMEIImpOsc() {
  TFenetresImpression* impression = f_.Impression();
  if (impression == nullptr) return;
  TFicheOscillo_QL7_ImprimerX& fenetre = *impression->ImprimerX();
  QImage support(1, 1, QImage::Format_RGB32);
  platform::TCanvas canvas(&support);
  canvas.Font = f_.dessinPage.fontEnrOscX;
  TMesuresCanvas mesures(canvas);
  const TOptionsImage composition = impression->composition();
  TEntreesImpression e{f_.DM2,
                       f_.ecranImpAp,
                       f_.ecranOExp,
                       ParametresImprimante(),
                       composition,
                       fenetre.options,
                       f_.series != nullptr ? f_.series->tableau.sMaxEntete : QString(),
                       f_.dessinPage.fzEnrOsc,
                       iGrapheE().size(),
                       mesures,
                       fenetre.locale};
  // The flag is read ahead of the layout, so the test after it uses the value that stood before
  // the call.
  const bool ajustee = f_.page.ajustePage;
  ::PrepareDessinBMEIImpOsc(e, f_.page, bloqueDessineApercuImpOsc());
  // A fitted scale shows in the scale track bar and its field.
  if (ajustee) fenetre.MontreEchelle();
}

void THoteImageFenetre::champsImpression(const TChampsImpression& champs) {
  TFicheOscillo_QL7_ImprimerX* fenetre = f_.ImprimerX();
  if (fenetre == nullptr) return;
  fenetre->EditImpLargeur->setText(champs.EditImpLargeur);
  fenetre->EditImpHauteur->setText(champs.EditImpHauteur);
  fenetre->EditImpMargeGau->setText(champs.EditImpMargeGau);
  fenetre->EditImpMargeSup->setText(champs.EditImpMargeSup);
  fenetre->EditEpCourbes->setText(champs.EditEpCourbes);
  // An empty text here means no new value, and the field keeps what it shows; the five fields
  // above are overwritten in any case.
  if (!champs.EditEchImp.isEmpty()) fenetre->EditEchImp->setText(champs.EditEchImp);
  if (!champs.EditTailleImpBode.isEmpty()) fenetre->EditTailleImpBode->setText(champs.EditTailleImpBode);
}

int THoteImageFenetre::TBImpBodeTaille() const {
  const TFicheOscillo_QL7_ImprimerX* fenetre = f_.ImprimerX();
  // Without print windows, the track bar's starting position.
  return fenetre != nullptr ? fenetre->TBImpBodeTaille->value() : 1000;
}

float THoteImageFenetre::EpCourbes() const {
  const TFenetresImpression* impression = f_.Impression();
  // Without print windows, the print windows' starting thickness (mm).
  return impression != nullptr ? impression->EpCourbesMm : 0.2f;
}

// Draws the sheet with the print windows' own composition, or with the image options when there
// are none. The last line hands the new sheet to the preview bitmaps, which would otherwise still
// hold the previous one.
void THoteImageFenetre::DessineBMEIImpOsc() {
  const TFenetresImpression* impression = f_.Impression();
  const TOptionsImage composition = impression != nullptr ? impression->composition() : options();
  f_.dessinPage.DessineBMEIImpOsc(f_.ecranImpAp, f_.page, composition, EpCourbes());
  gardeEchec();
  f_.apercus.bitmaps.bmEI = f_.dessinPage.bmEI;
}

void THoteImageFenetre::MAJRectLegImp(int legende) {
  TPlacementLegendes(f_.DM2, f_.ecranEnrI, f_.ecranImpAp, f_.page).MAJRectLegImp(legende);
}

void THoteImageFenetre::champsTailleImage(int, int larEnrOsc, int hauEnrOsc) {
  if (f_.fenetreImage != nullptr) f_.fenetreImage->champsTaille(larEnrOsc, hauEnrOsc);
}

// Common set-up of the three legend drawings below: it builds the drawer from the current layout
// and a canvas on sur, then lets the caller's lambda choose the drawing. The options stay in a
// local for as long as the drawer is in use. A null image is left alone.
template <typename F>
void THoteImageFenetre::legendes(QImage& sur, F dessine) {
  if (sur.isNull()) return;
  const TOptionsImage o = options();
  TDessinLegendes d(f_.DM2, o, f_.page, f_.ecranEnrI, f_.ecranImpAp, f_.dessinPage.fontEnrOscX, f_.dessinPage.fzEnrOsc,
                    f_.dessinPage.bmApercuLeg0);
  platform::TCanvas c(&sur);
  dessine(d, c);
}

// To be called right after a page drawing, while messageEchec still tells of that drawing. An
// empty message leaves the caption as it is.
void THoteImageFenetre::gardeEchec() {
  // A page the memory could not hold: the window says why in its caption.
  if (!f_.dessinPage.messageEchec.isEmpty() && f_.fenetreImage != nullptr)
    f_.fenetreImage->setWindowTitle(f_.dessinPage.messageEchec);
}

void THoteImageFenetre::DessineBMEIEnrOsc(int mode1) {
  f_.dessinPage.DessineBMEIEnrOsc(mode1, f_.ecranEnrI, f_.page, options());
  gardeEchec();
  f_.apercus.bitmaps.bmEI = f_.dessinPage.bmEI;
}

void THoteImageFenetre::dessineLegEnrOscX(QImage& sur) {
  legendes(sur, [](TDessinLegendes& d, platform::TCanvas& c) { d.dessineLegEnrOscX(c); });
}

void THoteImageFenetre::dessineApercuEnrLegOscX(QImage& sur) {
  legendes(sur, [](TDessinLegendes& d, platform::TCanvas& c) { d.dessineApercuEnrLegOscX(c); });
}

void THoteImageFenetre::dessineApercuImpLegOscX(QImage& sur) {
  legendes(sur, [](TDessinLegendes& d, platform::TCanvas& c) { d.dessineApercuImpLegOscX(c); });
}

void THoteImageFenetre::DessineBMLegOsc() {
  // The legends follow the page being composed: the print screen in the print sub-mode, the image
  // screen in the others.
  const TEcranOscillo& page = sousMode() == meImpression ? f_.ecranImpAp : f_.ecranEnrI;
  f_.dessinPage.DessineBMLegOsc(f_.ecranEnrI, page, f_.page, options());
}

void THoteImageFenetre::PrepareApercuEnrOsc() {
  f_.dessinPage.PrepareApercuEnrOsc(f_.page, iGrapheE(), DrapeauxApercu(), sousMode() == meImpression);
  f_.apercus.bitmaps.bmApercu0 = f_.dessinPage.bmApercu0;
}

// Draws the page in mode 1, where the preview uses 0, with the legends added by a callback during
// the drawing; d and o therefore have to outlive that call. The preview's page is replaced on the
// way, and restaureApercu draws it again in mode 0.
QImage THoteImageFenetre::imageComplete() {
  const TOptionsImage o = options();
  TDessinLegendes d(f_.DM2, o, f_.page, f_.ecranEnrI, f_.ecranImpAp, f_.dessinPage.fontEnrOscX, f_.dessinPage.fzEnrOsc,
                    f_.dessinPage.bmApercuLeg0);
  // The legends go on the page before its conversion to the file's format.
  const QImage image =
      f_.dessinPage.DessineBMEIEnrOsc(1, f_.ecranEnrI, f_.page, o, [&d](platform::TCanvas& c) { d.dessineLegEnrOscX(c); });
  gardeEchec();
  f_.apercus.bitmaps.bmEI = f_.dessinPage.bmEI;
  return image;
}

void THoteImageFenetre::restaureApercu() { DessineBMEIEnrOsc(0); }

// Gives the image window's frame in the graph's own coordinates, by taking the graph's screen
// origin away from the window's screen position: a graph at (100, 50) and a window at (300, 80)
// give (200, 30). A missing or hidden window gives an empty rectangle, which intersects nothing.
QRect THoteImageFenetre::CouvertParFenetreImage() const {
  const QWidget* fenetre = f_.fenetreImage;
  if (fenetre == nullptr || !fenetre->isVisible()) return {};
  return fenetre->frameGeometry().translated(-f_.c.iGrapheE->mapToGlobal(QPoint(0, 0)));
}

void THoteImageFenetre::fenetreMontree() {
  const TRect& r = f_.page.rectDApercu;
  // A QRect built from two corners includes both: Left 10 and Right 109 give 100 columns.
  const QRect apercu(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
  if (sousMode() == meImage && apercu.intersects(CouvertParFenetreImage())) dessineApercuEnrGlobal();
}

void THoteImageFenetre::dessineApercuEnrGlobal() {
  // The image's screen takes the graph's divisions when the sub-mode is entered and at each
  // whole redraw.
  EcranPageCommeGraphe(f_.ecranEnrI, f_.ecranOExp, f_.DM2);
  f_.apercus.dessineApercuEnrGlobalOsc1();
}

void THoteImageFenetre::dessineApercuImpGlobal() {
  EcranPageCommeGraphe(f_.ecranImpAp, f_.ecranOExp, f_.DM2);
  f_.apercus.dessineApercuImpGlobalOsc1();
}

void THoteImageFenetre::titreApercuEnr() {
  TTitrePage t{f_.dessinPage.fontEnrOscX, f_.dessinPage.fzEnrOsc, f_.page};
  prepareApercuTitreEnrOsc(meImage, f_.bandesTitre, f_.ecranEnrI, f_.ecranImpAp, f_.DM2.modeGeneral, options(), t);
  // Coefficients up to 1.0001 count as full size, which absorbs rounding.
  const bool reduit = f_.page.coRedEnrOsc > 1.0001f;
  // In bmApercu0 the strip goes to the origin when the page is reduced and to the preview's corner
  // at full size; on the graph it goes to the corner in both cases.
  DessineSur(f_.apercus.bitmaps.bmApercu0, reduit ? QPoint(0, 0) : CoinApercu(f_.page), f_.bandesTitre.bmApercuTitre0);
  DessineSur(iGrapheE(), CoinApercu(f_.page), f_.bandesTitre.bmApercuTitre0);
  rafraichitGraphe();
}

void THoteImageFenetre::titreApercuImp() {
  TTitrePage t{f_.dessinPage.fontEnrOscX, f_.dessinPage.fzEnrOsc, f_.page};
  prepareApercuTitreEnrOsc(meImpression, f_.bandesTitre, f_.ecranEnrI, f_.ecranImpAp, f_.DM2.modeGeneral, options(),
                           t);
  const TMiseEnPage& p = f_.page;
  const double co = p.coRedEnrOsc;
  // The divisions below need a positive coefficient. With mGauImm 10, x1PosI 20, a 4 and co 2, x
  // is 30 * 4 / 2 = 60; y adds a further a / co, here 2, rounded by itself.
  if (co > 0) {
    const int x = platform::Round32(static_cast<long double>((p.mGauImm + p.x1PosI) * p.a / co));
    const int y = platform::Round32(static_cast<long double>((p.mSupImm + p.y1PosI) * p.a / co)) +
                  platform::Round32(static_cast<long double>(p.a / co));
    DessineSur(f_.apercus.bitmaps.bmApercu0, QPoint(x, y), f_.bandesTitre.bmApercuTitre0);
  }
  // The sheet recomposed with its legends, on the sheet alone.
  f_.apercus.MAJIGrapheEImpOsc(-1);
  if (!f_.apercus.bitmaps.bmEI.isNull()) {
    // The conversion replaces the pixels, so it has to come before a canvas opens on them.
    if (f_.apercus.bitmaps.bmEI.format() != QImage::Format_RGB888)
      f_.apercus.bitmaps.bmEI = f_.apercus.bitmaps.bmEI.convertToFormat(QImage::Format_RGB888);
    platform::TCanvas c(&f_.apercus.bitmaps.bmEI);
    dessineTitreImpOsc(c, f_.apercus.bitmaps.bmEI.size(), f_.ecranImpAp, f_.DM2.modeGeneral, options(), t);
  }
  rafraichitGraphe();
}

// The size comes from a fresh layout, so asking for it rewrites f_.page.
TTailleImage THoteImageFenetre::PrepareTaille() {
  PrepareDessinBMEIEnrOsc();
  return {f_.page.larEnrOsc, f_.page.hauEnrOsc, f_.page.larDApEnr, f_.page.coRedEnrOsc};
}

void THoteImageFenetre::setOptionCL(int sousMode, int optionCL) {
  (sousMode == meImpression ? f_.ecranImpAp : f_.ecranEnrI).optionCL = optionCL;
}

// The caller receives the live font, not a copy: a change made through the pointer shows in the
// next legend and title drawings.
platform::TFont* THoteImageFenetre::fontEnrOscX() { return &f_.dessinPage.fontEnrOscX; }

int* THoteImageFenetre::fzEnrOsc() { return &f_.dessinPage.fzEnrOsc; }

std::optional<platform::TFont> THoteImageFenetre::dialoguePolice(const platform::TFont& depart) {
  QFont police(depart.Name);
  // QFont needs a size above zero, whereas Height may be negative: -16 gives 16 pixels, and 0
  // gives 1.
  police.setPixelSize(std::max(1, std::abs(depart.Height)));
  police.setBold(depart.Style.Bold);
  police.setItalic(depart.Style.Italic);
  QFontDialog dialogue(police, f_.fenetreImage);
  dialogue.setObjectName(QStringLiteral("FDX"));
  if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
  const QFont choisie = dialogue.selectedFont();
  // Starting from the old font keeps the fields that are not set below, PixelsPerInch among them.
  platform::TFont t = depart;
  t.Name = choisie.family();
  // The stored height: negative, the character height in pixels (at most 80 points).
  const int points = std::min(80, choisie.pointSize() > 0 ? choisie.pointSize() : 8);
  // 12 points at 96 pixels per inch give 12 * 96 / 72 = 16, stored as -16; a choice of 100 points
  // counts as 80 and gives -107.
  t.Height = -platform::Round32(static_cast<long double>(points) * t.PixelsPerInch / 72);
  t.Style.Bold = choisie.bold();
  t.Style.Italic = choisie.italic();
  t.Style.Underline = choisie.underline();
  t.Style.StrikeOut = choisie.strikeOut();
  return t;
}

TListesEnr* THoteImageFenetre::listes() { return f_.series != nullptr ? &f_.series->listes : nullptr; }

void THoteImageFenetre::MAJLD() {
  if (f_.series != nullptr) f_.series->MAJLD();
}

// Sweep and XY share LDX. Both the count and the list are tested, and an empty one gives -1, which
// MAJIGrapheEEnrOscImage takes as no legend to place.
int THoteImageFenetre::premiereLegende() const {
  const TDonnees& d = f_.DM2;
  auto premier = [](const auto& liste, int n) { return n > 0 && !liste.empty() ? static_cast<int>(liste[0]) : -1; };
  switch (d.modeGeneral) {
    case 0:
    case 1: return premier(d.LDX, d.nbLDX);
    case 2: return premier(d.LDS, d.nbLDS);
    case 3: return premier(d.LDB, d.nbLDB);
    case 4: return premier(d.LDZ, d.nbLDZ);
    default: return -1;
  }
}

// Composes the image preview again in the work bitmap bmApercuInterX: the page first, then the
// rectangle of the given legend, then the legends, and last the copy to the graph. The rectangle
// has to be updated before the legends are drawn, or they would appear at the old place. A
// negative legende leaves the rectangles as they are.
void THoteImageFenetre::MAJIGrapheEEnrOscImage(int legende) {
  TBitmapsApercu& b = f_.apercus.bitmaps;
  TPlacementLegendes placement(f_.DM2, f_.ecranEnrI, f_.ecranImpAp, f_.page);
  const QPoint coin = CoinApercu(f_.page);
  if (f_.page.coRedEnrOsc > 1.0001f) {
    f_.apercus.dessineApercuEnrOsc(b.bmApercuInterX);
    if (legende >= 0) placement.MAJRectLegEnr(legende);
    dessineApercuEnrLegOscX(b.bmApercuInterX);
    const TRect& r = f_.page.rectDApercu;
    const QRect rect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
    // At reduced scale the work bitmap shares the graph image's coordinates, so the part cut out
    // at rectDApercu goes back to the same corner. In the full-size branch the page sits at the
    // origin instead.
    DessineSur(iGrapheE(), coin, b.bmApercuInterX.copy(rect));
  } else {
    DessineSur(b.bmApercuInterX, QPoint(0, 0), b.bmEI);
    if (legende >= 0) placement.MAJRectLegEnr(legende);
    dessineLegEnrOscX(b.bmApercuInterX);
    // Only the page's part of the work bitmap: the rest holds nothing drawn.
    DessineSur(iGrapheE(), coin, b.bmApercuInterX.copy(QRect(QPoint(0, 0), b.bmEI.size())));
  }
  rafraichitGraphe();
}

void THoteImageFenetre::MAJIGrapheEImpOsc(int legende) { f_.apercus.MAJIGrapheEImpOsc(legende); }

void THoteImageFenetre::repeintMesures() { f_.repaint(); }

void THoteImageFenetre::EnregistrerImage() {
  if (f_.outils != nullptr) f_.outils->commandes.EnregistrerImage();
}

void THoteImageFenetre::CopiePressePapiers() {
  if (f_.outils != nullptr) f_.outils->commandes.CopiePressePapiers();
}

void THoteImageFenetre::information(const QString& texte) { f_.hotesOutils.information(texte); }

void THoteImageFenetre::aide(int sujet) { static_cast<THoteCommandes&>(f_.hotesOutils).aide(sujet); }

void THoteImageFenetre::prendFocus() { f_.activateWindow(); }

void THoteImageFenetre::normaliseFenetresDessus() { f_.hotesOutils.normaliseFenetresDessus(); }

void THoteImageFenetre::restaureFenetresDessus() { f_.hotesOutils.restaureFenetresDessus(); }

void THoteImageFenetre::fenetreCachee() {
  if (f_.outils == nullptr) return;
  // The sub-modes learn of the closing first, so that MontreEtat shows the state that follows from
  // it.
  f_.outils->sousModes.FenetreLateraleCachee(meImage);
  f_.outils->MontreEtat();
  // The status line tells the table's series count again, no longer the preview's size.
  f_.placePanneauInfo();
}

// Without print windows the answer is false.
bool THoteImageFenetre::impressionEnCours() const {
  return f_.Impression() != nullptr && f_.Impression()->impressionEnCours();
}
