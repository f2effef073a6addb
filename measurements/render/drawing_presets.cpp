/*
 * Fills the drawing presets, sets of colours and line widths for the screen, the saved images and
 * the print preview, from the measured series and the screen's colours. The coloured presets size
 * their lists, write the base colours if asked, then refresh the series colours from a given
 * series on; the monochrome and grey ones rewrite everything and turn the series black. One preset
 * is instead copied from pdOIni, which must therefore be prepared first. A preset's distinct
 * colours can then be gathered into an indexed palette, and a drawing converted to a colour table
 * by nearest colour.
 */
#include "measurements/render/drawing_presets.h"

#include <QHash>
#include <algorithm>

#include "foundation/colours.h"

using platform::TColor;

namespace {

// ecritBase fills the base slots 0 to 10 by index, so this count must cover the highest slot it
// writes.
constexpr int kNbBase = 11;

// A negative count becomes 0; cast directly it would wrap to a huge size.
std::size_t Taille(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// Refreshes `liste` from `debut` to its end with the colours the function gives.
template <typename F>
void Rafraichit(std::vector<TColor>& liste, int debut, F couleur) {
  // A start past the end of the list changes nothing.
  for (std::size_t i = Taille(debut); i < liste.size(); ++i) liste[i] = couleur(i);
}

QRgb Entree(TColor c) { return qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)); }

}  // namespace

QVector<QRgb> TPaletteBmEI::tableCouleurs() const {
  // The clamp keeps the table within the 256 colours that 8-bit indices can reach.
  return QVector<QRgb>(entrees.begin(), entrees.begin() + std::clamp(nbEntrees, 0, 256));
}

TPresetsDessin::TPresetsDessin(const TDonnees& dm, const TEcranOscillo& ecranOExp, const int& bitsImprimante)
    : dm_(dm), ecran_(ecranOExp), bitsImprimante_(bitsImprimante) {}

// The slots are written without a bounds check, so dimensionne must have sized p.clsDB before this
// is called.
void TPresetsDessin::ecritBase(TParamDessinOsc& p, TBase base) const {
  std::vector<TColor>& b = p.clsDB;
  const TColor ecran30 = AssombritCouleur(ecran_.clEcranO, 30);
  // For a printer of one bit per pixel, slots 2 and 3 become white and slot 8 black; the other
  // slots are the same as for a colour printer.
  const bool impMono = base == TBase::ImpCouleur && bitsImprimante_ == 1;
  b[0] = platform::clBlack;
  b[1] = platform::clWhite;
  switch (base) {
    case TBase::Ini:
    case TBase::Ecran:
    case TBase::ImpCouleur:
      b[2] = impMono ? platform::clWhite : ecran_.clBordOClair;
      b[3] = impMono ? platform::clWhite : ecran_.clBordOmoyen;
      b[4] = ecran_.clBordOFonce;
      b[5] = ecran_.clEcranO;
      b[6] = ecran_.clQuadO;
      b[7] = ecran30;
      b[8] = impMono ? platform::clBlack : platform::clWhite;
      b[9] = base == TBase::Ini ? platform::clBlack : platform::clWhite;
      // The initial colours leave slot 10 as it is.
      if (base != TBase::Ini) b[10] = kCouleurFondRelative;
      break;
    case TBase::Mono:
    case TBase::Gris:
      b[2] = platform::clWhite;
      // Slot 3 is the only difference between the grey base and the monochrome one.
      b[3] = base == TBase::Gris ? 0x02F0F0F0 : platform::clWhite;
      b[4] = platform::clBlack;
      b[5] = platform::clWhite;
      b[6] = platform::clBlack;
      b[7] = platform::clWhite;
      b[8] = platform::clBlack;
      b[9] = platform::clWhite;
      b[10] = kCouleurFondRelative;
      break;
  }
}

void TPresetsDessin::dimensionne(TParamDessinOsc& p) const {
  // The counts are read again from the measurements at each call. A count that shrinks drops the
  // last colours, and if it grows back they are black until the series are refreshed.
  p.nbClBXY = dm_.nbVM;
  p.nbClSpec = dm_.nbVMS;
  p.nbClBode = dm_.nbCourbesBode;
  p.nbClZ = dm_.nbCourbesZ;
  // Resizing keeps the entries there are and gives new ones black.
  p.clsDB.resize(kNbBase, platform::clBlack);
  p.clsDBXY.resize(Taille(p.nbClBXY), platform::clBlack);
  p.clsDSpec.resize(Taille(p.nbClSpec), platform::clBlack);
  p.clsDBode.resize(Taille(p.nbClBode), platform::clBlack);
  p.clsDZ.resize(Taille(p.nbClZ), platform::clBlack);
}

