/*
 * Draws a whole page, either the saved image or the printed sheet, into a 32-bit picture: white
 * ground, screen with its curves, then texts. The option for colours selects a drawing preset,
 * whose line widths are adjusted before use. The finished picture is converted to its final format
 * and kept in bmEI, while a failed one only sets the failure message. The text font height is a
 * shared member updated during drawing, and the helpers at the top build the sensitivity lines and
 * space out the centring labels.
 */
#include "measurements/render/page_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/scientific_labels.h"
#include "measurements/render/print_geometry.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/screen/label_texts.h"
#include "scope/window/time_base.h"

using platform::TCanvas;

namespace {

int ArrondiDessin(double x) { return platform::Round32(static_cast<long double>(x)); }

// Takes the heading by value, so the record's own heading is not shortened.
QString Nom(QString entete) {
  SupprimeJusquaBarre(entete);
  return entete;
}

QString Valeur(double v) { return FormateNombre(4, 4, static_cast<long double>(v)); }

const TElementCoche* Item(const std::vector<TElementCoche>& liste, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < liste.size() ? &liste[static_cast<std::size_t>(i)] : nullptr;
}

// A missing option entry counts as unchecked. With `testeActif` the entry must also be enabled.
bool Compte(const TElementCoche* e, bool testeActif) { return e != nullptr && e->coche && (!testeActif || e->actif); }

// The sensitivity shown takes the display factor into account: sensVM = 2 with decalVM = 4 is
// written as 0.5 per division.
QString TexteVoie(const TVoieMesuree& v) {
  return Nom(v.sEnteteVMX) + QStringLiteral(" :  ") + Valeur(v.sensVM / static_cast<double>(v.decalVM)) +
         QStringLiteral("V.div(-1)");
}

}  // namespace

// Keeps the list sorted by ascending ytC, as EspaceCentrages requires. A label at the same height
// as an existing one goes before it.
void InsereCentrage(std::vector<TPosCentrage>& liste, TPosCentrage etiquette) {
  const auto ou = std::find_if(liste.begin(), liste.end(), [&](const TPosCentrage& e) { return !(e.ytC < etiquette.ytC); });
  liste.insert(ou, std::move(etiquette));
}

// The middle label stays in place and the others are pushed away from it until neighbours are at
// least d apart. With d = 20, {100, 105, 110, 112} becomes {70, 90, 110, 130}. Labels already far
// enough apart do not move, and an empty or single-entry list is unchanged.
void EspaceCentrages(std::vector<TPosCentrage>& l, int d) {
  const int n = static_cast<int>(l.size());
  const int m = n / 2;
  auto at = [&](int i) -> TPosCentrage& { return l[static_cast<std::size_t>(i)]; };
  for (int i = m - 1; i >= 0; --i) at(i).ytC = std::min(at(i).ytC, at(i + 1).ytC - d);
  for (int i = m + 1; i < n; ++i) at(i).ytC = std::max(at(i).ytC, at(i - 1).ytC + d);
}

// Fills two columns row by row. For k = 3, a width of 600, x0leg = 10, y0leg = 400 and lines of
// 20, the place is (310, 425).
QPoint PlaceSensibilite(int k, int largeur, int x0leg, int y0leg, int hauteurLigne) {
  return {(k % 2) * (largeur / 2) + x0leg, y0leg + (k / 2) * hauteurLigne + 5};
}

