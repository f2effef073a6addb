/*
 * Builds the colour sets of the scope window and turns the chosen one into the colours and
 * materials that are drawn with. Sets 0 to 8 expand a short record of source colours by darkening
 * and lightening; sets 9 to 12 are written out whole. A change takes two steps in order:
 * prepareJeuCl selects the set into JeuCl, then RePrepareCouleurs refreshes the working copies and
 * both OpenGL materials from it. After the first step alone the working copies still hold the
 * previous colours.
 */
#include "scope/display/colour_sets.h"

#include "foundation/colours.h"

using platform::TColor;

namespace {

TColor D(TColor c, float p) { return AssombritCouleur(c, p); }
TColor L(TColor c, float p) { return EclaircitCouleur(c, p); }

// Sources of the derived sets 0 to 8.
struct SourceJeu {
  TColor base;
  float pourcentageFd2;
  TColor boutonDown;
  TColor texte;
  TColor texteInactif;
  TColor fondEcranOGL;  // 0xFFFFFFFF: the base darkened by 30 %
  TColor fondEcran;
};

// Marker, not a colour: JeuDerive replaces it with the base darkened by 30 %. Set 3 uses it, so
// its OpenGL background follows its base 0x0200005C.
constexpr TColor kBaseAssombrie30 = static_cast<TColor>(0xFFFFFFFF);

SourceJeu SourceDerivee(int idx) {
  switch (idx) {
    case 0: return {0x00FFEEDD, 15, 0x00DCFFDC, 0x000000, 0x808080, 0x025A3C16, 0x006E583B};
    case 1: return {D(0x02F4FEFF, 10), 9, D(0x00FFEEDD, 15), 0x000000, 0x808080, 0x025A3C16, 0x02745C3E};
    case 2: return {L(0x02A1B2C8, 30), 9, D(0x00FFEEDD, 15), 0x000000, 0x808080, 0x025A3C16, 0x02735C3E};
    case 3: return {0x0200005C, 3, 0x02E3EBFE, 0xFFFFFF, 0x808080, kBaseAssombrie30, 0x022C2C5D};
    case 4: return {0x02837777, 9, L(0x00FFEEDD, 55), 0xFFFFFF, 0x808080, 0x000000, 0x022D2D2D};
    case 5: return {L(0x02E7DBFF, 30), 3, 0x00FFFFFF, 0x000000, 0x808080, 0x021A007C, 0x02412D8D};
    case 6: return {0x00C0C0C0, 3, 0x00FFFFFF, 0x000000, 0x646464, 0x025A3C16, 0x02735C3E};
    case 7: return {0x00646464, 15, 0x02BFFFFF, 0xFFFFFF, 0x808080, 0x02001600, 0x02003000};
    default: return {0x02D9FFFF, 15, 0x02FFE1CF, 0x000000, 0x808080, 0x02001600, 0x02003000};
  }
}

// The order of the steps counts: JCLFd2 comes from the base, then the disabled face (5 % darker)
// and the group panels (20 % lighter) come from JCLFd2, so changing pourcentageFd2 moves all
// three.
TJeuCouleursO JeuDerive(int idx) {
  const SourceJeu s = SourceDerivee(idx);
  TJeuCouleursO j;
  j.JCLBase = s.base;
  j.JCLFd2 = D(j.JCLBase, s.pourcentageFd2);
  j.JCLBoutonDown = s.boutonDown;
  j.JCLBoutonDesactive = D(j.JCLFd2, 5);
  j.JCLRG = L(j.JCLFd2, 20);
  j.JCLLAbels = s.texte;
  j.JCLTexteActif = s.texte;
  j.JCLTexteInactif = s.texteInactif;
  j.JCLTexteDown = 0x00000000;
  j.JCLFondEcranOGL = s.fondEcranOGL == kBaseAssombrie30 ? D(j.JCLBase, 30) : s.fondEcranOGL;
  j.JCLFondEcran = s.fondEcran;
  return j;
}

// The values are matched to the fields by position, in the order TJeuCouleursO declares them;
// reordering the struct would silently shift the colours here.
TJeuCouleursO JeuDonne(int idx) {
  constexpr TColor M = 0x027C00CB;
  switch (idx) {
    case 9:
      return {0x000000, 0x000000, 0x000000, 0x02B0B0B0, 0x000000, 0xFFFFFF,
              0x02BABABA, 0x02505050, 0xFFFFFF, 0x000000, 0x000000};
    case 10:
      return {0x02200000, 0x02200000, 0x02200000, 0x00C0C0C0, 0x02200000, 0xFFFFFF,
              0xFFFFFF, 0x00C0C0C0, 0x02200000, 0x02200000, 0x02200000};
    case 11:
      return {0x02100000, 0x02100000, 0x02070000, 0x00C0C0C0, 0x02100000, 0xFFFFFF,
              0xFFFFFF, 0x808080, 0x02100000, 0x02100000, 0x02100000};
    default:
      return {D(M, 40), L(M, 50), D(M, 60), 0x00FAFAFA, D(M, 80), 0xFFFFFF,
              D(M, 40), 0x646464, D(M, 40), D(M, 70), D(M, 70)};
  }
}

}  // namespace

TJeuCouleursO JeuCouleurs(int idx) {
  if (idx < 0 || idx >= kNbJeuxCouleurs) idx = 0;
  return idx <= 8 ? JeuDerive(idx) : JeuDonne(idx);
}

// The index is stored even when it is out of range, while JeuCl keeps the former set. The unsigned
// comparison rejects negatives too: -1 becomes 4294967295, which is not below 13.
void TCouleursOscillo::prepareJeuCl(std::int32_t idx1) {
  idxJeuCl = idx1;
  if (static_cast<std::uint32_t>(idx1) >= static_cast<std::uint32_t>(kNbJeuxCouleurs)) return;
  JeuCl = JeuCouleurs(idx1);
}

void TCouleursOscillo::RePrepareCouleurs() {
  clFd2 = JeuCl.JCLFd2;
  clBoutonDown = JeuCl.JCLBoutonDown;
  clBoutonDesactive = JeuCl.JCLBoutonDesactive;
  clRG = JeuCl.JCLRG;
  clEcranO = JeuCl.JCLFondEcran;
  clEcranOGL = JeuCl.JCLFondEcranOGL;
  const TCouleur noir = CouleurRVBA(0, 0, 0, 1);
  const TCouleur rien = CouleurRVBA(0, 0, 0, 0);
  const TCouleur fond = CouleurDepuisTColorAlpha(clEcranOGL, 1);
  materiauFondEcran = InitMateriau(noir, fond, fond, 4, rien);
  // The panels are tinted from the GDI background, not from clEcranOGL, so clEcranO must already
  // be refreshed at this point.
  const TColor panneau = AssombritCouleur(clEcranO, 20);
  matPanneau = InitMateriau(noir, CouleurDepuisTColorAlpha(panneau, 0.8f),
                            CouleurDepuisTColorAlpha(panneau, 0.5f), 3, CouleurRVBA(0, 0, 0, 0.7f));
}