void TPresetsDessin::rafraichitSeries(TParamDessinOsc& p, int mode1, int ncl1) const {
  // A mode1 of -1 refreshes all four lists from their start and ignores ncl1. Otherwise only the
  // list of that mode is refreshed, from ncl1 on: mode 2 with ncl1 = 3 and 5 spectra rewrites
  // entries 3 and 4 and keeps 0 to 2. Modes 0 and 1 share one list.
  const int debut = mode1 == -1 ? 0 : ncl1;
  // The series beyond the stored arrays (counts larger than the arrays) keep their colour.
  auto de = [](const auto& series, std::size_t i, auto champ, TColor ancien) {
    return i < series.size() ? series[i].*champ : ancien;
  };
  if (mode1 == -1 || mode1 == 0 || mode1 == 1)
    Rafraichit(p.clsDBXY, debut, [&](std::size_t i) { return de(dm_.VM, i, &TVoieMesuree::clVMO, p.clsDBXY[i]); });
  if (mode1 == -1 || mode1 == 2)
    Rafraichit(p.clsDSpec, debut,
               [&](std::size_t i) { return de(dm_.VMS, i, &TVoieMesureeSpectre::clVMO, p.clsDSpec[i]); });
  if (mode1 == -1 || mode1 == 3)
    Rafraichit(p.clsDBode, debut, [&](std::size_t i) { return de(dm_.CMB, i, &TSerieBode::clCMBO, p.clsDBode[i]); });
  if (mode1 == -1 || mode1 == 4)
    Rafraichit(p.clsDZ, debut, [&](std::size_t i) { return de(dm_.CMZ, i, &TSerieZ::clCMZO, p.clsDZ[i]); });
}

void TPresetsDessin::prepareAvecSeries(TParamDessinOsc& p, int ep, int epQ, int mode1, int ncl1, bool base1,
                                       TBase base) {
  p.epCourbes = ep;
  p.epQuad = epQ;
  p.epBatonsX = ep;
  // Sizing comes first because the two steps after it write only into entries that exist.
  dimensionne(p);
  // Without base1 the base slots keep the colours of earlier calls, and slots just created stay
  // black.
  if (base1) ecritBase(p, base);
  rafraichitSeries(p, mode1, ncl1);
}

void TPresetsDessin::preparePDOIni(int mode1, int ncl1, bool base1) {
  pdOIni.nom = QStringLiteral("initial");
  prepareAvecSeries(pdOIni, 1, 1, mode1, ncl1, base1, TBase::Ini);
}

void TPresetsDessin::preparePDOExpX(int mode1, int ncl1, bool base1) {
  pdOExp.nom = QStringLiteral("écran simple");
  prepareAvecSeries(pdOExp, 1, 1, mode1, ncl1, base1, TBase::Ecran);
}

void TPresetsDessin::preparePDOEnrC(int epCourbes1, int epQuad1, int mode1, int ncl1, bool base1) {
  pdOEnrCX.nom = QStringLiteral("Enregistrement couleur");
  prepareAvecSeries(pdOEnrCX, epCourbes1, epQuad1, mode1, ncl1, base1, TBase::Ecran);
}

void TPresetsDessin::preparePDOImpCAp(int epCourbes1, int epQuad1, int /*epBatons1*/, int mode1, int ncl1,
                                      bool base1) {
  // The base colours depend on the printer's depth at the time of the call, so after a change of
  // depth they follow only when this is called with base1 true.
  if (base1) pdOImpCAp.nom = QStringLiteral("Apercu Impression couleur oscillogramme ");
  prepareAvecSeries(pdOImpCAp, epCourbes1, epQuad1, mode1, ncl1, base1, TBase::ImpCouleur);
}

// Nothing of the preset's earlier colours survives: the base is always written and every series
// entry is black, so there is no partial refresh as in the coloured presets.
void TPresetsDessin::prepareMonochrome(TParamDessinOsc& p, const char16_t* nom, int ep, int epQ, TBase base) {
  p.nom = QString::fromUtf16(nom);
  p.epCourbes = ep;
  p.epQuad = epQ;
  p.epBatonsX = ep;
  dimensionne(p);
  ecritBase(p, base);
  for (auto* liste : {&p.clsDBXY, &p.clsDSpec, &p.clsDBode, &p.clsDZ})
    std::fill(liste->begin(), liste->end(), platform::clBlack);
}

void TPresetsDessin::preparePDOEnrM(int epCourbes1, int epQuad1) {
  prepareMonochrome(pdOEnrMX, u"Enregistrement monochrome", epCourbes1, epQuad1, TBase::Mono);
}

void TPresetsDessin::preparePDOEnrNG(int epCourbes1, int epQuad1) {
  prepareMonochrome(pdOEnrNG, u"Enregistrement niveaux de gris", epCourbes1, epQuad1, TBase::Gris);
}

// The print preset takes the grey base, so its slot 3 is not pure white as it is in the monochrome
// saving preset.
void TPresetsDessin::preparePDOImpMAp(int epCourbes1, int epQuad1, int /*epBatons1*/) {
  prepareMonochrome(pdOImpNGAp, u"Impression Monochrome", epCourbes1, epQuad1, TBase::Gris);
}

