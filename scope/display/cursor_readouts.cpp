// The two read-out panels of the measuring cursors: the abscissa panel (times, XY abscissa
// voltages, frequencies) and the ordinate panel (voltages).
#include <cmath>

#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "platform/numerics.h"
#include "scope/display/scope_display.h"

namespace {

platform::TColor CouleurTexteLecture() { return EclaircitCouleur(kClCurseur, 70); }

}  // namespace

int TAffichageOscillo::hauteurPolice(float facteur) const {
  return std::abs(platform::Round32(static_cast<long double>(etat.hauteurPoliceRef) / 12.0L * facteur *
                                    etat.coDimV * etat.CoPE));
}

void TAffichageOscillo::composePanneau(QImage& panneau, const QString& titre,
                                       const std::vector<QString>& lignes, float facteurPolice,
                                       float facteurSymbole) {
  const int lar = std::max(larPannUt, 2);
  const int hau = std::max(hauPannUt, 2);
  panneau = QImage(lar, hau, QImage::Format_RGB32);
  platform::TCanvas canvas(&panneau);
  const platform::TColor fond = pdOX.clsDB.size() > 5 ? pdOX.clsDB[5] : EcranO.clEcranO;
  const platform::TColor ombre = pdOX.clsDB.size() > 7 ? pdOX.clsDB[7] : AssombritCouleur(fond, 30);
  canvas.Brush.SetColor(fond);
  canvas.Pen.Style = platform::psSolid;
  canvas.Pen.Color = fond;
  canvas.Rectangle(0, 0, lar - 1, hau - 1);
  canvas.Brush.SetStyle(platform::bsClear);
  canvas.Pen.Color = kClCurseur;
  canvas.Rectangle(0, 0, lar - 2, hau - 2);

  TTexteScientifique& tsc = EcranO.tsc;
  tsc.setParametres(0, 1, CouleurTexteLecture(), -2001, platform::clBlack, QStringLiteral("arial"),
                    QStringLiteral("symbol"), hauteurPolice(facteurPolice), hauteurPolice(facteurSymbole));
  const float P = static_cast<float>(hau);
  const int n = static_cast<int>(lignes.size());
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
    tsc.ecritFormuleG(canvas, (lar - tsc.lTexte) / 2, 2 * platform::Trunc32(etat.coDimV * etat.CoPE), titre);
    const float g = (0.75f * P - 3 * h) / 4;
    for (int k = 1; k <= n; ++k)
      tsc.ecritFormuleG(canvas, platform::Trunc32(g), platform::Trunc32(0.25f * P + k * g + (k - 1) * h),
                        lignes[static_cast<std::size_t>(k - 1)]);
  } else {
    const float g = (P - n * h) / (n + 1);
    for (int k = 1; k <= n; ++k)
      tsc.ecritFormuleG(canvas, platform::Trunc32(g), platform::Trunc32(k * g + (k - 1) * h),
                        lignes[static_cast<std::size_t>(k - 1)]);
  }
  canvas.Pen.Color = ombre;
  canvas.MoveTo(lar - 1, 0);
  canvas.LineTo(lar - 1, hau - 1);
  canvas.LineTo(-1, hau - 1);
}

void TAffichageOscillo::ecritMesuresO() {
  switch (DM1.modeGeneral) {
    case mgBalayage: EcritMesureTO(); EcritMesureUOY(); break;
    case mgXY: EcritMesureUOX(); EcritMesureUOY(); break;
    case mgSpectre: EcritMesureFreqO(); EcritMesureUOY(); break;
    default: break;  // the Bode and impedance panels are written by their displays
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
  const int canal = m == mgBalayage ? c.canalQuadrilleeBalPhys
                    : m == mgXY     ? c.canalQuadrilleeXYPhys
                                    : c.CanalQuadrilleeSpectrePhys;
  if (canal < 0) {
    // No channel is drawn: the frame and one centred message.
    composePanneau(panneauY, QString(), {}, 14, 14);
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
  if (m == mgXY) titre += QStringLiteral(" ((Y))");
  composePanneau(panneauY, titre,
                 {QStringLiteral("u[1] = ") + c.sUMinOY, QStringLiteral("u[2] = ") + c.sUMaxOY,
                  QStringLiteral("//2D//1u = ") + c.sDeltaUOY},
                 14, 14);
}