// The returned texts are packed: a line left out leaves no hole, so a text's position in the
// result is not its option index. Option entry 0 belongs to the sweep and entry i to the i-th
// displayed channel, whereas the spectrum options start directly at 0.
std::vector<QString> TextesSensibilites(const TDonnees& dm, const TOptionsImage& o, bool impression) {
  std::vector<QString> textes;
  auto voie = [&](int c) -> const TVoieMesuree* {
    return c >= 0 && static_cast<std::size_t>(c) < dm.VM.size() ? &dm.VM[static_cast<std::size_t>(c)] : nullptr;
  };
  // The count is limited to the real list size, so the unchecked accesses below stay in range.
  const int nbVD = std::min<int>(dm.nbVD, static_cast<int>(dm.VD.size()));
  if (dm.modeGeneral == 0) {
    if (Compte(Item(o.CLBEnrSensBalX, 0), true)) {
      // An index outside the sweep table is brought to its nearest end.
      const auto idx = static_cast<std::size_t>(std::clamp(dm.idxBalayageDo, 0, static_cast<int>(TableBalayages.size()) - 1));
      textes.push_back(TextesUI[663] + QStringLiteral(": ") + Valeur(TableBalayages[idx] / dm.decalBalDo) +
                       QStringLiteral("s.div(-1)"));
    }
    for (int i = 1; i <= nbVD; ++i) {
      const TVoieMesuree* v = voie(dm.VD[static_cast<std::size_t>(i - 1)]);
      if (v == nullptr || !Compte(Item(o.CLBEnrSensBalX, i), true)) continue;
      if (impression && !v->dessinee) continue;
      textes.push_back(TexteVoie(*v));
    }
  } else if (dm.modeGeneral == 1) {
    const TVoieMesuree* abscisse = voie(dm.VoieAbsDo);
    // The abscissa channel comes first, whatever its place in the display list, and the loop below
    // skips it. Its option sits at posVD + 1, as for the other channels.
    if (abscisse != nullptr && (!impression || abscisse->posVD >= 0) &&
        Compte(Item(o.CLBEnrSensBalX, abscisse->posVD + 1), false))
      textes.push_back(TextesUI[480] + (impression ? QStringLiteral(" : ") : QStringLiteral(": ")) + TexteVoie(*abscisse));
    for (int j = 0; j < nbVD; ++j) {
      const int c = dm.VD[static_cast<std::size_t>(j)];
      const TVoieMesuree* v = voie(c);
      if (v == nullptr || c == dm.VoieAbsDo) continue;
      // Printing ignores whether the option is enabled but wants a channel that is displayed and
      // drawn; the image wants the option both checked and enabled.
      if (impression ? (v->posVD < 0 || !v->dessinee || !Compte(Item(o.CLBEnrSensBalX, j + 1), false))
                     : !Compte(Item(o.CLBEnrSensBalX, j + 1), true))
        continue;
      textes.push_back(TexteVoie(*v));
    }
  } else if (dm.modeGeneral == 2) {
    const int nbCDS = std::min<int>(dm.nbCDS, static_cast<int>(dm.CDS.size()));
    for (int j = 0; j < nbCDS; ++j) {
      const int c = dm.CDS[static_cast<std::size_t>(j)];
      if (c < 0 || static_cast<std::size_t>(c) >= dm.VMS.size()) continue;
      const TVoieMesureeSpectre& v = dm.VMS[static_cast<std::size_t>(c)];
      if (!Compte(Item(o.CLBEnrSensSpectreX, j), true) || (impression && !v.dessinee)) continue;
      textes.push_back(Nom(v.sEnteteVMS) + QStringLiteral(" :  ") + Valeur(v.sensVMS / static_cast<double>(v.zoomOSpecVMS)) +
                       QStringLiteral("V.div(-1)"));
    }
  }
  return textes;
}

TDessinPage::TDessinPage(TDonnees& dm, TPresetsDessin& presets) : dm_(dm), presets_(presets) {
  fontEnrOscX.Name = QStringLiteral("Arial");
  fontEnrOscX.Height = fzEnrOsc;
}

// The layering differs by target: for the image, the contour is drawn over the base and the
// centring marks under the curves; for printing, the contour goes under the base and the marks
// over the curves.
void TDessinPage::ecran(TCanvas& c, TEcranOscillo& e, TParamDessinOsc& P, bool image, bool centrages) {
  if (!image && e.bd == 1) e.dessineContourO(c, P);
  switch (dm_.modeGeneral) {
    case 0: e.dessineBaseBal(c, P, false); break;
    case 1: e.dessineBaseXY(c, P, false); break;
    case 2: e.dessineBaseSpecX(c, P, dm_.ModeSpectre, false); break;
    case 3:
    case 4:
      e.dessineFondCadreBodeZ(c, P, false);
      e.DessineQuadBodeZ(c, P, dm_.modeGeneral, policeBode, policeSymbol1, policeBode);
      break;
    default: break;
  }
  if (image && e.bd == 1) e.dessineContourO(c, P);
  if (image && centrages) affichage_.DessineCentragesO(c, e, dm_, P);
  affichage_.DessineCourbesO(0, c, e, dm_, P, 0);
  if (!image && centrages) affichage_.DessineCentragesO(c, e, dm_, P);
}

// Never asks for an empty size, so a null result means that the picture could not be allocated;
// callers test for it.
QImage TDessinPage::nouvellePage(QSize taille) const { return QImage(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32); }

// On a null picture, the last good bmEI is kept and only the message changes. The test also
// catches a failed format conversion, since callers pass the converted picture.
QImage TDessinPage::garde(QImage dessin) {
  if (dessin.isNull()) {
    messageEchec = TextesUI[479];
    return QImage();
  }
  messageEchec.clear();
  bmEI = std::move(dessin);
  return bmEI;
}

