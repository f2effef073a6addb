// The two read-out panels of the measuring cursors: the abscissa panel (times, XY abscissa
// voltages, frequencies, or the abscissa of the Bode or impedance diagram) and the ordinate panel
// (voltages, or the ordinate of the diagram).
#include <cmath>
#include <utility>

#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "platform/numerics.h"
#include "scope/display/scope_display.h"

namespace {

platform::TColor CouleurTexteLecture() { return EclaircitCouleur(kClCurseur, 70); }

// The three lines of a Bode or impedance panel and the height factor of their symbol font. No
// lines: the diagram or its scale has no read-out, and the panel shows its frame only.
struct TLignesBodeZ {
  // Empty when there is nothing to read out; composePanneau then draws the frame alone.
  std::vector<QString> lignes;
  float facteurSymbole = 16;
};

// In these texts //2 switches to the symbol font, where D prints as a capital delta, and //1
// returns to the text font.
TLignesBodeZ LignesFrequence(const TCurseursOscillo& c) {
  return {{QStringLiteral("f[1] = ") + c.sfMinO, QStringLiteral("f[2] = ") + c.sfMaxO,
           QStringLiteral("//2D//1f = ") + c.sDeltafO},
          22};
}

// The symbol factor is a parameter because gain is read against frequency with 22 and against
// phase with 16.
TLignesBodeZ LignesGainDecibels(const TCurseursOscillo& c, float facteurSymbole) {
  return {{QStringLiteral("G[1] = ") + c.sdBMinO, QStringLiteral("G[2] = ") + c.sdBMaxO,
           QStringLiteral("//2D//1G = ") + c.sDeltadB},
          facteurSymbole};
}

TLignesBodeZ LignesPhaseBode(const TCurseursOscillo& c) {
  return {{QStringLiteral("//2f//1[[H]][1] = ") + c.sPhaseMinO, QStringLiteral("//2f//1[[H]][2] = ") + c.sPhaseMaxO,
           QStringLiteral("//2Df//1[[H]] = ") + c.sDeltaPhase},
          24};
}

// Must stay in step with LignesOrdonneeBodeZ, which switches on the same mouse modes. In Bode,
// modes 0 and 1 have frequency as abscissa, mode 2 the real part and mode 3 the phase; in
// impedance, modes 0 and 3 have frequency and mode 4 the real part.
TLignesBodeZ LignesAbscisseBodeZ(const TDonnees& DM, const TCurseursOscillo& c) {
  if (DM.modeGeneral == mgBode) {
    switch (DM.modeSourisBode) {
      case 0:
      case 1: return LignesFrequence(c);
      case 2:
        return {{QStringLiteral("Re[[H]][1] = ") + c.sReMinO, QStringLiteral("Re[[H]][2] = ") + c.sReMaxO,
                 QStringLiteral("//2D//1Re[[H]] = ") + c.sDeltaRe},
                22};
      case 3: return LignesPhaseBode(c);
      default: return {};
    }
  }
  switch (DM.modeSourisZ) {
    case 0:
    case 3: return LignesFrequence(c);
    case 4:
      return {{QStringLiteral("Re[[Z]][1] = ") + c.sZReZMinO, QStringLiteral("Re[[Z]][2] = ") + c.sZReZMaxO,
               QStringLiteral("//2D//1Re[[Z]] = ") + c.sDeltaZReZ},
              18};
    default: return {};
  }
}

TLignesBodeZ LignesOrdonneeBodeZ(const TDonnees& DM, const TCurseursOscillo& c) {
  if (DM.modeGeneral == mgBode) {
    switch (DM.modeSourisBode) {
      case 0:
        // On the linear scale the third line compares the cursors by a ratio; on the decibel scale
        // a ratio becomes a difference, so LignesGainDecibels shows a delta. Another scale type
        // gives no lines.
        if (DM.typeEchBodeGain == 0)
          return {{QStringLiteral("|H[1]| = ") + c.sTrMinO, QStringLiteral("|H[2]| = ") + c.sTrMaxO,
                   QStringLiteral("|H[2]|/|H[1]| = ") + c.sDeltaTr},
                  16};
        if (DM.typeEchBodeGain == 1) return LignesGainDecibels(c, 22);
        return {};
      case 1: return LignesPhaseBode(c);
      case 2:
        return {{QStringLiteral("Im[[H]][1] = ") + c.sImMinO, QStringLiteral("Im[[H]][2] = ") + c.sImMaxO,
                 QStringLiteral("//2D//1Im[[H]] = ") + c.sDeltaIm},
                22};
      case 3: return LignesGainDecibels(c, 16);
      default: return {};
    }
  }
  switch (DM.modeSourisZ) {
    case 0:
      // Same rule as for the Bode gain: ratio on scale 0, difference of logarithms on scale 1.
      if (DM.typeEchZZ == 0)
        return {{QStringLiteral("Z[1] = ") + c.sZZMinO, QStringLiteral("Z[2] = ") + c.sZZMaxO,
                 QStringLiteral("Z[2]/Z[1] = ") + c.sDeltaZZ},
                18};
      if (DM.typeEchZZ == 1)
        return {{QStringLiteral("Log[[|Z|]][1] = ") + c.sZLogZMinO, QStringLiteral("Log[[|Z|]][2] = ") + c.sZlogZMaxO,
                 QStringLiteral("//2D//1Log[[|Z|]] = ") + c.sDeltaZlogZ},
                22};
      return {};
    case 3:
      return {{QStringLiteral("//2f//1[[Z]][1] = ") + c.sZPhiZMinO, QStringLiteral("//2f//1[[Z]][2] = ") + c.sZPhiZMaxO,
               QStringLiteral("//2Df//1[[Z]] = ") + c.sDeltaZPhiZ},
              24};
    case 4:
      return {{QStringLiteral("Im[[Z]][1] = ") + c.sZImZMinO, QStringLiteral("Im[[Z]][2] = ") + c.sZImZMaxO,
               QStringLiteral("//2D//1Im[[Z]] = ") + c.sDeltaZImZ},
              18};
    default: return {};
  }
}

bool ModeBodeZ(int modeGeneral) { return modeGeneral == mgBode || modeGeneral == mgZ; }

}  // namespace

