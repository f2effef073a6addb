// Marks drawn over the curves: centring lines, pretrigger ruler, threshold, measuring cursors,
// and the front and spots of a Bode or impedance run.
#include <QDebug>
#include <array>
#include <cmath>
#include <exception>

#include "foundation/colours.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"

namespace {

// The index is held to both the declared count nbVM and the real size of VM, so a count larger
// than the vector cannot lead to a read past its end. A negative index, standing for no series, is
// refused too.
bool SerieExiste(const TDonnees& DM, std::int32_t v) {
  return v >= 0 && v < DM.nbVM && static_cast<std::size_t>(v) < DM.VM.size();
}

// An index outside the list gives white instead of failing, so a series without a colour entry is
// still drawn.
platform::TColor CouleurListe(const std::vector<platform::TColor>& liste, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < liste.size() ? liste[static_cast<std::size_t>(i)]
                                                               : platform::clWhite;
}

void Ligne(platform::TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

}  // namespace

platform::TColor TAffichageOscillo::couleurVoie(int canal) const {
  return CouleurListe(etat.clsV, canal);
}

void TAffichageOscillo::DessineCentragesO(platform::TCanvas& canvas1) {
  DessineCentragesO(canvas1, EcranO, DM1, pdOX);
}

// Draws the zero line of each displayed series: horizontal across the sweep or the shown
// frequencies, vertical for the abscissa channel of XY. Screen, data and preset are parameters,
// and the overload above passes the object's own.
void TAffichageOscillo::DessineCentragesO(platform::TCanvas& canvas1, const TEcranOscillo& ecran,
                                          const TDonnees& DM, const TParamDessinOsc& pDessin) {
  // The spectrum passes with nbVM at 0 because its branch reads VMS instead of VM. XY needs two
  // displayed series, the abscissa and one to set against it.
  if (DM.nbVM == 0 && DM.modeGeneral != mgSpectre) return;
  if (DM.modeGeneral == mgBalayage && DM.nbVD == 0) return;
  if (DM.modeGeneral == mgXY && DM.nbVD < 2) return;
  canvas1.SelectClipRgn(ecran.rgnEcran);
  canvas1.Pen.Style = platform::psDash;
  canvas1.Pen.Width = pDessin.epQuad;
  canvas1.Brush.SetStyle(platform::bsClear);
  const std::int32_t nbVD = std::min<std::int32_t>(DM.nbVD, static_cast<std::int32_t>(DM.VD.size()));
  if (DM.modeGeneral == mgBalayage) {
    const int x1 = xeOsc(0, ecran, DM);
    const int x2 = xeOsc(static_cast<float>(DM.dureeTotaleDo), ecran, DM);
    for (std::int32_t k = 0; k < nbVD; ++k) {
      const std::int32_t v = DM.VD[static_cast<std::size_t>(k)];
      if (!SerieExiste(DM, v)) continue;
      // The colour goes by the series number v, not by the rank k in the display list, so hiding
      // one series leaves the colours of the others unchanged.
      canvas1.Pen.Color = CouleurListe(pDessin.clsDBXY, v);
      const int y = yeOsc(0, DM.VM[static_cast<std::size_t>(v)], ecran);
      Ligne(canvas1, x1, y, x2, y);
    }
  } else if (DM.modeGeneral == mgXY && SerieExiste(DM, DM.VoieAbsDo)) {
    const TVoieMesuree& abs = DM.VM[static_cast<std::size_t>(DM.VoieAbsDo)];
    for (std::int32_t k = 0; k < nbVD; ++k) {
      const std::int32_t v = DM.VD[static_cast<std::size_t>(k)];
      if (!SerieExiste(DM, v)) continue;
      canvas1.Pen.Color = CouleurListe(pDessin.clsDBXY, v);
      const TVoieMesuree& voie = DM.VM[static_cast<std::size_t>(v)];
      // The abscissa channel has its zero at one x, hence a vertical line; the others have theirs
      // at one y. The ends at -130 and 130 are values converted by each scale, and the clip region
      // cuts what lies beyond the screen.
      if (v == DM.VoieAbsDo) {
        const int x = xeOscXY(0, abs, ecran);
        Ligne(canvas1, x, yeOsc(-130, voie, ecran), x, yeOsc(130, voie, ecran));
      } else {
        const int y = yeOsc(0, voie, ecran);
        Ligne(canvas1, xeOscXY(-130, abs, ecran), y, xeOscXY(130, abs, ecran), y);
      }
    }
  } else if (DM.modeGeneral == mgSpectre && DM.nbVMS > 1) {
    const int x1 = xeSpecLIN(DM.freqSPEC_LIN_Aff1_Do, ecran, DM);
    const int x2 = xeSpecLIN(DM.freqSPEC_LIN_Aff2_Do, ecran, DM);
    for (std::int32_t j = 0; j < DM.nbVMS && static_cast<std::size_t>(j) < DM.VMS.size(); ++j) {
      canvas1.Pen.Color = CouleurListe(pDessin.clsDSpec, j);
      const int y = yeSpec(0, ecran, DM.VMS[static_cast<std::size_t>(j)]);
      Ligne(canvas1, x1, y, x2, y);
    }
  }
  // The dashed pen and the clip region would otherwise carry over to whatever is drawn next on the
  // same canvas.
  canvas1.Pen.Style = platform::psSolid;
  canvas1.SelectClipRgn(std::nullopt);
}

// Draws a vertical line at the pretrigger time with ticks on the scale of the synchronisation
// channel. canalSynchroVA indexes the series in VM, while canalSynchro indexes the channel
// colours. The clip region is still set on return; TEcranGDI::dessine clears it afterwards.
void TAffichageOscillo::dessinePretrigX(platform::TCanvas& canvas1) {
  if (DM1.modeGeneral != mgBalayage || DM1.nbVM <= 0 || !SerieExiste(DM1, etat.canalSynchroVA)) return;
  canvas1.SelectClipRgn(EcranO.rgnEcran);
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Width = 1;
  canvas1.Brush.SetStyle(platform::bsClear);
  try {
    const TVoieMesuree& sync = DM1.VM[static_cast<std::size_t>(etat.canalSynchroVA)];
    const int x = xeOsc(etat.tPretrigApp, EcranO, DM1);
    const float s = sync.sensVM;
    // One tick per fifth of a division over the rows of the screen.
    const int hi = platform::Round32(U1rOsc(static_cast<float>(EcranO.y1eO_), sync, EcranO) / s * 5);
    const int lo = platform::Round32(U1rOsc(static_cast<float>(EcranO.y2eO_), sync, EcranO) / s * 5);
    const platform::TColor clVoie = couleurVoie(etat.canalSynchro);
    const std::array<platform::TColor, 2> couleurs = {MelangeCouleurs(clVoie, EcranO.clEcranO, 50),
                                                      MelangeCouleurs(clVoie, kClReferenceSombre, 70)};
    // The shadow pass goes first so that the second pass paints the ruler over it.
    for (int passe = 0; passe < 2; ++passe) {
      const int decal = passe == 0 ? 1 : 0;  // the shadow lies one pixel right and below
      canvas1.Pen.Color = couleurs[static_cast<std::size_t>(passe)];
      Ligne(canvas1, x + decal, EcranO.y1eO_, x + decal, EcranO.y2eO_);
      // Taking the smaller and the larger bound keeps the loop running when the top of the screen
      // has the lower value. With sensVM 2, tick 7 stands at 2.8 and is 6 pixels long; tick 10
      // stands at 4, a whole division, and is 9 long.
      for (int d = std::min(lo, hi); d <= std::max(lo, hi); ++d) {
        const int yd = yeOsc(static_cast<float>(d) / 5.0f * s, sync, EcranO);
        Ligne(canvas1, x, yd + decal, x + (d % 5 == 0 ? 9 : 6), yd + decal);
      }
    }
  } catch (const std::exception& e) {
    qWarning() << "pretrigger ruler:" << e.what();
  }
  // This stands outside the try block, so an exception in the ruler does not suppress the
  // threshold.
  if (etat.TypeDecl == 1 || etat.TypeDecl == 3) dessineSeuil(canvas1);
}

void TAffichageOscillo::dessineSeuil(platform::TCanvas& canvas1) {
  if (DM1.modeGeneral != mgBalayage || DM1.nbVM <= 0 || !SerieExiste(DM1, etat.canalSynchroVA)) return;
  canvas1.SelectClipRgn(EcranO.rgnEcran);
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Width = 1;
  canvas1.Brush.SetStyle(platform::bsClear);
  try {
    const TVoieMesuree& sync = DM1.VM[static_cast<std::size_t>(etat.canalSynchroVA)];
    const int x1 = xeOsc(etat.tPretrigApp, EcranO, DM1);
    // The line runs from the pretrigger time over three quarters of the sweep: with tPretrigApp 2
    // and balayageDo 8 it goes from 2 to 8.
    const int x2 = xeOsc(static_cast<float>(etat.tPretrigApp + 0.75 * DM1.balayageDo), EcranO, DM1);
    const platform::TColor clVoie = couleurVoie(etat.canalSynchro);
    const platform::TColor ombre = MelangeCouleurs(clVoie, EcranO.clEcranO, 50);
    // In the slow sweep a changed threshold can be waiting to replace the present one. Both are
    // then shown: vSeuilDecl in a colour mixed with kClReferenceSombre, NouvVSeuil in the full
    // channel colour.
    const bool enAttente = etat.modeBalayage == 0 && etat.SeuilChange && etat.TypeDecl == 1;
    const int y = yeOsc(etat.vSeuilDecl, sync, EcranO);
    canvas1.Pen.Color = ombre;
    Ligne(canvas1, x1 + 1, y + 1, x2 + 1, y + 1);
    canvas1.Pen.Color = enAttente ? MelangeCouleurs(clVoie, kClReferenceSombre, 70) : clVoie;
    Ligne(canvas1, x1, y, x2, y);
    if (enAttente) {
      const int yn = yeOsc(etat.NouvVSeuil, sync, EcranO);
      canvas1.Pen.Color = ombre;
      Ligne(canvas1, x1 + 1, yn + 1, x2 + 1, yn + 1);
      canvas1.Pen.Color = clVoie;
      Ligne(canvas1, x1, yn, x2, yn);
    }
  } catch (const std::exception& e) {
    qWarning() << "threshold:" << e.what();
  }
}

// Numbers 15 and 16 are the vertical cursors, 17 and 18 the horizontal ones; 19, 20 and 21 stand
// for the horizontal pair, the vertical pair and all four, and call the method again for each.
// Other numbers draw nothing.
void TAffichageOscillo::DessineCurseurMesure(platform::TCanvas& canvas1, int cur1) {
  switch (cur1) {
    case 19:
      DessineCurseurMesure(canvas1, 17);
      DessineCurseurMesure(canvas1, 18);
      return;
    case 20:
      DessineCurseurMesure(canvas1, 15);
      DessineCurseurMesure(canvas1, 16);
      return;
    case 21:
      for (int c = 15; c <= 18; ++c) DessineCurseurMesure(canvas1, c);
      return;
    case 15: case 16: case 17: case 18: break;
    default: return;
  }
  const int m = DM1.modeGeneral;
  // The mode is the index into the arrays of cursor positions, so each mode keeps its own
  // positions.
  if (m < 0 || m > 4) return;
  const auto mm = static_cast<std::size_t>(m);
  TCurseursOscillo& c = curseurs;
  const bool premier = cur1 == 15 || cur1 == 17;
  // Finds the series of a channel through CnxDansVM; null means the channel has none at present,
  // and the caller must test for it.
  auto serieDeVoie = [&](int canal) -> const TVoieMesuree* {
    if (canal < 0 || static_cast<std::size_t>(canal) >= etat.CnxDansVM.size()) return nullptr;
    const int v = etat.CnxDansVM[static_cast<std::size_t>(canal)];
    return SerieExiste(DM1, v) ? &DM1.VM[static_cast<std::size_t>(v)] : nullptr;
  };
  canvas1.Pen.Width = 1;
  if (cur1 == 15 || cur1 == 16) {
    // pos refers to the stored position, so drawing also updates it. Where no branch below
    // applies, the cursor is drawn at the position last stored for this mode.
    float& pos = premier ? c.xCurVMin[mm] : c.xCurVMax[mm];
    const double valeur = premier ? c.t0O : c.tFinO;
    if (m == mgBalayage) {
      // A start time below dtDo is placed at exactly 0; the end cursor has no such rule.
      pos = xeOSCr(premier && valeur < DM1.dtDo ? 0.0f : static_cast<float>(valeur), EcranO, DM1);
    } else if (m == mgXY && SerieExiste(DM1, DM1.VoieAbsDo)) {
      pos = static_cast<float>(xeOscXY(static_cast<float>(premier ? c.UMinOX : c.UMaxOX), DM1, EcranO));
    } else if (m == mgSpectre) {
      pos = static_cast<float>(
          xeSpecLIN(static_cast<float>(premier ? c.fMinOSPEC_LIN : c.fMaxOSPEC_LIN), EcranO, DM1));
    }
    const int x = platform::Round32(pos);
    canvas1.Brush.SetStyle(platform::bsClear);
    canvas1.Pen.Style = platform::psDot;
    canvas1.Pen.Color = kClOmbreCurseur;
    Ligne(canvas1, x + 1, c.yCVHaut, x + 1, c.yCVbas);
    canvas1.Pen.Color = kClCurseur;
    Ligne(canvas1, x, c.yCVHaut, x, c.yCVbas);
    canvas1.Pen.Style = platform::psSolid;
    canvas1.Brush.SetColor(kClCurseur);
    // The handle is a filled triangle at the top end of the line, pointing down. The pen is solid
    // again by now, so its outline is not dotted.
    const std::array<QPoint, 3> poignee = {QPoint(x, c.yCVHaut + 5), QPoint(x - 3, c.yCVHaut),
                                           QPoint(x + 3, c.yCVHaut)};
    canvas1.Polygon(poignee);
  } else {
    float& pos = premier ? c.yCurHMin[mm] : c.yCurHMax[mm];
    const float valeur = static_cast<float>(premier ? c.UMinOY : c.UMaxOY);
    if (m == mgBalayage || m == mgXY) {
      // A horizontal cursor's value only has a place on the scale of one channel, the one whose
      // graduation is chosen for the mode. Without a series for it, pos stays as it was.
      const TVoieMesuree* v = serieDeVoie(m == mgBalayage ? c.canalQuadrilleeBalPhys : c.canalQuadrilleeXYPhys);
      if (v != nullptr) pos = yeOscr(valeur, *v, EcranO);
    } else if (m == mgSpectre) {
      const int canal = c.CanalQuadrilleeSpectrePhys;
      if (canal >= 0 && canal < DM1.nbVMS && static_cast<std::size_t>(canal) < DM1.VMS.size())
        pos = static_cast<float>(yeSpec(valeur, EcranO, DM1.VMS[static_cast<std::size_t>(canal)]));
    }
    const int y = platform::Round32(pos);
    // Outside the grid's height only the line is left out; the handle is still drawn. With mSupO
    // 10 and hauGO 400, row 410 gets a line and row 411 does not.
    if (y >= EcranO.mSupO && y <= EcranO.mSupO + EcranO.hauGO) {
      canvas1.Brush.SetStyle(platform::bsClear);
      canvas1.Pen.Style = platform::psDot;
      canvas1.Pen.Color = kClOmbreCurseur;
      Ligne(canvas1, c.xCHMin + 1, y + 1, c.xCHMax - 1, y + 1);
      canvas1.Pen.Color = kClCurseur;
      Ligne(canvas1, c.xCHMin + 1, y, c.xCHMax - 1, y);
    }
    canvas1.Pen.Style = platform::psSolid;
    canvas1.Pen.Color = kClCurseur;
    canvas1.Brush.SetColor(kClCurseur);
    const std::array<QPoint, 3> poignee = {QPoint(c.xCHMin + 4, y), QPoint(c.xCHMin, y + 3),
                                           QPoint(c.xCHMin, y - 3)};
    canvas1.Polygon(poignee);
  }
}

void TAffichageOscillo::DessineFrontO(platform::TCanvas& canvas1, int /*xe: the front is at xeFrontAcqBodeZ*/) {
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Width = 1;
  const int y1 = EcranO.mSupO + EcranO.mSupBodeZ;
  // Six adjoining lines form the front, with the plain colour at xeFrontAcqBodeZ and a darkening
  // argument rising from 0 to 50 over the five pixels to its left.
  for (int i = 0; i <= 5; ++i) {
    canvas1.Pen.Color = AssombritCouleur(clFront, 10.0f * i);
    Ligne(canvas1, etat.xeFrontAcqBodeZ - i, y1, etat.xeFrontAcqBodeZ - i, y1 + EcranO.hauGBodeZ);
  }
}

void TAffichageOscillo::dessineSpotBodeZ(platform::TCanvas& canvas1) {
  const float r = 3.0f * etat.coDiv;
  auto spot = [&](platform::TColor cl, float xs, float ys) {
    canvas1.Pen.Style = platform::psSolid;
    canvas1.Pen.Color = cl;
    canvas1.Brush.SetColor(cl);
    // Both corners are truncated after the radius is applied: with coDiv 1 and xs 100.7, the
    // ellipse spans 97 to 103.
    canvas1.Ellipse(platform::Trunc32(xs - r), platform::Trunc32(ys - r), platform::Trunc32(xs + r),
                    platform::Trunc32(ys + r));
  };
  if (DM1.modeGeneral == mgBode) {
    // A negative numPremCMB starts the loop at 0. CDB gives the series number, which is checked
    // against CMB before use.
    for (std::int32_t i = std::max(etat.numPremCMB, 0);
         i < DM1.nbCDB && static_cast<std::size_t>(i) < DM1.CDB.size(); ++i) {
      const std::int32_t v = DM1.CDB[static_cast<std::size_t>(i)];
      if (v < 0 || static_cast<std::size_t>(v) >= DM1.CMB.size()) continue;
      const TSerieBode& b = DM1.CMB[static_cast<std::size_t>(v)];
      // An empty range of points has no position for a spot yet.
      if (b.kMinB >= b.kMaxB) continue;
      if (DM1.ModesBode[2])
        spot(CouleurListe(pdOX.clsDBode, v), static_cast<float>(b.xeSpotNyq), static_cast<float>(b.yeSpotNyq));
      if (DM1.ModesBode[3])
        spot(CouleurListe(pdOX.clsDBode, v), static_cast<float>(b.xeSpotBlack), static_cast<float>(b.yeSpotBlack));
    }
  } else if (DM1.modeGeneral == mgZ) {
    // Impedance shows one spot only, for the series numPremCMZ. The same number indexes CMZ for
    // the range and CDZ for the colour, so it must fit both; the position comes from etat.
    const std::int32_t v = etat.numPremCMZ;
    if (v < 0 || static_cast<std::size_t>(v) >= DM1.CMZ.size() || static_cast<std::size_t>(v) >= DM1.CDZ.size())
      return;
    const TSerieZ& z = DM1.CMZ[static_cast<std::size_t>(v)];
    if (z.kMinB >= z.kMaxB_) return;
    canvas1.Pen.Width = 1;
    spot(CouleurListe(pdOX.clsDZ, DM1.CDZ[static_cast<std::size_t>(v)]), static_cast<float>(etat.xeSpotZ),
         static_cast<float>(etat.yeSpotZ));
  }
}
