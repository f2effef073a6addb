#include "scope/display/sweep_columns.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/colours.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

int TColonnesBalayage::Colonne(std::int64_t i) const {
  return xeOsc(static_cast<float>(static_cast<double>(i) * DM_->dtDo), *ecran_, *DM_);
}

void TColonnesBalayage::Calcule(const TEcranOscillo& ecran, const TDonnees& DM, std::int64_t premier,
                                std::int64_t dernier) {
  ecran_ = &ecran;
  DM_ = &DM;
  bornes.clear();
  x0 = Colonne(premier);
  bornes.push_back(premier);
  // The column of a sample grows with its index when the scale factors of xeOsc are finite,
  // non-zero and of a positive product: each step of the transform then keeps the order of
  // the times. Otherwise the column stays where it is or moves left, and no column closes.
  const long double zoom = static_cast<long double>(ecran.zoomO) * ecran.ppdOh;
  const long double facteurs[3] = {zoom, static_cast<long double>(DM.balayageDo),
                                   static_cast<long double>(DM.decalBalDo)};
  int negatifs = 0;
  for (const long double f : facteurs) {
    if (!std::isfinite(f) || f == 0) return;
    negatifs += f < 0;
  }
  if (negatifs % 2 != 0 || !(DM.dtDo > 0)) return;
  // Pixels per sample and the column of time 0, to guess where each column begins.
  const long double pixelsParEchantillon = zoom / DM.balayageDo * DM.decalBalDo * DM.dtDo;
  const long double origine = static_cast<long double>(ecran.posXO) + ecran.xOriO;
  std::int64_t debut = premier;
  int x = x0;
  while (x < INT_MAX) {
    // The sweep reaches column x + 1 where the transform passes x + 0.5.
    const long double estimation = (x + 0.5L - origine) / pixelsParEchantillon;
    int xSuivant = 0;
    const std::int64_t j = PremierAuDela(debut, dernier, x + 1, estimation, xSuivant);
    if (j > dernier || xSuivant != x + 1) break;
    bornes.push_back(j);
    debut = j;
    ++x;
  }
}

std::int64_t TColonnesBalayage::PremierAuDela(std::int64_t apres, std::int64_t dernier, int cible,
                                              long double estimation, int& xTrouve) const {
  // Within (f, t]: the sample f lies left of cible (or is `apres`, which does), t lies at or
  // right of it, in column xT (or is dernier + 1, past the end).
  std::int64_t f = apres;
  std::int64_t t = dernier + 1;
  int xT = 0;
  int xVu = 0;
  const auto auDela = [&](std::int64_t i) {
    xVu = Colonne(i);
    return xVu >= cible;
  };
  const auto prendT = [&](std::int64_t i) {
    t = i;
    xT = xVu;
  };
  // A guess near the boundary is enough: the strides below find the exact sample.
  const long double borne =
      std::clamp<long double>(estimation, static_cast<long double>(apres + 1), static_cast<long double>(t));
  const std::int64_t g = std::isnan(borne) ? t : platform::Round(borne);
  if (g < t && !auDela(g)) {
    // Further right: strides that double until the column is reached.
    f = g;
    for (std::int64_t pas = 1; f + pas < t; pas *= 2) {
      if (auDela(f + pas)) {
        prendT(f + pas);
        break;
      }
      f += pas;
    }
  } else {
    // At g or left of it: strides that double until a sample left of cible.
    if (g < t) prendT(g);
    for (std::int64_t pas = 1; t - pas > f; pas *= 2) {
      if (!auDela(t - pas)) {
        f = t - pas;
        break;
      }
      prendT(t - pas);
    }
  }
  while (t - f > 1) {
    const std::int64_t m = f + (t - f) / 2;
    if (auDela(m))
      prendT(m);
    else
      f = m;
  }
  xTrouve = xT;
  return t;
}

bool ExtremesFinis(const float* s, std::int64_t a, std::int64_t b, float& plusGrand, float& plusPetit) {
  float hi = -INFINITY;
  float lo = INFINITY;
  for (std::int64_t i = a; i <= b; ++i) {
    const float u = s[i];
    if (std::isfinite(u)) {
      hi = hi < u ? u : hi;
      lo = u < lo ? u : lo;
    }
  }
  plusGrand = hi;
  plusPetit = lo;
  return hi >= lo;
}

void TTeintesColonnes::Prepare(platform::TColor couleur, bool ombre, float parRangee) {
  // The same factor bit for bit (a NaN factor is never equal to itself: computed again).
  if (!connue_.empty() && couleur == couleur_ && ombre == ombre_ && parRangee == parRangee_) return;
  couleur_ = couleur;
  ombre_ = ombre;
  parRangee_ = parRangee;
  teintes_.assign(static_cast<std::size_t>(kConnues), 0);
  connue_.assign(static_cast<std::size_t>(kConnues), false);
}

platform::TColor TTeintesColonnes::Teinte(std::int64_t hauteur) {
  if (!ombre_) return couleur_;
  if (hauteur < 0 || hauteur >= kConnues) return Calcule(hauteur);
  const auto h = static_cast<std::size_t>(hauteur);
  if (!connue_[h]) {
    teintes_[h] = Calcule(hauteur);
    connue_[h] = true;
  }
  return teintes_[h];
}

platform::TColor TTeintesColonnes::Calcule(std::int64_t hauteur) const {
  const float p = std::min(parRangee_ * static_cast<float>(hauteur), 80.0f);
  return EclaircitCouleur(couleur_, static_cast<float>(platform::Round32(p)));
}

TEcritureColonnes::TEcritureColonnes(platform::TCanvas& canvas, int epaisseur)
    : canvas_(canvas), epaisseur_(epaisseur), pixels_(canvas.DirectPixels()) {}

TEcritureColonnes::~TEcritureColonnes() {
  // The filled runs leave their colour in the brush, as FillRect calls would have.
  if (dernierPinceau_) canvas_.Brush.SetColor(*dernierPinceau_);
}

void TEcritureColonnes::Colonne(int x, int yMax, int yMin, platform::TColor c) {
  const long long haut = yMax, bas = yMin;
  if (yMax == yMin) {
    // A mark as high as the pen is wide, from the row down.
    if (pixels_) {
      pixels_->FillColumn(x, haut, haut + std::max(epaisseur_, 0), c);
    } else {
      for (int r = 0; r < epaisseur_; ++r) canvas_.SetPixel(x, static_cast<int>(haut + r), c);
    }
  } else if (epaisseur_ <= 1) {
    // The one-pixel line from yMax to yMin, its end left out, as one filled run.
    const long long y1 = haut < bas ? haut : bas + 1;
    const long long y2 = haut < bas ? bas : haut + 1;
    if (pixels_) {
      pixels_->FillColumn(x, y1, y2, c);
      dernierPinceau_ = c;
    } else {
      canvas_.Brush.SetColor(c);
      canvas_.FillRect(x, static_cast<int>(y1), x + 1, static_cast<int>(y2));
    }
  } else {
    canvas_.Pen.Color = c;
    canvas_.MoveTo(x, yMax);
    canvas_.LineTo(x, yMin);
  }
}