// A factor of 12 gives the reference height before scaling. The absolute value accepts a reference
// stored as a negative font height: -16 with factor 14 and both scales at 1 gives -18.67, rounded
// to -19, hence 19.
int TAffichageOscillo::hauteurPolice(float facteur) const {
  return std::abs(platform::Round32(static_cast<long double>(etat.hauteurPoliceRef) / 12.0L * facteur *
                                    etat.coDimV * etat.CoPE));
}

// Draws one whole panel: background, frame, optional title band, lines and shadow. A null title
// selects the layout without a band; an empty title that is not null still gets one. The titled
// layout is spaced for exactly three lines, the other for any number.
void TAffichageOscillo::composePanneau(QImage& panneau, const QString& titre,
                                       const std::vector<QString>& lignes, float facteurPolice,
                                       float facteurSymbole) {
  // The floor of 2 keeps lar - 2 and hau - 2 from going negative and avoids a null image, which
  // cannot be painted.
  const int lar = std::max(larPannUt, 2);
  const int hau = std::max(hauPannUt, 2);
  // The panel is drawn in the picture of the read-out before last when nothing else holds it
  // any more (the panel shown holds the last one), so that a read-out allocates no picture.
  // Every pixel is drawn below: what the picture held does not show.
  std::swap(panneau, &panneau == &panneauY ? reservePanneauY_ : reservePanneauX_);
  // A picture still shared would be copied in full as soon as it is painted on, so a new one is
  // made instead, as it is after a change of panel size.
  if (!panneau.isDetached() || panneau.size() != QSize(lar, hau) || panneau.format() != QImage::Format_RGB32)
    panneau = QImage(lar, hau, QImage::Format_RGB32);
  platform::TCanvas canvas(&panneau);
  // The sixth colour of clsDB is the panel background and the eighth its shadow; each is tested
  // separately, since a shorter list may hold one and not the other.
  const platform::TColor fond = pdOX.clsDB.size() > 5 ? pdOX.clsDB[5] : EcranO.clEcranO;
  const platform::TColor ombre = pdOX.clsDB.size() > 7 ? pdOX.clsDB[7] : AssombritCouleur(fond, 30);
  canvas.Brush.SetColor(fond);
  canvas.Pen.Style = platform::psSolid;
  canvas.Pen.Color = fond;
  canvas.Rectangle(0, 0, lar - 1, hau - 1);
  // With a clear brush the next rectangle draws the cursor-coloured frame without covering the
  // background, and the texts below keep it behind them.
  canvas.Brush.SetStyle(platform::bsClear);
  canvas.Pen.Color = kClCurseur;
  canvas.Rectangle(0, 0, lar - 2, hau - 2);

  TTexteScientifique& tsc = EcranO.tsc;
  // The formula writer belongs to the screen and is shared by both panels, so its fonts and
  // colours are set again for each panel before anything is measured.
  tsc.setParametres(0, 1, CouleurTexteLecture(), -2001, platform::clBlack, QStringLiteral("arial"),
                    QStringLiteral("symbol"), hauteurPolice(facteurPolice), hauteurPolice(facteurSymbole));
  const float P = static_cast<float>(hau);
  const int n = static_cast<int>(lignes.size());
  // One text, the title or else the first line, gives the height used for every line. With
  // neither, nothing is measured and the height left over in tsc has no effect, because it is
  // multiplied by n = 0.
  if (!titre.isNull() || n > 0) {
    tsc.setTexte(titre.isNull() ? lignes.front() : titre);
    tsc.dimensions(canvas);
  }
  const float h = static_cast<float>(tsc.hTexte);
  if (!titre.isNull()) {
    const int ySep = platform::Trunc32(P * 0.25f);
    canvas.Pen.Color = kClCurseur;
    canvas.MoveTo(0, ySep);
    canvas.LineTo(lar - 2, ySep);
    tsc.setTexte(titre);
    tsc.dimensions(canvas);
    // The scale is truncated before it is doubled: 1.5 gives a top margin of 2 pixels, not 3, and
    // a scale below 1 gives 0.
    tsc.ecritFormuleG(canvas, (lar - tsc.lTexte) / 2, 2 * platform::Trunc32(etat.coDimV * etat.CoPE), titre);
    // The lower three quarters hold three lines and four equal gaps. With P = 100 and h = 15 the
    // gap is (75 - 45) / 4 = 7.5 and the lines start at rows 32, 55 and 77. The gap also serves as
    // left margin.
    const float g = (0.75f * P - 3 * h) / 4;
    for (int k = 1; k <= n; ++k)
      tsc.ecritFormuleG(canvas, platform::Trunc32(g), platform::Trunc32(0.25f * P + k * g + (k - 1) * h),
                        lignes[static_cast<std::size_t>(k - 1)]);
  } else {
    // n lines share the full height with n + 1 gaps. With P = 100, h = 16 and four lines the gap
    // is 36 / 5 = 7.2 and the lines start at rows 7, 30, 53 and 76.
    const float g = (P - n * h) / (n + 1);
    for (int k = 1; k <= n; ++k)
      tsc.ecritFormuleG(canvas, platform::Trunc32(g), platform::Trunc32(k * g + (k - 1) * h),
                        lignes[static_cast<std::size_t>(k - 1)]);
  }
  // The shadow covers the last column and the last row, which lie outside the frame; the last
  // stroke aims at x = -1 so that column 0 is included.
  canvas.Pen.Color = ombre;
  canvas.MoveTo(lar - 1, 0);
  canvas.LineTo(lar - 1, hau - 1);
  canvas.LineTo(-1, hau - 1);
}

