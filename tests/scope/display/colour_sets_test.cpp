/*
 * Checks the colour sets at two levels: JeuCouleurs, which turns an index into a finished set, and
 * TCouleursOscillo, which holds the chosen set in JeuCl and the working colours taken from it.
 * Sets 0 to 8 are tested against the sources they derive from, sets 9 to 12 one by one. In the
 * holder, prepareJeuCl must come before RePrepareCouleurs, because the second call applies what
 * the first one chose.
 */
#include "scope/display/colour_sets.h"

#include <gtest/gtest.h>

#include "foundation/colours.h"

namespace {

using platform::TColor;

// Set 0 worked out by hand from its sources (base 0xFFEEDD, 15 % darker panels).
TEST(JeuxCouleurs, SetZeroByHand) {
  const TJeuCouleursO j = JeuCouleurs(0);
  EXPECT_EQ(j.JCLBase, 0x00FFEEDD);
  EXPECT_EQ(j.JCLFd2, 0x00D9CABC);              // 221->188, 238->202, 255->217
  EXPECT_EQ(j.JCLBoutonDesactive, 0x00CEC0B3);  // 5 % darker than the panels
  EXPECT_EQ(j.JCLRG, 0x00E0D4C9);               // 20 % lighter, truncated
  EXPECT_EQ(j.JCLBoutonDown, 0x00DCFFDC);
  EXPECT_EQ(j.JCLLAbels, 0x000000);
  EXPECT_EQ(j.JCLTexteActif, 0x000000);
  EXPECT_EQ(j.JCLTexteInactif, 0x808080);
  EXPECT_EQ(j.JCLTexteDown, 0x000000);
  EXPECT_EQ(j.JCLFondEcranOGL, 0x025A3C16);
  EXPECT_EQ(j.JCLFondEcran, 0x006E583B);
}

// The sources of one set: fd2 is the percentage by which the panels are darker than base. Rows are
// filled by position, so a field moved here must move in each row too.
struct Source {
  int idx;
  TColor base;
  float fd2;
  TColor down, texte, inactif, ogl, gdi;
};

class JeuxDerives : public testing::TestWithParam<Source> {};

// The expected shades come from the colour functions themselves, so this checks sources and
// percentages; the rounding is held by the literals of sets 0 and 12.
TEST_P(JeuxDerives, FollowTheirSources) {
  const Source s = GetParam();
  const TJeuCouleursO j = JeuCouleurs(s.idx);
  EXPECT_EQ(j.JCLBase, s.base);
  EXPECT_EQ(j.JCLFd2, AssombritCouleur(s.base, s.fd2));
  EXPECT_EQ(j.JCLBoutonDown, s.down);
  // This shade and the next start from the already rounded panel colour, not from the base: in set
  // 0 red goes from 221 to 188, then 188 x 0.95 = 178.6 gives 179.
  EXPECT_EQ(j.JCLBoutonDesactive, AssombritCouleur(j.JCLFd2, 5));
  EXPECT_EQ(j.JCLRG, EclaircitCouleur(j.JCLFd2, 20));
  EXPECT_EQ(j.JCLLAbels, s.texte);
  EXPECT_EQ(j.JCLTexteActif, s.texte);
  EXPECT_EQ(j.JCLTexteInactif, s.inactif);
  // Stays black even in sets 3, 4 and 7, where the other active text is white.
  EXPECT_EQ(j.JCLTexteDown, 0);
  EXPECT_EQ(j.JCLFondEcranOGL, s.ogl);
  EXPECT_EQ(j.JCLFondEcran, s.gdi);
}

INSTANTIATE_TEST_SUITE_P(
    Jeux, JeuxDerives,
    testing::Values(
        Source{0, 0x00FFEEDD, 15, 0x00DCFFDC, 0, 0x808080, 0x025A3C16, 0x006E583B},
        Source{1, AssombritCouleur(0x02F4FEFF, 10), 9, AssombritCouleur(0x00FFEEDD, 15), 0, 0x808080, 0x025A3C16, 0x02745C3E},
        Source{2, EclaircitCouleur(0x02A1B2C8, 30), 9, AssombritCouleur(0x00FFEEDD, 15), 0, 0x808080, 0x025A3C16, 0x02735C3E},
        Source{3, 0x0200005C, 3, 0x02E3EBFE, 0xFFFFFF, 0x808080, AssombritCouleur(0x0200005C, 30), 0x022C2C5D},
        Source{4, 0x02837777, 9, EclaircitCouleur(0x00FFEEDD, 55), 0xFFFFFF, 0x808080, 0, 0x022D2D2D},
        Source{5, EclaircitCouleur(0x02E7DBFF, 30), 3, 0x00FFFFFF, 0, 0x808080, 0x021A007C, 0x02412D8D},
        Source{6, 0x00C0C0C0, 3, 0x00FFFFFF, 0, 0x646464, 0x025A3C16, 0x02735C3E},
        Source{7, 0x00646464, 15, 0x02BFFFFF, 0xFFFFFF, 0x808080, 0x02001600, 0x02003000},
        Source{8, 0x02D9FFFF, 15, 0x02FFE1CF, 0, 0x808080, 0x02001600, 0x02003000}),
    [](const testing::TestParamInfo<Source>& i) { return "Jeu" + std::to_string(i.param.idx); });

TEST(JeuxCouleurs, GivenSets) {
  EXPECT_EQ(JeuCouleurs(9), (TJeuCouleursO{0, 0, 0, 0x02B0B0B0, 0, 0xFFFFFF, 0x02BABABA, 0x02505050,
                                           0xFFFFFF, 0, 0}));
  EXPECT_EQ(JeuCouleurs(10), (TJeuCouleursO{0x02200000, 0x02200000, 0x02200000, 0xC0C0C0, 0x02200000,
                                            0xFFFFFF, 0xFFFFFF, 0xC0C0C0, 0x02200000, 0x02200000,
                                            0x02200000}));
  EXPECT_EQ(JeuCouleurs(11), (TJeuCouleursO{0x02100000, 0x02100000, 0x02070000, 0xC0C0C0, 0x02100000,
                                            0xFFFFFF, 0xFFFFFF, 0x808080, 0x02100000, 0x02100000,
                                            0x02100000}));
  const TJeuCouleursO rose = JeuCouleurs(12);
  // The high byte 0x02 of the source 0x027C00CB does not survive the darkening.
  EXPECT_EQ(rose.JCLBase, 0x004A007A);  // 0xCB->122, 0x7C->74, 40 % darker
  EXPECT_EQ(rose.JCLFd2, EclaircitCouleur(0x027C00CB, 50));
  EXPECT_EQ(rose.JCLBoutonDesactive, AssombritCouleur(0x027C00CB, 60));
  EXPECT_EQ(rose.JCLRG, AssombritCouleur(0x027C00CB, 80));
  EXPECT_EQ(rose.JCLTexteActif, rose.JCLBase);
  EXPECT_EQ(rose.JCLTexteDown, rose.JCLBase);
  EXPECT_EQ(rose.JCLTexteInactif, 0x646464);
  EXPECT_EQ(rose.JCLBoutonDown, 0xFAFAFA);
  EXPECT_EQ(rose.JCLFondEcran, AssombritCouleur(0x027C00CB, 70));
  EXPECT_EQ(rose.JCLFondEcranOGL, rose.JCLFondEcran);
}

TEST(JeuxCouleurs, OutOfRangeIndexIsStoredAndColoursStay) {
  TCouleursOscillo c;
  c.prepareJeuCl(7);
  const TJeuCouleursO vert = c.JeuCl;
  // 13 is the first index past the last set. After such a call idxJeuCl no longer tells which set
  // JeuCl holds.
  for (int idx : {13, -1, 1000}) {
    c.prepareJeuCl(idx);
    EXPECT_EQ(c.idxJeuCl, idx);
    EXPECT_EQ(c.JeuCl, vert);
  }
  c.prepareJeuCl(7);
  EXPECT_EQ(c.JeuCl, vert);  // the same set twice gives the same colours
}

TEST(JeuxCouleurs, WorkingCopiesChangeOnlyWhenApplied) {
  TCouleursOscillo c;
  c.prepareJeuCl(7);
  c.RePrepareCouleurs();
  EXPECT_EQ(c.clEcranO, 0x02003000);
  EXPECT_EQ(c.clEcranOGL, 0x02001600);
  c.prepareJeuCl(3);
  EXPECT_EQ(c.clEcranO, 0x02003000);  // not applied yet
  c.RePrepareCouleurs();
  EXPECT_EQ(c.clFd2, c.JeuCl.JCLFd2);
  EXPECT_EQ(c.clRG, c.JeuCl.JCLRG);
  EXPECT_EQ(c.clBoutonDown, 0x02E3EBFE);
  EXPECT_EQ(c.clEcranO, 0x022C2C5D);
  // The background material follows the OpenGL colour: set 3 darkens red 0x5C by 30 %, 92 x 0.7 =
  // 64.4, so 64 / 255 is expected.
  EXPECT_FLOAT_EQ(c.materiauFondEcran.ClDiffuse.r, RougeDe(c.clEcranOGL) / 255.0f);
  EXPECT_FLOAT_EQ(c.materiauFondEcran.Brillance, 4);
  EXPECT_FLOAT_EQ(c.matPanneau.ClDiffuse.a, 0.8f);
  EXPECT_FLOAT_EQ(c.matPanneau.ClSpeculaire.a, 0.5f);
  EXPECT_FLOAT_EQ(c.matPanneau.ClEmission.a, 0.7f);
  // The panel material follows the other screen colour, 20 % darker: green 0x2C is 44, which gives
  // 35 / 255.
  EXPECT_FLOAT_EQ(c.matPanneau.ClDiffuse.v, VertDe(AssombritCouleur(0x022C2C5D, 20)) / 255.0f);
}

}  // namespace
