#include "scope/display/channel_headers.h"

#include <QFont>
#include <algorithm>
#include <cstdlib>

#include "devices/unit/acquisition_unit.h"
#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/display/layout_formulas.h"
#include "scope/window/scope_window.h"

namespace {

constexpr platform::TColor kGrisAbscisse = platform::RGBColor(180, 180, 180);
const QString kSeparateurLignes = QStringLiteral("=====");

// The face and weight of a group box's font as a canvas font (the height is set apart).
platform::TFont PoliceDeGroupe(const QWidget* gb) {
  platform::TFont p;
  if (gb == nullptr) return p;
  const QFont q = gb->font();
  p.Name = q.family();
  p.Style.Bold = q.bold();
  return p;
}

}  // namespace

void DessineTitreVoie(QImage& image, const TTitreVoie& t) {
  if (image.isNull()) return;
  const int W = image.width(), H = image.height();
  platform::TCanvas c(&image);
  c.Font = t.police;
  if (!t.uneLigne && t.coTailleiTitre > 0)
    c.Font.Height = platform::Round32(t.police.Height / t.coTailleiTitre);
  // Background and frame.
  c.Pen.Style = platform::psSolid;
  c.Pen.Width = 1;
  c.Pen.Color = platform::clBlack;
  c.Brush.SetStyle(platform::bsSolid);
  c.Brush.SetColor(t.fond);
  if (t.bordClair) {
    c.Rectangle(0, 0, W - 1, H - 1);
    c.Pen.Color = platform::clWhite;
    c.MoveTo(W - 1, 0);
    c.LineTo(W - 1, H - 1);
    c.LineTo(-1, H - 1);
  } else {
    c.Rectangle(0, 0, W, H);
  }
  // The text.
  QString ligne1 = t.titre, ligne2;
  const qsizetype p = t.titre.indexOf(kSeparateurLignes);
  if (!t.uneLigne && p >= 0) {
    ligne1 = t.titre.left(p);
    ligne2 = t.titre.mid(p + kSeparateurLignes.size());
  }
  const int y = platform::Trunc32(2.0L * t.coDimV + 1) - 1;
  const int demiLettre = c.TextWidth(t.uneLigne ? QStringLiteral("w") : QStringLiteral("h")) / 2;
  int x = demiLettre + (W - LargeurTexteScientifique(c, ligne1)) / 2;
  if (!t.uneLigne) x = std::max(x, t.xMin);
  const int largeur2 = LargeurTexteScientifique(c, ligne2);  // in the first line's font
  const int hauteur1 = c.TextHeight(ligne1);
  EcritEtiquette(c, x, y, 0, 0, 0, 0, t.clTexte, kSansCouleur - 2, kSansCouleur - 2, ligne1);
  if (ligne2.isEmpty()) return;
  c.Font.Height = platform::Round32(c.Font.Height * 1.3L);
  EcritEtiquette(c, demiLettre + (W - largeur2) / 2,
                 y + hauteur1 + platform::Trunc32(2.0L * t.coDimV + 1), 0, 0, 0, 0, t.clTexte,
                 kSansCouleur - 2, kSansCouleur - 2, ligne2);
}

TTitreVoie TitreVoie(const TFicheOscillo_QL7_001& f, int v) {
  TTitreVoie t;
  if (v < 0 || v > 3) return t;
  const auto k = static_cast<std::size_t>(v);
  t.titre = f.entetesVoies.titres[k];
  t.police = PoliceDeGroupe(f.gbVoies[k]);
  // The boxes take the window's font, whose height follows the present size (the bar's
  // full-screen button font scaled by V), whatever size the window was created at.
  t.police.Height = -std::max(1, disposition::r(std::abs(f.lien.hauteurPolicePE) * f.coDimV));
  t.coDimV = f.coDimV;
  t.coTailleiTitre = f.QL7 != nullptr && f.QL7->coTailleiTitre > 0 ? f.QL7->coTailleiTitre : 1.0;
  // The text is written in the control bar's font colour: black, unless the set greys it.
  t.clTexte = platform::clBlack;
  const int m = f.DM1.modeGeneral;
  const auto grille = [&](int canal) {
    if (v == canal && f.curseursVisibles) {
      t.fond = f.clsV[k];
      t.bordClair = true;
    }
  };
  switch (m) {
    case 0:
      t.xMin = 1;
      grille(f.quadrillage.canalQuadrilleeBalPhys);
      break;
    case 1:
      t.xMin = 5;
      grille(f.quadrillage.canalQuadrilleeXYPhys);
      if (!t.bordClair && v == f.CanalAbsPhys && f.curseursVisibles) t.fond = kGrisAbscisse;
      break;
    case 2:
      t.xMin = 5;
      grille(f.CanalQuadrilleeSpectrePhys);
      break;
    case 3:
      t.uneLigne = true;
      break;
    default:
      t.uneLigne = true;
      if (v != f.VoieZZR && v != f.VoieZR) {
        t.fond = f.look.couleurs.JeuCl.JCLRG;
        t.clTexte = f.look.couleurs.JeuCl.JCLTexteInactif;
      }
      break;
  }
  return t;
}

void TFicheOscillo_QL7_001::DessineCaptionsGBVoies(int voie1) {
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 4;
  const int debut = voie1 < 0 ? 0 : voie1;
  const int fin = voie1 < 0 ? n - 1 : std::min(voie1, 3);
  for (int v = debut; v <= fin; ++v) {
    TImagePm* image = iTitreGBVoies[static_cast<std::size_t>(v)];
    if (image == nullptr) continue;
    image->NouvelleImage();
    const TTitreVoie titre = TitreVoie(*this, v);
    DessineTitreVoie(image->Picture, titre);
    // The title as text too, for those who read the window rather than its pixels.
    image->setProperty("Caption", QString(titre.titre).replace(kSeparateurLignes, QStringLiteral("\n")));
    image->update();
  }
}
