// What the creation leaves of the colour set, the channel headers and the channel legends, and
// what the general mode switch redraws of them.
#include <gtest/gtest.h>

#include <QImage>

#include "devices/unit/acquisition_unit.h"
#include "scope/display/colour_sets.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

class CouleursLegendesOscillo : public FenetreOscilloTest {};

// The colours of an image that differ from its most frequent one.
int PixelsHorsFond(const QImage& image) {
  const QImage i = image.convertToFormat(QImage::Format_RGB32);
  const QRgb fond = i.pixel(i.width() / 2, 1);
  int n = 0;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (i.pixel(x, y) != fond) ++n;
  return n;
}

TEST_F(CouleursLegendesOscillo, CreatedInItsColourSetWithChannelHeadersAndLegends) {
  CreeQL7();
  // Colour set 4 ("Noir et blanc") from the preferences.
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(unite->nomCentrale), true));
  store->writeInteger(QStringLiteral("Jeu de couleurs"), 4);
  store->closeKey();
  TFicheOscillo_QL7_001& f = Cree();
  const TJeuCouleursO jeu = JeuCouleurs(4);
  EXPECT_EQ(f.look.couleurs.idxJeuCl, 4);
  EXPECT_EQ(f.palette().color(QPalette::Window), platform::ToQColor(jeu.JCLBase));
  EXPECT_EQ(f.ficheEcran->palette().color(QPalette::Window), platform::ToQColor(jeu.JCLFondEcran));
  EXPECT_EQ(f.EcranO->clEcranO, jeu.JCLFondEcran);
  EXPECT_EQ(f.LSynchro->palette().color(QPalette::WindowText), platform::ToQColor(jeu.JCLLAbels));
  // Every channel of the unit has its header and a legend of its image's size, drawn with the
  // channel's own colour (two channels never show the same legend).
  const int n = unite->nbCanauxUt;
  ASSERT_GE(n, 2);
  for (int q = 0; q < n; ++q) {
    SCOPED_TRACE(q);
    // The header is the title image, written over its frame; the box has no caption.
    EXPECT_TRUE(f.gbVoies[q]->title().isEmpty());
    const QImage& entete = f.iTitreGBVoies[q]->Picture;
    ASSERT_EQ(entete.size(), f.iTitreGBVoies[q]->size());
    EXPECT_GT(PixelsHorsFond(entete), 2 * (entete.width() + entete.height()));
    const QImage& legende = f.iLegendes[q]->Picture;
    ASSERT_EQ(legende.size(), f.iLegendes[q]->size());
    EXPECT_GT(PixelsHorsFond(legende), legende.width());
  }
  EXPECT_NE(f.iLegendes[0]->Picture, f.iLegendes[1]->Picture);
  // Without a value shown the legends draw a sample trace; with one, they become value boxes,
  // which the mode switch redraws.
  const QImage trace = f.iLegendes[0]->Picture;
  f.reglages.optionAffichageV_Eff = true;
  f.setModeGeneral(mgBalayage, false);
  EXPECT_EQ(f.look.lignesVCA.nbVCA, 1);
  EXPECT_NE(f.iLegendes[0]->Picture, trace);
}

}  // namespace