void TPresetsDessin::preparePDOEnrCini(int /*ncl1*/) {
  // The counts come from pdOIni and not from the measurements, so series added since pdOIni was
  // last prepared are not included. The line widths are copied too, except epBatonsX, which is set
  // to 1.
  TParamDessinOsc& p = pdOEnrCX;
  p.nom = QStringLiteral("Enregistrement couleur");
  p.epCourbes = pdOIni.epCourbes;
  p.epQuad = pdOIni.epQuad;
  p.epBatonsX = 1;
  p.nbClBXY = pdOIni.nbClBXY;
  p.nbClSpec = pdOIni.nbClSpec;
  p.nbClBode = pdOIni.nbClBode;
  p.nbClZ = pdOIni.nbClZ;
  p.clsDB.resize(kNbBase, platform::clBlack);
  auto copie = [](std::vector<TColor>& vers, const std::vector<TColor>& de, int n) {
    vers.resize(Taille(n), platform::clBlack);
    // The copy stops at the shorter list; entries that pdOIni does not have keep their earlier
    // colour, or black if they are new.
    for (std::size_t i = 0; i < vers.size() && i < de.size(); ++i) vers[i] = de[i];
  };
  copie(p.clsDB, pdOIni.clsDB, kNbBase);
  copie(p.clsDBXY, pdOIni.clsDBXY, p.nbClBXY);
  copie(p.clsDSpec, pdOIni.clsDSpec, p.nbClSpec);
  copie(p.clsDBode, pdOIni.clsDBode, p.nbClBode);
  copie(p.clsDZ, pdOIni.clsDZ, p.nbClZ);
}

// Colours are collected without duplicates in the order of the lists, the base first. When there
// are too many, it is therefore the last ones found, usually those of the series, that get no
// entry of their own.
void TPresetsDessin::preparePaletteBMEI(const TParamDessinOsc& pdO1) {
  std::vector<TColor> couleurs;
  auto ajoute = [&](const std::vector<TColor>& liste, int n) {
    // Both the stated count and the real length bound the loop, so a count larger than its list
    // reads nothing beyond it.
    for (std::size_t i = 0; i < Taille(n) && i < liste.size(); ++i)
      if (std::find(couleurs.begin(), couleurs.end(), liste[i]) == couleurs.end()) couleurs.push_back(liste[i]);
  };
  ajoute(pdO1.clsDB, kNbBase);
  ajoute(pdO1.clsCadre, 2 * pdO1.nbClCadre);
  ajoute(pdO1.clsDBXY, pdO1.nbClBXY);
  ajoute(pdO1.clsDSpec, pdO1.nbClSpec);
  ajoute(pdO1.clsDBode, pdO1.nbClBode);
  ajoute(pdO1.clsDZ, pdO1.nbClZ);
  const int n = static_cast<int>(couleurs.size());
  TPaletteBmEI& p = PaletteBmEI;
  // Entry 0 is counted besides the n colours: 15 colours still fit in 16 entries at 4 bits, while
  // 16 colours need 256 entries at 8 bits.
  p.nbEntrees = n + 1 > 16 ? 256 : 16;
  p.bitsParPixel = n + 1 > 16 ? 8 : 4;
  // Entry 0 stays as it is; a preset of more than 255 colours keeps its first 255, the others
  // take their nearest entry when the image is converted.
  p.nbCouleurs = std::min(n, 255);
  for (int k = 0; k < p.nbCouleurs; ++k) p.entrees[static_cast<std::size_t>(k + 1)] = Entree(couleurs[static_cast<std::size_t>(k)]);
  if (n + 1 <= 256) p.entrees[static_cast<std::size_t>(n + 1)] = qRgb(kGrisPalette, kGrisPalette, kGrisPalette);
}

// Each pixel gets the index of the table colour with the smallest squared RGB distance. In a table
// of black and white, the grey 100 is at 30000 from black and 72075 from white, so it becomes
// black. The table must not exceed 256 entries, since an index is one byte.
QImage ConvertitAvecPalette(const QImage& dessin, const QVector<QRgb>& table) {
  QImage image(dessin.size(), QImage::Format_Indexed8);
  image.setColorTable(table);
  // The search through the table runs once per distinct colour; later pixels of that colour take
  // the stored index.
  QHash<QRgb, uchar> proches;
  auto plusProche = [&](QRgb c) {
    const auto trouve = proches.constFind(c);
    if (trouve != proches.constEnd()) return *trouve;
    int meilleur = 0;
    // The value -1 means that nothing has been compared yet, so entry 0 is always accepted first.
    long long distance = -1;
    for (int k = 0; k < table.size(); ++k) {
      const long long dr = qRed(c) - qRed(table[k]), dv = qGreen(c) - qGreen(table[k]), db = qBlue(c) - qBlue(table[k]);
      const long long d = dr * dr + dv * dv + db * db;
      // The strict comparison gives a tie to the lowest index, so of two identical entries the
      // first is used.
      if (distance < 0 || d < distance) {
        distance = d;
        meilleur = k;
      }
    }
    const auto index = static_cast<uchar>(meilleur);
    proches.insert(c, index);
    return index;
  };
  const QImage rgb = dessin.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* ligne = image.scanLine(y);
    // Forcing the top byte to 0xFF gives each colour a single key in the cache, whatever that byte
    // held.
    for (int x = 0; x < rgb.width(); ++x) ligne[x] = plusProche(source[x] | 0xFF000000u);
  }
  return image;
}
