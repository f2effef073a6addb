/*
 * Builds the colour set of a generator window on request, with nothing cached. JeuCouleursGBF
 * chooses the base colours for the index, Jeu derives the remaining fields from them, and sets
 * that depart from that rule then overwrite single fields. Those overwrites must follow the call
 * to Jeu, which fills every field. JeuSombreGBF works from its own index list, so a renumbered set
 * has to be changed in both functions.
 */
#include "foundation/generator_colour_sets.h"

#include "foundation/colours.h"

namespace {

// Takes 0xRRGGBB, so the literals below do not depend on TColor's byte order: 0x163C5A gives 0x16,
// 0x3C and 0x5A.
constexpr TColor H(unsigned rvb) {
  return CouleurRVB(static_cast<int>((rvb >> 16) & 0xFF), static_cast<int>((rvb >> 8) & 0xFF),
                    static_cast<int>(rvb & 0xFF));
}
TColor D(TColor c, float p) { return AssombritCouleur(c, p); }
TColor L(TColor c, float p) { return EclaircitCouleur(c, p); }

// A set from its four choices; the other fields follow the common rule.
TJeuCouleursGBF Jeu(TColor base, TColor fd2, TColor down, TColor labels) {
  TJeuCouleursGBF j;
  j.JCLBase = base;
  j.JCLFd2X = fd2;
  j.JCLFdBtn = fd2;
  // The disabled face and the panels derive from fd2, not from base, so changing a set's second
  // colour moves them too.
  j.JCLBoutonDesactive = D(fd2, 5);
  j.JCLBoutonDown = down;
  j.JCLRG = L(fd2, 20);
  j.JCLLabels = labels;
  j.JCLTexteActif = labels;
  j.JCLTexteInactif = H(0x808080);
  j.JCLTexteDown = H(0x000000);
  return j;
}

}  // namespace

bool JeuSombreGBF(int idx) {
  switch (idx) {
    // Set 12 also has white labels but is not listed, so it gives false, like an index outside
    // 0..12.
    case 3: case 4: case 7: case 9: case 10: case 11: return true;
    default: return false;
  }
}

std::optional<TJeuCouleursGBF> JeuCouleursGBF(int idx, int numGBF) {
  const TColor noir = H(0x000000), blanc = H(0xFFFFFF);
  switch (idx) {
    case 0: {
      // Any numGBF other than 2 gets the colours of window 1.
      if (numGBF != 2) {
        const TColor base = H(0xDDEEFF);
        return Jeu(base, D(base, 15), H(0xDCFFDC), noir);
      }
      const TColor base = L(H(0x163C5A), 60);
      TJeuCouleursGBF j = Jeu(base, D(base, 15), H(0xDCFFDC), noir);
      // The faces of window 1, on a darker window.
      j.JCLFdBtn = j.JCLBoutonDesactive = D(H(0xDDEEFF), 15);
      return j;
    }
    case 1: {
      const TColor base = D(H(0xFFFEF4), 10);
      return Jeu(base, D(base, 9), D(H(0xDDEEFF), 15), noir);
    }
    case 2: {
      const TColor base = L(H(0xC8B2A1), 30);
      return Jeu(base, D(base, 9), H(0xBCCAD9), noir);
    }
    case 3: return Jeu(H(0x5C0000), D(H(0x5C0000), 3), H(0xFEEBE3), blanc);
    case 4: return Jeu(H(0x777783), D(H(0x777783), 9), L(H(0xDDEEFF), 55), blanc);
    case 5: {
      const TColor base = L(H(0xFFDBE7), 30);
      return Jeu(base, D(base, 3), blanc, noir);
    }
    case 6: {
      TJeuCouleursGBF j = Jeu(H(0xC0C0C0), D(H(0xC0C0C0), 3), blanc, noir);
      j.JCLTexteInactif = H(0x646464);
      return j;
    }
    case 7: return Jeu(H(0x646464), D(H(0x646464), 15), H(0xFFFFBF), blanc);
    case 8: return Jeu(H(0xFFFFD9), D(H(0xFFFFD9), 15), H(0xCFE1FF), noir);
    case 9: {
      // Black is passed for both colours, then the derived shades are put back to black so that
      // faces and panels merge with the background.
      TJeuCouleursGBF j = Jeu(noir, noir, H(0xB0B0B0), blanc);
      j.JCLBoutonDesactive = j.JCLRG = noir;
      j.JCLTexteActif = H(0xBABABA);
      j.JCLTexteInactif = H(0x505050);
      j.JCLTexteDown = blanc;
      return j;
    }
    case 10: {
      const TColor c = H(0x000020);
      TJeuCouleursGBF j = Jeu(c, c, H(0xC0C0C0), blanc);
      j.JCLBoutonDesactive = j.JCLRG = c;
      j.JCLTexteActif = blanc;
      j.JCLTexteInactif = H(0xC0C0C0);
      // The pressed face is light here, so its caption takes the dark background colour instead of
      // the white of the other captions.
      j.JCLTexteDown = c;
      return j;
    }
    case 11: {
      const TColor c = H(0x000010);
      TJeuCouleursGBF j = Jeu(c, c, H(0xC0C0C0), blanc);
      j.JCLBoutonDesactive = H(0x000007);
      j.JCLRG = c;
      j.JCLTexteActif = blanc;
      j.JCLTexteDown = c;
      return j;
    }
    case 12: {
      const TColor source = H(0xCB007C);
      // Every shade but the pressed face, the labels and the disabled caption comes from the one
      // source colour.
      TJeuCouleursGBF j = Jeu(D(source, 40), L(source, 50), H(0xFAFAFA), blanc);
      j.JCLBoutonDesactive = D(source, 60);
      j.JCLRG = D(source, 80);
      j.JCLTexteActif = j.JCLTexteDown = D(source, 40);
      j.JCLTexteInactif = H(0x646464);
      return j;
    }
    default:
      return std::nullopt;
  }
}
