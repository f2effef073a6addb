// The channel legend images (a sample trace, or boxes with the channel's measured values), the
// acquisition timing texts and the information text of a Bode or impedance run.
#include <QColor>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/scientific_labels.h"
#include "platform/numerics.h"
#include "scope/controls/bitmap_operations.h"
#include "scope/display/scope_display.h"

void TAffichageOscillo::dessineLegendesO() {
  TLegendesVoies& L = legendes;
  if (L.iLegendes.empty()) return;
  const int W = L.iLegendes[0].width();
  const int H = L.iLegendes[0].height();
  const int m = DM1.modeGeneral;
  const bool aucuneValeur = !(L.optionAffichageV_Moy || L.optionAffichageV_Eff || L.optionAffichageFrequence ||
                              L.optionAffichagePhase);
  auto dans = [](const auto& v, int q) { return q >= 0 && static_cast<std::size_t>(q) < v.size(); };
  for (int q = 0; q < static_cast<int>(L.iLegendes.size()); ++q) {
    const auto qq = static_cast<std::size_t>(q);
    QImage image(W, H, QImage::Format_RGB32);
    if (m == mgBode || m == mgZ || aucuneValeur) {
      {
        platform::TCanvas c(&image);
        c.Brush.SetColor(EcranO.clEcranO);
        c.Pen.Style = platform::psSolid;
        c.Pen.Width = 1;
        c.Pen.Color = platform::clBlack;
        c.Rectangle(0, 0, W + 1, H + 1);
        c.Pen.Color = 0x808080;
        c.Pen.Style = platform::psDot;
        for (int i = -1; i <= 1; ++i) {
          const int y = H / 2 + i * (H / 3);
          c.MoveTo(1, y);
          c.LineTo(W, y);
        }
        for (int l = 0; l <= W / 8; ++l) {
          c.MoveTo(8 * l + 2, 0);
          c.LineTo(8 * l + 2, W);
        }
        c.Pen.Style = platform::psSolid;
        c.Pen.Width = std::max(platform::Trunc32(1.5L * etat.coDimV), 1);
        c.Pen.Color = couleurVoie(q);
        c.MoveTo(2, H / 2 - H / 3);
        for (int i = 1; i <= 6; ++i)
          c.LineTo(i * ((W - 4) / 6) + 2, i % 2 ? H / 2 + H / 3 : H / 2 - H / 3);
        c.Pen.Width = 1;
        c.Pen.Color = platform::clBlack;
        c.Brush.SetStyle(platform::bsClear);
        c.Rectangle(0, 0, W, H);
      }
      lisseBitmap(image, L.iLegendes[qq], 0.15f);
      continue;
    }
    // Value boxes.
    const bool spectre = m == mgSpectre;
    const platform::TColor groupe = dans(L.couleursGroupes, q) ? L.couleursGroupes[qq] : EcranO.clEcranO;
    const bool actif = spectre ? dans(L.CASpectre, q) && L.CASpectre[qq] : dans(L.CAOsc, q) && L.CAOsc[qq];
    const bool dispo = spectre ? DM1.spectreDispoDo : DM1.BalXYDispoDo;
    const int serie = spectre ? (dans(L.CnxDansVMS, q) ? L.CnxDansVMS[qq] : -1)
                              : (dans(etat.CnxDansVM, q) ? etat.CnxDansVM[qq] : -1);
    const bool serieExiste = spectre ? serie >= 0 && serie < DM1.nbVMS && static_cast<std::size_t>(serie) < DM1.VMS.size()
                                     : serie >= 0 && serie < DM1.nbVM && static_cast<std::size_t>(serie) < DM1.VM.size();
    const int erreur = !serieExiste ? 0
                       : spectre   ? DM1.VMS[static_cast<std::size_t>(serie)].ErreurRP
                                   : DM1.VM[static_cast<std::size_t>(serie)].ErreurRP;
    platform::TColor boite;
    if (!dispo || !actif)
      boite = EclaircitCouleur(groupe, 10);
    else
      boite = erreur != 0 ? AssombritCouleur(L.clBoutonDown, 30) : L.clBoutonDown;
    platform::TCanvas c(&image);
    c.Brush.SetColor(groupe);
    c.FillRect(0, 0, W, H);
    const int hauteurTextes = platform::Trunc32(10.5L * std::min(etat.coDimH, etat.coDimV));
    c.Font.Height = -hauteurTextes;
    c.Font.Color = L.JCLLAbels;
    c.Brush.SetStyle(platform::bsClear);
    // A title wider than the room left of its box (less a pixel on each side) would be cut at
    // the legend's edge: the titles then get the largest height at which each fits its room.
    const auto titresTiennent = [&] {
      for (int i = 0; i < L.nbVCA && i < 4; ++i) {
        const int idx = L.idxVCA[static_cast<std::size_t>(i)];
        if (idx >= 0 && idx <= 3 &&
            c.TextWidth(L.labelsVCA[static_cast<std::size_t>(idx)]) >
                L.RectVCA[static_cast<std::size_t>(i)].Left - 2)
          return false;
      }
      return true;
    };
    for (int h = hauteurTextes; h > 1 && !titresTiennent(); --h) c.Font.Height = -(h - 1);
    for (int i = 0; i < L.nbVCA && i < 4; ++i) {
      const TRect& r = L.RectVCA[static_cast<std::size_t>(i)];
      const int idx = L.idxVCA[static_cast<std::size_t>(i)];
      if (idx < 0 || idx > 3) continue;
      const QString& titre = L.labelsVCA[static_cast<std::size_t>(idx)];
      c.TextOut((r.Left - c.TextWidth(titre)) / 2,
                platform::Round32((r.Bottom - r.Top - c.TextHeight(titre)) / 2.0L + r.Top), titre);
    }
    c.Font.Height = -hauteurTextes;
    for (int i = 0; i < L.nbVCA && i < 4; ++i) {
      const TRect& r = L.RectVCA[static_cast<std::size_t>(i)];
      c.Brush.SetColor(boite);
      c.Pen.Style = platform::psSolid;
      c.Pen.Width = 1;
      if (L.style == 1) {
        c.Pen.Color = boite;
        c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
      } else if (L.style == 2) {
        c.Pen.Color = actif ? MelangeCouleurs(L.JCLTexteActif, 0x808080, 35) : 0xA0A0A0;
        c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
      } else {
        c.Pen.Color = boite;
        c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        auto bord = [&](platform::TColor cl, int x1, int y1, int x2, int y2) {
          c.Pen.Color = cl;
          c.MoveTo(x1, y1);
          c.LineTo(x2, y2);
        };
        if (etat.coDimV > 0.8f) {
          bord(0xDCDCDC, r.Left, r.Bottom - 1, r.Left, r.Top);
          bord(0xDCDCDC, r.Left, r.Top, r.Right, r.Top);
          bord(0x505050, r.Left + 1, r.Bottom - 2, r.Left + 1, r.Top + 1);
          bord(0x505050, r.Left + 1, r.Top + 1, r.Right - 1, r.Top + 1);
          bord(platform::clWhite, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
          bord(platform::clWhite, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
          bord(0xDCDCDC, r.Right - 2, r.Top + 1, r.Right - 2, r.Bottom - 2);
          bord(0xDCDCDC, r.Left + 1, r.Bottom - 2, r.Right - 1, r.Bottom - 2);
        } else {
          bord(0x505050, r.Left, r.Bottom - 1, r.Left, r.Top);
          bord(0x505050, r.Left, r.Top, r.Right, r.Top);
          bord(0xDCDCDC, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
          bord(0xDCDCDC, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
        }
      }
      if (dispo && serieExiste) {
        const int idx = L.idxVCA[static_cast<std::size_t>(i)];
        if (idx < 0 || idx > 3) continue;
        const QString& v = spectre ? DM1.VMS[static_cast<std::size_t>(serie)].sVCA[static_cast<std::size_t>(idx)]
                                   : DM1.VM[static_cast<std::size_t>(serie)].sVCA[static_cast<std::size_t>(idx)];
        c.Brush.SetStyle(platform::bsClear);
        c.Font.Color = L.JCLTexteDown;
        // A value wider than the inside of its box ("-305 mrad" in a narrow legend) would run
        // over the box's relief and be cut at its edges: it gets the largest height, up to the
        // rows' own, at which it fits, two pixels clear of the edges (of the relief in style 3,
        // which takes two pixels on each side, one on a small screen).
        const int relief = L.style != 1 && L.style != 2 ? (etat.coDimV > 0.8f ? 2 : 1) : 0;
        const int place = r.Right - r.Left - 4 - 2 * relief;
        c.Font.Height = -hauteurTextes;
        for (int h = hauteurTextes; h > 1 && c.TextWidth(v) > place; --h) c.Font.Height = -(h - 1);
        c.TextOut(platform::Round32((r.Left + r.Right - c.TextWidth(v)) / 2.0L),
                  platform::Round32((r.Top + r.Bottom - c.TextHeight(v)) / 2.0L), v);
      }
    }
    L.iLegendes[qq] = image;
  }
}

std::array<QString, 3> TAffichageOscillo::LignesParametresTechniques(const TCentrale& U) {
  // The times (in milliseconds) written in seconds with their prefix: 0.2 ms reads "200 µs", not
  // "200 mms" as a number with its prefix followed by "ms" would.
  const auto temps = [](double valeur) { return FormateNombre(3, 4, valeur / 1000) + QStringLiteral("s"); };
  return {QStringLiteral("tAcqAttDecl = ") + temps(U.tAcqAttDecl1), QStringLiteral("tAcqRecup   = ") + temps(U.tAcqRecup1),
          QStringLiteral("tAcqTotal   = ") + temps(U.tAcqTotal1)};
}

void TAffichageOscillo::ecritParametresTechniques(platform::TCanvas& canvas1, const TCentrale& U) {
  const int m = DM1.modeGeneral;
  if ((m != mgBalayage && m != mgXY) || !(U.tAcqRecup1 > 0)) return;
  canvas1.Font.Name = QStringLiteral("Arial");
  canvas1.Font.SetSize(8);
  const int h = canvas1.TextHeight(QStringLiteral("tp"));
  const TEcranOscillo& e = EcranO;
  const float a = e.nbDivVO <= 10 ? 1.0f : 2.0f;
  const std::array<QString, 3> lignes = LignesParametresTechniques(U);
  // Two divisions from the grid's right edge and one above its bottom, or further in where the
  // lines would run past the grid onto the bezel (on a small screen two divisions are narrower
  // than the lines). A label's text starts a quarter of "Tp"'s height and its halo's gap right of
  // its place, and its halo takes a pixel on every side.
  int largeur = 0;
  for (const QString& l : lignes) largeur = std::max(largeur, canvas1.TextWidth(l));
  const int marge = canvas1.TextHeight(QStringLiteral("Tp")) / 4 + 2;
  const int droite = e.posXO + e.mGauO + e.larGO - 2, bas = e.posYO + e.mSupO + e.hauGO - 2;
  const int x = std::max(e.posXO + e.mGauO + 1, std::min(platform::Round32((e.nbDivHO - 2) * e.ppdOh * a) + e.mGauO + e.posXO,
                                                          droite - largeur - marge));
  const int y = std::max(e.posYO + e.mSupO + 2,
                         std::min(e.mSupO + e.posYO + e.hauGO - platform::Round32(e.ppdOv), bas - 3 * h));
  for (int k = 0; k < 3; ++k)
    EcritEtiquette(canvas1, x, y + k * h, 0, 0, 0, 1, platform::clWhite, -1002, platform::clBlack, lignes[k]);
}

void TAffichageOscillo::EcritInfoAcqBodeZO(platform::TCanvas& canvas1) {
  canvas1.Font.Name = QStringLiteral("arial");
  canvas1.Font.Height = platform::Round32(static_cast<long double>(EcranO.hauGO) * EcranO.zoomO * etat.coDiv * 0.28L /
                                          std::max(EcranO.nbDivVO, 1));
  canvas1.Font.Color = platform::clWhite;
  canvas1.Font.Style = {};
  canvas1.Brush.SetColor(pdOX.clsDB.size() > 5 ? pdOX.clsDB[5] : EcranO.clEcranO);
  canvas1.TextOut(xeInfoAcqBodeZ, yeInfoAcqBodeZ, sInfoAcqBodeZ);
}
