// The slow frames drawn read by read on the GDI layers.
#include "scope/display/slow_sweep_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/canvas/image_copy.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

// Does nothing unless both images exist with the same size and format, since one byte offset
// serves source and destination. A rectangle reaching past the edges is cut to the image, so
// callers may pass strips that start at a negative column.
void CopieRectangle(QImage& dst, const QImage& src, const QRect& r) {
  if (dst.isNull() || src.isNull() || dst.size() != src.size() || dst.format() != src.format()) return;
  const QRect zone = r.intersected(dst.rect());
  if (zone.isEmpty()) return;
  // Whole bytes per pixel: at 32 bits a pixel, a strip starting at column 100 begins 400 bytes
  // into the row.
  const int octets = src.depth() / 8;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    std::memcpy(dst.scanLine(y) + zone.left() * octets, src.constScanLine(y) + zone.left() * octets,
                static_cast<std::size_t>(zone.width() * octets));
}

namespace {

// The index at which the value of point j is stored: one point earlier in the threshold form.
std::int64_t IndexValeurLente(std::int64_t j, bool seuil) { return std::max<std::int64_t>(0, seuil ? j - 1 : j); }

// The time is multiplied out in double and narrowed to float only at the end, so a large point
// index loses no precision on the way.
int XPointLent(std::int64_t j, const TEcranOscillo& e, const TDonnees& dm) {
  return xeOsc(static_cast<float>(static_cast<double>(j) * dm.dtDo), e, dm);
}

}  // namespace

// The colour comes from the connection listed for slot i; when the slot has no entry or its entry
// is outside clsV, the colour of channel i is taken, and white beyond the last channel.
platform::TColor TDessinLent::couleurSlot(std::size_t i) const {
  const auto& etat = aff_.etat;
  if (i < etat.CnxActifsBalXY.size()) {
    const int c = etat.CnxActifsBalXY[i];
    if (c >= 0 && static_cast<std::size_t>(c) < etat.clsV.size()) return etat.clsV[static_cast<std::size_t>(c)];
  }
  return i < aff_.DM1.VM.size() ? aff_.DM1.VM[i].clVMO : platform::clWhite;
}

// Repairs the layers in the order they are built on each other: background into bmEcranX, marks on
// it, then bmEcran1 with its cursors when they are shown, and last the screen.
void TDessinLent::effaceFrontRestant() {
  const QRect front = e_.frontLent;
  // Cleared before the size tests, so a rectangle belonging to layers of another size is dropped
  // and not tried again later.
  e_.frontLent = QRect();
  if (front.isEmpty() || e_.bmEcranX.size() != e_.bmEcran0X.size() || e_.iEcran.size() != e_.bmEcran0X.size())
    return;
  CopieRectangle(e_.bmEcranX, e_.bmEcran0X, front);
  {
    platform::TCanvas c(&e_.bmEcranX);
    c.SelectClipRgn(QRegion(front));
    aff_.DessineCentragesO(c);
    // The clip is set again before each drawing call, so that the marks stay within the front's
    // rectangle whatever clip the call before left on the canvas.
    c.SelectClipRgn(QRegion(front));
    if (aff_.etat.TypeDecl != 0) aff_.dessinePretrigX(c);
    c.SelectClipRgn(std::nullopt);
  }
  if (aff_.curseurs.curseursVisibles && e_.bmEcran1.size() == e_.bmEcranX.size()) {
    CopieRectangle(e_.bmEcran1, e_.bmEcranX, front);
    {
      platform::TCanvas c(&e_.bmEcran1);
      c.SelectClipRgn(QRegion(front));
      aff_.DessineCurseurMesure(c, 21);
      c.SelectClipRgn(std::nullopt);
    }
    CopieRectangle(e_.iEcran, e_.bmEcran1, front);
  } else {
    CopieRectangle(e_.iEcran, e_.bmEcranX, front);
  }
}

