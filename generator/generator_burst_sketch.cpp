// The sketch of the burst panel: the time axis, the period Ts and the burst as grey arrows, the
// burst's carrier as a zig-zag, the burst length in words, and the handle that the user drags
// to set the length.
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "generator/design_units.h"
#include "generator/generator_window.h"
#include "platform/canvas/canvas.h"

using gbf::t;

namespace {

constexpr platform::TColor kGrisSchema = 0x00808080;

// A horizontal arrow from x1 to x2 on row y, its heads reaching 5 pixels inwards from the ends
// to the rows yHaut and yBas.
void Fleche(platform::TCanvas& c, int x1, int x2, int y, int yHaut, int yBas) {
  c.MoveTo(x1, y);
  c.LineTo(x2, y);
  for (const int yh : {yHaut, yBas}) {
    c.MoveTo(x1, y);
    c.LineTo(x1 + 5, yh);
    c.MoveTo(x2, y);
    c.LineTo(x2 - 5, yh);
  }
}

}  // namespace

void TFicheGBF_QL7::dessineReglageSalve(platform::TCanvas& c, int lar, int hau) {
  const double v = codimV, h = codimH;
  const int f = 2 * hau / 3;
  cursDS = QRect(QPoint(xFin - t(3 * h), f - t(6 * v)), QPoint(xFin + t(3 * h) + 1, f + t(6 * v) + 1));
  // Background and axis.
  c.Brush.SetColor(platform::clWhite);
  c.FillRect(0, 0, lar, hau);
  c.Pen.Color = platform::clBlack;
  c.MoveTo(0, f);
  c.LineTo(lar, f);
  // The period and the burst.
  c.Pen.Color = kGrisSchema;
  const int g = 5 * hau / 6;
  Fleche(c, 2, lar - 2, g, g - 5, g + 5);
  Fleche(c, 2, xFin - 2, hau / 3 + 3, hau / 3 - 2, hau / 3 + 8);
  // The length in words.
  const TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s != nullptr) {
    c.Font.Height = t(12 * v);
    c.Font.Color = platform::clBlack;
    const double part = s->periode > 0 ? s->duree / s->periode * 100 : 0.0;
    // The length's text ends with its prefix letter or a blank: the unit joins it ("2,50 ms",
    // "1,00 s"), not one blank further on.
    QString modele = TextesUI[222];
    modele.replace(QStringLiteral("%0:s s"), QStringLiteral("%0:ss"));
    const QString texte = FormateTexte(modele, {FormateNombre(3, 4, s->duree), FormeGenerale(part, 3, 0)});
    c.TextOut(std::max(1, (xFin - c.TextWidth(TextesUI[221])) / 2), 1, texte);
  }
  // The carrier of the burst.
  c.Pen.Color = kGrisSchema;
  const int a = hau / 10;
  for (int o = 0; o <= xFin / 8 - 1; ++o) {
    c.MoveTo(8 * o, f - a);
    c.LineTo(8 * o + 4, f + a);
    c.LineTo(8 * o + 8, f - a);
  }
  // The handle.
  c.Pen.Color = platform::clBlack;
  c.Brush.SetStyle(platform::bsClear);
  c.Rectangle(cursDS.left(), cursDS.top(), cursDS.right(), cursDS.bottom());
  c.Brush.SetColor(platform::clWhite);
}

void TFicheGBF_QL7::RedessineReglageSalve() {
  if (IReglageSalve == nullptr) return;
  if (IReglageSalve->Picture.size() != IReglageSalve->size() || IReglageSalve->Picture.isNull())
    IReglageSalve->NouvelleImage();
  {
    platform::TCanvas c(&IReglageSalve->Picture);
    dessineReglageSalve(c, IReglageSalve->Picture.width(), IReglageSalve->Picture.height());
  }
  IReglageSalve->update();
}