// Rewrites both panels for the present mode, abscissa first. In an unlisted mode they keep their
// former pictures.
void TAffichageOscillo::ecritMesuresO() {
  switch (DM1.modeGeneral) {
    case mgBalayage: EcritMesureTO(); EcritMesureUOY(); break;
    case mgXY: EcritMesureUOX(); EcritMesureUOY(); break;
    case mgSpectre: EcritMesureFreqO(); EcritMesureUOY(); break;
    case mgBode:
    case mgZ: EcritMesureBodeZAbs(); EcritMesureBodeZOrd(); break;
    default: break;
  }
}

void TAffichageOscillo::EcritMesureTO() {
  const TCurseursOscillo& c = curseurs;
  composePanneau(panneauX, QString(),
                 {QStringLiteral("t[1] = ") + c.st0O, QStringLiteral("t[2] = ") + c.stFinO,
                  QStringLiteral("//2D//1t = ") + c.sDeltaTO, QStringLiteral("1///2D//1t = ") + c.sUnSurDeltaTO},
                 14, 14);
}

void TAffichageOscillo::EcritMesureUOX() {
  const TCurseursOscillo& c = curseurs;
  // A channel number without a name is tolerated: the title is then only the ((X)) mark, so the
  // panel keeps its title band.
  const int canal = c.CanalAbsPhys;
  const QString nom = canal >= 0 && static_cast<std::size_t>(canal) < etat.nomsVoies.size()
                          ? etat.nomsVoies[static_cast<std::size_t>(canal)]
                          : QString();
  composePanneau(panneauX, nom + QStringLiteral(" ((X))"),
                 {QStringLiteral("u[1] = ") + c.sUMinOX, QStringLiteral("u[2] = ") + c.sUmaxOX,
                  QStringLiteral("//2D//1u = ") + c.sDeltaUOX},
                 14, 14);
}