// The layers must have the model's size before the rest runs, because dessineLecture draws nothing
// when their sizes differ.
void TDessinLent::debutTrame() {
  TEcranOscillo& E = aff_.EcranO;
  TDonnees& dm = aff_.DM1;
  if (e_.bmEcran0X.isNull() || e_.bmEcran0X.width() != E.larTO || e_.bmEcran0X.height() != E.hauTO ||
      e_.iEcran.size() != e_.bmEcran0X.size() || e_.bmEcranX.size() != e_.bmEcran0X.size())
    e_.dessinNormalEcran(true);
  effaceFrontRestant();
  // Chosen once before the reads: dessineLecture picks envelope or polyline from modeDessinVMO,
  // and both forms carry state from one read to the next.
  if (dm.modeGeneral == mgBalayage && dm.trame >= 0 && dm.trame <= 1)
    aff_.setModeDessinVMO(E, dm, dm.trame, false);
  if (aff_.etat.modePE) {
    // The scales go on the background, so that strips copied back later still hold them, and on
    // the screen, so that they show before the first read. The background must be unshared before
    // it is painted.
    e_.fondEnPropre();
    platform::TCanvas fond(&e_.bmEcran0X);
    aff_.dessineEchelles(fond);
    platform::TCanvas ecran(&e_.iEcran);
    aff_.dessineEchelles(ecran);
  }
  // An XY frame needs no more: dessineLectureXY rebuilds the marks and cursors from the background
  // at each read.
  if (dm.modeGeneral != mgBalayage) return;
  if (e_.bmEcran1.size() != e_.bmEcran0X.size()) e_.bmEcran1 = e_.bmEcranX.copy();
  {
    platform::TCanvas marques(&e_.bmEcran1);
    aff_.DessineCentragesO(marques);
    if (aff_.curseurs.curseursVisibles) {
      aff_.DessineCurseurMesure(marques, 21);
      aff_.EcritMesureTO();
      aff_.EcritMesureUOY();
    }
  }
  platform::TCanvas ecran(&e_.iEcran);
  aff_.DessineCentragesO(ecran);
}

// An empty rectangle means that the layers do not match and nothing was drawn.
QRect TDessinLent::dessineLecture(const TLectureLente& l) {
  TEcranOscillo& E = aff_.EcranO;
  const TDonnees& dm = aff_.DM1;
  if (e_.bmEcran0X.isNull() || e_.bmEcranX.size() != e_.bmEcran0X.size() || e_.iEcran.size() != e_.bmEcran0X.size())
    return {};
  const int xPrecedent = XPointLent(l.premier - 1, E, dm);
  // The old front starts one column after the last point drawn. With that point at x = 100 the
  // front covers 101 to 105; the next read erases from L = 101 and to at least 105, so the old
  // front goes and the curve up to 100 stays.
  const int L = l.premiereLecture ? xPrecedent - 2 : xPrecedent + 1;
  // A read without points (dernier below premier) falls back on the point before it, which redraws
  // the front in place.
  const int R = XPointLent(std::max(l.dernier, l.premier - 1), E, dm) + 5;
  const int hauteur = e_.bmEcran0X.height();
  // The background erases the old front and whatever the previous frame left in the strip.
  CopieRectangle(e_.bmEcranX, e_.bmEcran0X, QRect(QPoint(L, 0), QPoint(R, hauteur - 1)));
  // Everything of this read lies in the strip and the column before it (where the new piece
  // starts); the drawing is held there.
  const QRect bande(QPoint(L - 1, 0), QPoint(R, hauteur - 1));
  QRegion clip(bande);
  if (E.rgnEcran) clip = clip.intersected(*E.rgnEcran);
  {
    platform::TCanvas c(&e_.bmEcranX);
    c.SelectClipRgn(clip);
    aff_.DessineCentragesO(c);
    c.SelectClipRgn(clip);
    if (aff_.etat.TypeDecl != 0) aff_.dessinePretrigX(c);
    c.SelectClipRgn(clip);
    c.Pen.Style = platform::psSolid;
    c.Pen.Width = 1;
    c.Brush.SetStyle(platform::bsSolid);
    // The front: five lines, the brightest in front.
    const int haut = E.posYO + E.mSupO;
    for (int x = R; x >= R - 4; --x) {
      // The argument runs from 0 at column R to 40 at R - 4.
      c.Pen.Color = AssombritCouleur(aff_.clFront, static_cast<float>((R - x) * 10));
      c.MoveTo(x, haut);
      c.LineTo(x, haut + E.hauGO);
    }
    // Kept so that effaceFrontRestant can remove the front if the frame stops here.
    e_.frontLent = QRect(QPoint(R - 4, 0), QPoint(R, hauteur - 1)).intersected(e_.bmEcranX.rect());
    if (aff_.modeDessinVMO == 0)
      courbesEnveloppe(c, l);
    else
      courbesPolyligne(c, l);
    c.SelectClipRgn(std::nullopt);
  }
  if (aff_.curseurs.curseursVisibles) {
    if (e_.bmEcran1.size() != e_.bmEcranX.size()) e_.bmEcran1 = e_.bmEcranX.copy();
    // The strip is taken afresh from bmEcranX before the cursors are drawn, which removes their
    // earlier drawing there.
    CopieRectangle(e_.bmEcran1, e_.bmEcranX, bande);
    {
      platform::TCanvas c(&e_.bmEcran1);
      c.SelectClipRgn(QRegion(bande));
      aff_.DessineCurseurMesure(c, 21);
      c.SelectClipRgn(std::nullopt);
    }
    aff_.EcritMesureTO();
    aff_.EcritMesureUOY();
    CopieRectangle(e_.iEcran, e_.bmEcran1, bande);
  } else {
    CopieRectangle(e_.iEcran, e_.bmEcranX, bande);
  }
  return bande.intersected(e_.iEcran.rect());
}

