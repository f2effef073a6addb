// The thirteen colour sets of the generator windows, computed here from the rule that derives
// them from their seeds (darken: each channel x to round(x − x·p/100), halves to even;
// lighten: trunc(x + (255 − x)·p/100)).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/generator_colour_sets.h"

namespace {

using platform::TColor;

// Splits 0xRRGGBB and rebuilds it through RGBColor, so the table does not depend on the byte order
// inside TColor: 0xDDEEFF becomes 221, 238, 255.
TColor RvbJeu(unsigned hex) {
  return platform::RGBColor(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                            static_cast<int>(hex & 0xFF));
}

// The cast to int cuts off decimals, so each rounding rule has to be finished inside f.
TColor ParCanal(TColor c, const std::function<double(int)>& f) {
  const auto canal = [&](int x) { return static_cast<int>(f(x)); };
  return platform::RGBColor(canal(platform::RedOf(c)), canal(platform::GreenOf(c)),
                            canal(platform::BlueOf(c)));
}
// nearbyint follows the current rounding mode, which by default sends halves to even. For 0xDDEEFF
// and 15 %, 187.85, 202.3 and 216.75 become 188, 202 and 217, that is 0xBCCAD9.
TColor Fonce(TColor c, double p) {
  return ParCanal(c, [p](int x) { return std::nearbyint(x - x * p / 100.0); });
}
// For 0x163C5A and 60 %, 161.8, 177 and 189 become 161, 177 and 189, that is 0xA1B1BD; rounding to
// nearest would give 162 in red.
TColor Clair(TColor c, double p) {
  return ParCanal(c, [p](int x) { return std::trunc(x + (255 - x) * p / 100.0); });
}

// The common rule of a set's other fields.
TJeuCouleursGBF Regle(TColor base, TColor fd2, TColor down, TColor labels) {
  // Sets whose colours leave this rule call it first and then overwrite fields, so a change here
  // also reaches the fields they do not overwrite.
  TJeuCouleursGBF j;
  j.JCLBase = base;
  j.JCLFd2X = j.JCLFdBtn = fd2;
  j.JCLBoutonDesactive = Fonce(fd2, 5);
  j.JCLBoutonDown = down;
  j.JCLRG = Clair(fd2, 20);
  j.JCLLabels = j.JCLTexteActif = labels;
  j.JCLTexteInactif = RvbJeu(0x808080);
  j.JCLTexteDown = RvbJeu(0);
  return j;
}

// The expected set is kept as a function and built when the case is checked; the pair idx, numGBF
// is what the lookup receives.
struct CasJeu {
  int idx;
  int numGBF;
  std::function<TJeuCouleursGBF()> attendu;
};

const TColor noir = RvbJeu(0), blanc = RvbJeu(0xFFFFFF);

std::vector<CasJeu> CasJeux() {
  std::vector<CasJeu> v;
  v.push_back({0, 1, [] { return Regle(RvbJeu(0xDDEEFF), Fonce(RvbJeu(0xDDEEFF), 15), RvbJeu(0xDCFFDC), noir); }});
  v.push_back({0, 2, [] {
                 const TColor base = Clair(RvbJeu(0x163C5A), 60);
                 TJeuCouleursGBF j = Regle(base, Fonce(base, 15), RvbJeu(0xDCFFDC), noir);
                 // Window 2 keeps the button faces of window 1, 0xBCCAD9, and its disabled face is
                 // that same colour instead of 5 % darker. JCLRG still comes from this window's
                 // own darker colour.
                 j.JCLFdBtn = j.JCLBoutonDesactive = Fonce(RvbJeu(0xDDEEFF), 15);
                 return j;
               }});
  v.push_back({1, 1, [] {
                 const TColor b = Fonce(RvbJeu(0xFFFEF4), 10);
                 return Regle(b, Fonce(b, 9), Fonce(RvbJeu(0xDDEEFF), 15), noir);
               }});
  v.push_back({2, 1, [] {
                 const TColor b = Clair(RvbJeu(0xC8B2A1), 30);
                 return Regle(b, Fonce(b, 9), RvbJeu(0xBCCAD9), noir);
               }});
  v.push_back({3, 1, [] { return Regle(RvbJeu(0x5C0000), Fonce(RvbJeu(0x5C0000), 3), RvbJeu(0xFEEBE3), blanc); }});
  v.push_back({4, 2, [] { return Regle(RvbJeu(0x777783), Fonce(RvbJeu(0x777783), 9), Clair(RvbJeu(0xDDEEFF), 55), blanc); }});
  v.push_back({5, 1, [] {
                 const TColor b = Clair(RvbJeu(0xFFDBE7), 30);
                 return Regle(b, Fonce(b, 3), blanc, noir);
               }});
  v.push_back({6, 1, [] {
                 TJeuCouleursGBF j = Regle(RvbJeu(0xC0C0C0), Fonce(RvbJeu(0xC0C0C0), 3), blanc, noir);
                 j.JCLTexteInactif = RvbJeu(0x646464);
                 return j;
               }});
  v.push_back({7, 1, [] { return Regle(RvbJeu(0x646464), Fonce(RvbJeu(0x646464), 15), RvbJeu(0xFFFFBF), blanc); }});
  v.push_back({8, 2, [] { return Regle(RvbJeu(0xFFFFD9), Fonce(RvbJeu(0xFFFFD9), 15), RvbJeu(0xCFE1FF), noir); }});
  v.push_back({9, 1, [] {
                 TJeuCouleursGBF j = Regle(noir, noir, RvbJeu(0xB0B0B0), blanc);
                 // The rule would lighten black by 20 % to 51 per channel, so JCLRG has to be put
                 // back to black.
                 j.JCLBoutonDesactive = j.JCLRG = noir;
                 j.JCLTexteActif = RvbJeu(0xBABABA);
                 j.JCLTexteInactif = RvbJeu(0x505050);
                 j.JCLTexteDown = blanc;
                 return j;
               }});
  v.push_back({10, 1, [] {
                 TJeuCouleursGBF j = Regle(RvbJeu(0x20), RvbJeu(0x20), RvbJeu(0xC0C0C0), blanc);
                 j.JCLBoutonDesactive = j.JCLRG = RvbJeu(0x20);
                 j.JCLTexteActif = blanc;
                 j.JCLTexteInactif = RvbJeu(0xC0C0C0);
                 j.JCLTexteDown = RvbJeu(0x20);
                 return j;
               }});
  v.push_back({11, 2, [] {
                 TJeuCouleursGBF j = Regle(RvbJeu(0x10), RvbJeu(0x10), RvbJeu(0xC0C0C0), blanc);
                 j.JCLBoutonDesactive = RvbJeu(0x07);
                 j.JCLRG = RvbJeu(0x10);
                 j.JCLTexteActif = blanc;
                 j.JCLTexteDown = RvbJeu(0x10);
                 return j;
               }});
  v.push_back({12, 1, [] {
                 const TColor s = RvbJeu(0xCB007C);
                 // Here the face colour is lighter than the base: the seed gives 0x7A004A at 40 %
                 // darker and 0xE57FBD at 50 % lighter.
                 TJeuCouleursGBF j = Regle(Fonce(s, 40), Clair(s, 50), RvbJeu(0xFAFAFA), blanc);
                 j.JCLBoutonDesactive = Fonce(s, 60);
                 j.JCLRG = Fonce(s, 80);
                 j.JCLTexteActif = j.JCLTexteDown = Fonce(s, 40);
                 j.JCLTexteInactif = RvbJeu(0x646464);
                 return j;
               }});
  return v;
}

TEST(JeuxCouleursGBF, EverySetFollowsItsSeedsAndTheCommonRule) {
  for (const CasJeu& c : CasJeux()) {
    const auto jeu = JeuCouleursGBF(c.idx, c.numGBF);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(jeu.has_value()) << c.idx;
    EXPECT_EQ(*jeu, c.attendu()) << "set " << c.idx << " window " << c.numGBF;
  }
}

TEST(JeuxCouleursGBF, TheTwoWindowsOfSetZeroDifferButShareTheirFaces) {
  // The expected values below are literals, so an error shared by the helpers above and the tested
  // code would still show.
  const TJeuCouleursGBF un = *JeuCouleursGBF(0, 1), deux = *JeuCouleursGBF(0, 2);
  EXPECT_EQ(un.JCLBase, RvbJeu(0xDDEEFF));
  EXPECT_EQ(deux.JCLBase, RvbJeu(0xA1B1BD));
  EXPECT_EQ(un.JCLFdBtn, RvbJeu(0xBCCAD9));
  EXPECT_EQ(deux.JCLFdBtn, RvbJeu(0xBCCAD9));
  EXPECT_EQ(deux.JCLFd2X, RvbJeu(0x8996A1));
  EXPECT_EQ(deux.JCLRG, RvbJeu(0xA0ABB3));
  // Set 9: white labels, grey captions.
  const TJeuCouleursGBF neuf = *JeuCouleursGBF(9, 1);
  EXPECT_EQ(neuf.JCLLabels, RvbJeu(0xFFFFFF));
  EXPECT_EQ(neuf.JCLTexteActif, RvbJeu(0xBABABA));
  EXPECT_EQ(neuf.JCLTexteInactif, RvbJeu(0x505050));
}

TEST(JeuxCouleursGBF, AnIndexOutsideTheTableGivesNothing) {
  // 13 is the first index past the table, whose sets run from 0 to 12.
  for (int idx : {-1, 13, 1000}) EXPECT_FALSE(JeuCouleursGBF(idx, 1).has_value()) << idx;
}

TEST(JeuxCouleursGBF, TheDarkSetsAreThoseWithWhiteLabels) {
  // Set 12 also has white labels but does not count as dark, hence its exclusion.
  for (int idx = 0; idx < kNbJeuxCouleursGBF; ++idx)
    EXPECT_EQ(JeuSombreGBF(idx), JeuCouleursGBF(idx, 1)->JCLLabels == RvbJeu(0xFFFFFF) && idx != 12)
        << idx;
}

}  // namespace
