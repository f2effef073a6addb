/*
 * Converts one colour set, of the scope or of a generator window, into the Qt colours of a
 * preview. The index is tested here for the scope, while for the generators an empty result of the
 * lookup is passed on.
 */
#include "scope/window/colour_set_previews.h"

#include "foundation/generator_colour_sets.h"
#include "scope/display/colour_sets.h"

std::optional<TApercuJeuCouleurs> ApercuJeuCouleurs(int idx, int numGBF) {
  using platform::ToQColor;
  if (numGBF == 0) {
    if (idx < 0 || idx >= kNbJeuxCouleurs) return std::nullopt;
    const TJeuCouleursO j = JeuCouleurs(idx);
    return TApercuJeuCouleurs{ToQColor(j.JCLBase),       ToQColor(j.JCLRG),         ToQColor(j.JCLFd2),
                              ToQColor(j.JCLBoutonDown), ToQColor(j.JCLTexteActif), ToQColor(j.JCLTexteDown),
                              ToQColor(j.JCLLAbels),     ToQColor(j.JCLFondEcran)};
  }
  const std::optional<TJeuCouleursGBF> j = JeuCouleursGBF(idx, numGBF);
  if (!j) return std::nullopt;
  // The last value is an invalid QColor, as no screen background is given for a generator set.
  return TApercuJeuCouleurs{ToQColor(j->JCLBase),       ToQColor(j->JCLRG),         ToQColor(j->JCLFdBtn),
                            ToQColor(j->JCLBoutonDown), ToQColor(j->JCLTexteActif), ToQColor(j->JCLTexteDown),
                            ToQColor(j->JCLLabels),     QColor()};
}