// The extremes of the current column live in the channels, not in this call, so a column begun in
// one read is finished in a later one. Successive points must lie at most one pixel column apart:
// a wider step draws no column and the extremes go on growing.
void TDessinLent::courbesEnveloppe(platform::TCanvas& c, const TLectureLente& l) {
  TEcranOscillo& E = aff_.EcranO;
  TDonnees& dm = aff_.DM1;
  const auto t = static_cast<std::size_t>(dm.trame);
  const std::size_t nb = std::min(dm.VM.size(), aff_.etat.CnxActifsBalXY.empty() ? dm.VM.size()
                                                                                 : aff_.etat.CnxActifsBalXY.size());
  const float demiHauteur = static_cast<float>(E.hauGO) / 2.0f - 1.0f;
  const auto valeur = [&](std::size_t i, std::int64_t j) {
    const auto& tv = dm.VM[i].tvA[t];
    // In the threshold form point 5 reads index 4, and points 0 and 1 both read index 0; the
    // abscissa still follows j.
    const auto k = static_cast<std::size_t>(IndexValeurLente(j, l.seuil));
    return k < tv.size() ? tv[k] : 0.0f;
  };
  if (l.premiereLecture)
    for (std::size_t i = 0; i < nb; ++i) dm.VM[i].UMaxSegVM0 = dm.VM[i].UMinSegVM0 = valeur(i, 0);
  int xp = XPointLent(l.premier - 1, E, dm);
  for (std::int64_t j = l.premier; j <= l.dernier; ++j) {
    const int x = XPointLent(j, E, dm);
    for (std::size_t i = 0; i < nb; ++i) {
      TVoieMesuree& vm = dm.VM[i];
      const float u = valeur(i, j);
      // Updated before the column test, so the point that enters the next column also extends the
      // one being closed, and neighbouring columns join up.
      vm.UMaxSegVM0 = std::max(vm.UMaxSegVM0, u);
      vm.UMinSegVM0 = std::min(vm.UMinSegVM0, u);
    }
    // A column is drawn when the trace enters the next pixel column.
    if (x == xp + 1) {
      for (std::size_t i = 0; i < nb; ++i) {
        TVoieMesuree& vm = dm.VM[i];
        const int y1 = yeOsc(vm.UMaxSegVM0, vm, E);
        const int y2 = yeOsc(vm.UMinSegVM0, vm, E);
        // With zoomO 1 and hauGO 402, demiHauteur is 200; a column 100 rows high gives 40 / 200 x
        // 100 = 20, passed to ArrondiMin with 80.
        const float K = static_cast<float>(
            ArrondiMin(80.0f, 40.0f / E.zoomO / demiHauteur * static_cast<float>(std::abs(y2 - y1))));
        const platform::TColor cl = EclaircitCouleur(couleurSlot(i), K);
        if (y1 == y2) {
          c.SetPixel(xp, y1, cl);
        } else {
          c.Pen.Color = cl;
          c.MoveTo(xp, y1);
          c.LineTo(xp, y2);
        }
        // The new column starts from the point that entered it.
        vm.UMaxSegVM0 = vm.UMinSegVM0 = valeur(i, j);
      }
    }
    xp = x;
  }
}