void TAffichageOscillo::EcritMesureFreqO() {
  const TCurseursOscillo& c = curseurs;
  composePanneau(panneauX, QString(),
                 {QStringLiteral("f[1] = ") + c.sfMinO, QStringLiteral("f[2] = ") + c.sfMaxO,
                  QStringLiteral("//2D//1f = ") + c.sDeltafO},
                 16, 16);
}

void TAffichageOscillo::EcritMesureUOY() {
  const int m = DM1.modeGeneral;
  if (m != mgBalayage && m != mgXY && m != mgSpectre) return;
  const TCurseursOscillo& c = curseurs;
  // Each mode has its own grid channel, the one whose voltage scale the cursors read; a negative
  // number means there is none.
  const int canal = m == mgBalayage ? c.canalQuadrilleeBalPhys
                    : m == mgXY     ? c.canalQuadrilleeXYPhys
                                    : c.CanalQuadrilleeSpectrePhys;
  if (canal < 0) {
    // No channel is drawn: the frame and one centred message.
    composePanneau(panneauY, QString(), {}, 14, 14);
    // Opened only after composePanneau, which exchanges and may replace the picture of panneauY.
    // The message is then written over the empty frame.
    platform::TCanvas canvas(&panneauY);
    canvas.Font.SetSize(11);
    const QString texte = TextesUI[136];
    const int x = (larPannUt - canvas.TextWidth(texte)) / 2 - 5;
    const int y = (hauPannUt - canvas.TextHeight(texte)) / 2;
    EcritEtiquette(canvas, x, y, 0, 0, 0, 1, CouleurTexteLecture(), -1002, platform::clBlack, texte);
    return;
  }
  QString titre = static_cast<std::size_t>(canal) < etat.nomsVoies.size()
                      ? etat.nomsVoies[static_cast<std::size_t>(canal)]
                      : QString(QStringLiteral(""));
  // Marks the ordinate channel, as EcritMesureUOX marks the abscissa one, since both panels carry
  // a channel name in XY.
  if (m == mgXY) titre += QStringLiteral(" ((Y))");
  composePanneau(panneauY, titre,
                 {QStringLiteral("u[1] = ") + c.sUMinOY, QStringLiteral("u[2] = ") + c.sUMaxOY,
                  QStringLiteral("//2D//1u = ") + c.sDeltaUOY},
                 14, 14);
}

// Outside the Bode and impedance modes the panels belong to the other writers: nothing is written.
void TAffichageOscillo::EcritMesureBodeZAbs() {
  if (!ModeBodeZ(DM1.modeGeneral)) return;
  const TLignesBodeZ l = LignesAbscisseBodeZ(DM1, curseurs);
  composePanneau(panneauX, QString(), l.lignes, 16, l.facteurSymbole);
}

// Reads the same mode as the abscissa writer, so ecritMesuresO calls the two together to keep the
// panels on the same diagram.
void TAffichageOscillo::EcritMesureBodeZOrd() {
  if (!ModeBodeZ(DM1.modeGeneral)) return;
  const TLignesBodeZ l = LignesOrdonneeBodeZ(DM1, curseurs);
  composePanneau(panneauY, QString(), l.lignes, 16, l.facteurSymbole);
}