QImage TDessinPage::DessineBMEIEnrOsc(int mode1, TEcranOscillo& e, TMiseEnPage& p, const TOptionsImage& o,
                                      const TSurLaPage& surLaPage) {
  QImage dessin = nouvellePage(p.bmEI);
  if (dessin.isNull()) return garde(dessin);
  // The option is an index from 0, so the first choice gives lines one pixel wide.
  const int ep = o.RGEnrEpaisseur + 1;
  TParamDessinOsc* P = nullptr;
  // This preparation comes before the widths are written into the preset below, so that those have
  // the last word.
  if (mode1 == 1 && e.optionCL == 0) presets_.preparePDOEnrM(ep, 1);
  switch (e.optionCL) {
    case 0: P = &presets_.pdOEnrMX; break;
    case 1: P = &presets_.pdOEnrNG; break;
    case 2: P = &presets_.pdOEnrCX; break;
    default: break;
  }
  if (P != nullptr) {
    P->epCourbes = P->epBatonsX = ep;
    P->epQuad = 1;
    // The frame colours are put into the preset before it is handed to the palette, which then
    // serves to convert the finished page.
    if (mode1 == 1 && e.optionCL != 0) {
      e.prepareCouleursCadre(*P);
      presets_.preparePaletteBMEI(*P);
    }
  }
  {
    // The canvas lives in this block so that painting has ended before the picture is converted.
    TCanvas c(&dessin);
    c.Pen.Color = platform::clWhite;
    c.Brush.SetColor(platform::clWhite);
    c.FillRect(0, 0, dessin.width() + 1, dessin.height() + 1);
    if (P != nullptr && (mode1 == 0 || mode1 == 1)) {
      const bool monochrome1Bit = mode1 == 1 && e.optionCL == 0;
      ecran(c, e, *P, true, o.CBEnrCentrage && (dm_.modeGeneral <= 1 || monochrome1Bit));
    }
    textes(c, e, p, o, false);
    // The caller's own drawing goes over the texts and undergoes the same colour conversion as the
    // rest of the page.
    if (surLaPage) surLaPage(c);
  }
  if (mode1 != 1) return garde(dessin.convertToFormat(QImage::Format_RGB888));
  // Qt's threshold dithering sets each pixel to black or white by its brightness, without a dot
  // pattern.
  if (e.optionCL == 0) return garde(dessin.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
  return garde(ConvertitAvecPalette(dessin, presets_.PaletteBmEI.tableCouleurs()));
}

QImage TDessinPage::DessineBMEIImpOsc(TEcranOscillo& e, TMiseEnPage& p, const TOptionsImage& o, float EpCourbes) {
  QImage dessin = nouvellePage(QSize(p.larImpBmEIX, p.hauImpBmEIX));
  if (dessin.isNull()) return garde(dessin);
  // Widths scale with the page's factor a, so a line keeps its thickness on paper: a = 12 with
  // EpCourbes = 0.25 gives 3 pixels.
  const int epC = ArrondiDessin(static_cast<double>(p.a) * EpCourbes);
  const int epQ = EpaisseurGrilleImprimee(epC, static_cast<double>(p.a));
  TParamDessinOsc* P = nullptr;
  if (e.optionCL == 1) {
    presets_.preparePDOImpMAp(epC, epQ, epQ);
    P = &presets_.pdOImpNGAp;
  } else if (e.optionCL == 2) {
    P = &presets_.pdOImpCAp;
    P->epCourbes = P->epBatonsX = epC;
    P->epQuad = epQ;
  }
  {
    TCanvas c(&dessin);
    c.Pen.Color = platform::clWhite;
    c.Brush.SetColor(platform::clWhite);
    c.FillRect(0, 0, p.larImpBmEIX + 1, p.hauImpBmEIX + 1);
    if (P != nullptr) ecran(c, e, *P, false, o.CBEnrCentrage);
    textes(c, e, p, o, true);
  }
  return garde(dessin.convertToFormat(QImage::Format_RGB888));
}

void TDessinPage::textes(TCanvas& c, TEcranOscillo& e, TMiseEnPage& p, const TOptionsImage& o, bool impression) {
  c.Brush.SetStyle(platform::bsClear);
  c.Font = fontEnrOscX;
  c.Font.Color = platform::clBlack;
  // The canvas font was copied before this update, so the new height is passed on to it just
  // after.
  if (dm_.modeGeneral >= 0 && dm_.modeGeneral <= 4)
    fontEnrOscX.Height = std::abs(ArrondiDessin(static_cast<double>(e.ppdOv) / 3 * fzEnrOsc / 15));
  c.Font.Height = fontEnrOscX.Height;
  // The image stores the title in the page; printing uses the title and place that the page
  // already holds.
  if (!impression) p.sTitreOsc = o.EditEnrTitreX;
  const int h = c.TextHeight(impression ? QStringLiteral("Tp") : p.sTitreOsc);
  const bool titre = o.CBEnrAffTitre && !p.sTitreOsc.isEmpty();
  if (!impression && titre) {
    const int w = c.TextWidth(p.sTitreOsc);
    // With larTO = 600 and a title 100 wide, x is 250 when centred, 497 at the right and 3 at the
    // left.
    p.xtitre = o.RGEnrAlignementTitre == 1 ? (e.larTO - w) / 2 : o.RGEnrAlignementTitre == 2 ? e.larTO - w - 3 : 3;
    c.TextOut(p.xtitre, p.yTitre, p.sTitreOsc);
  }
  if (p.nbCoches > 0) {
    const std::vector<QString> sensibs = TextesSensibilites(dm_, o, impression);
    const int largeur = impression ? p.larImpOscBmEI : p.larEnrOsc;
    const int ligne = ArrondiDessin((impression ? 1.4 : 1.4) * h);
    for (std::size_t k = 0; k < sensibs.size(); ++k) {
      const QPoint at = PlaceSensibilite(static_cast<int>(k), largeur, p.x0leg, p.y0leg, ligne);
      EcritEtiquette(c, at.x(), at.y(), 0, 0, 0, 0, platform::clBlack, platform::clWhite, platform::clBlack, sensibs[k]);
    }
  }
  if (impression && titre) {
    // The labels written in between use a white background, so the brush is cleared again for the
    // title.
    c.Brush.SetStyle(platform::bsClear);
    c.Font.Color = platform::clBlack;
    c.TextOut(p.xtitre, p.yTitre, p.sTitreOsc);
  }
  if ((dm_.modeGeneral == 0 || dm_.modeGeneral == 1) && o.CBEnrCentrage) {
    std::vector<TPosCentrage> etiquettes;
    const int nbVD = std::min<int>(dm_.nbVD, static_cast<int>(dm_.VD.size()));
    for (int j = 0; j < nbVD; ++j) {
      const int v = dm_.VD[static_cast<std::size_t>(j)];
      if (v < 0 || static_cast<std::size_t>(v) >= dm_.VM.size()) continue;
      if (dm_.modeGeneral == 1 && v == dm_.VoieAbsDo) continue;
      TPosCentrage t;
      t.s = Nom(dm_.VM[static_cast<std::size_t>(v)].sEnteteVMX);
      // ytr1 stays at the channel's zero level, while ytC, the top of the label, may be moved by
      // the spacing.
      t.ytr1 = yeOsc(0, dm_.VM[static_cast<std::size_t>(v)], e);
      t.ytC = t.ytr1 - h / 2;
      t.th = c.TextHeight(t.s);
      InsereCentrage(etiquettes, t);
    }
    EspaceCentrages(etiquettes, ArrondiDessin(1.5 * h));
    for (const TPosCentrage& t : etiquettes) {
      EcritEtiquette(c, p.xtC1, t.ytC, 0, 0, 0, 0, platform::clBlack, platform::clWhite, platform::clBlack, t.s);
      c.Pen.Style = platform::psSolid;
      c.Pen.Color = platform::clBlack;
      c.Pen.Width = p.ep1X;
      c.MoveTo(p.xtC0, t.ytr1);
      // The line joins the zero level to the label's mid-height. With h = 16 and a level of 200,
      // the label starts at 192 and the line is level; pushed up to 180, the line ends at 188.
      c.LineTo(p.xtC1, t.ytC + h / 2);
    }
  }
  // The margins are painted last so that they cover whatever curves or texts ran outside the
  // printable part.
  if (impression) {
    const float a = p.a;
    c.Pen.Style = platform::psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = 0x02F8F8F8;
    c.Brush.SetColor(0x02F8F8F8);
    const int L = p.larImpBmEIX, H = p.hauImpBmEIX;
    c.Rectangle(0, H - ArrondiDessin(static_cast<double>(p.mInfImm) * a), L, H + 1);
    c.Rectangle(0, 0, L, ArrondiDessin(static_cast<double>(p.mSupImm) * a));
    c.Rectangle(0, 0, ArrondiDessin(static_cast<double>(p.mGauImm) * a) - 1, H);
    c.Rectangle(L - ArrondiDessin(static_cast<double>(p.mDroImm) * a), 0, L + 2, H);
  }
}