void TDessinLent::courbesPolyligne(platform::TCanvas& c, const TLectureLente& l) {
  TEcranOscillo& E = aff_.EcranO;
  const TDonnees& dm = aff_.DM1;
  const auto t = static_cast<std::size_t>(dm.trame);
  // Also bounded by the size of xeAnc, as each slot needs its own anchor.
  const std::size_t nb = std::min({dm.VM.size(), xeAnc.size(),
                                   aff_.etat.CnxActifsBalXY.empty() ? dm.VM.size() : aff_.etat.CnxActifsBalXY.size()});
  for (std::size_t i = 0; i < nb; ++i) {
    const TVoieMesuree& vm = dm.VM[i];
    const auto& tv = vm.tvA[t];
    const platform::TColor cl = couleurSlot(i);
    c.Pen.Color = cl;
    c.Brush.SetColor(cl);
    // The first read anchors the curve at point 0, or at zero volts while no value is stored.
    if (l.premiereLecture) {
      xeAnc[i] = XPointLent(0, E, dm);
      yeAnc[i] = yeOsc(tv.empty() ? 0.0f : tv[0], vm, E);
    }
    c.MoveTo(xeAnc[i], yeAnc[i]);
    for (std::int64_t j = l.premier; j <= l.dernier; ++j) {
      const auto k = static_cast<std::size_t>(IndexValeurLente(j, l.seuil));
      // When the values run out, the anchor stays at the last point drawn and the next read
      // continues from there.
      if (k >= tv.size()) break;
      xeAnc[i] = XPointLent(j, E, dm);
      yeAnc[i] = yeOsc(tv[k], vm, E);
      c.LineTo(xeAnc[i], yeAnc[i]);
    }
  }
}

void TDessinLent::dessineLectureXY(std::int64_t dernier) {
  TEcranOscillo& E = aff_.EcranO;
  const TDonnees& dm = aff_.DM1;
  if (e_.bmEcran0X.isNull()) return;
  // The full background copy erases the previous figure, so no front or strip has to be tracked
  // here.
  platform::CopyImageInto(e_.bmEcran0X, e_.bmEcranX);
  {
    platform::TCanvas c(&e_.bmEcranX);
    aff_.DessineCentragesO(c);
    c.SelectClipRgn(E.rgnEcran);
    const std::int32_t a = dm.VoieAbsDo;
    const int t = dm.trameADess;
    if (a >= 0 && static_cast<std::size_t>(a) < dm.VM.size() && (t == 0 || t == 1)) {
      const TVoieMesuree& abs = dm.VM[static_cast<std::size_t>(a)];
      const auto& X = abs.tvA[static_cast<std::size_t>(t)];
      for (std::size_t i = 0; i < dm.VM.size(); ++i) {
        if (static_cast<std::int32_t>(i) == a) continue;
        const TVoieMesuree& vm = dm.VM[i];
        const auto& Y = vm.tvA[static_cast<std::size_t>(t)];
        const platform::TColor cl = couleurSlot(i);
        // Stops at the shorter of the two channels; an empty one gives -1 and the loop draws
        // nothing.
        const std::int64_t fin = std::min<std::int64_t>({dernier, static_cast<std::int64_t>(X.size()) - 1,
                                                         static_cast<std::int64_t>(Y.size()) - 1});
        for (std::int64_t k = 0; k <= fin; ++k) {
          const auto ks = static_cast<std::size_t>(k);
          c.SetPixel(xeOscXY(X[ks], abs, E), yeOsc(Y[ks], vm, E), cl);
        }
      }
    }
    c.SelectClipRgn(std::nullopt);
  }
  if (aff_.curseurs.curseursVisibles) {
    platform::CopyImageInto(e_.bmEcranX, e_.bmEcran1);
    {
      platform::TCanvas c(&e_.bmEcran1);
      aff_.DessineCurseurMesure(c, 21);
    }
    aff_.EcritMesureUOX();
    aff_.EcritMesureUOY();
    platform::CopyImageInto(e_.bmEcran1, e_.iEcran);
  } else {
    platform::CopyImageInto(e_.bmEcranX, e_.iEcran);
  }
}
