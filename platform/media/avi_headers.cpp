/*
 * Walks the chunks of an AVI file to collect its stream headers and their offsets, then rewrites
 * time scales and rates in place so that the streams last as long as a chosen one. LitBloc reads a
 * chunk header and Suivant steps to the next one; the nested loops of LitEnTetesAVI and
 * LitListeStrl are built on these two. AppliqueFluxMaitre uses the recorded offsets to overwrite
 * four-byte fields, so the file keeps its size and layout.
 */
#include "platform/media/avi_headers.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "platform/numerics.h"

namespace media {

namespace {

struct Bloc {
  QByteArray id;
  quint32 taille = 0;
  qint64 donnees = 0;  // offset of the chunk's data
};

// On success the file is left at the first data byte; callers rely on this when they read a list
// type or a header straight afterwards.
bool LitBloc(QFile& f, qint64 position, Bloc& b) {
  if (!f.seek(position)) return false;
  const QByteArray entete = f.read(8);
  if (entete.size() != 8) return false;
  b.id = entete.left(4);
  b.taille = qFromLittleEndian<quint32>(entete.constData() + 4);
  b.donnees = position + 8;
  return true;
}

// The next chunk after b (chunks are padded to an even size).
qint64 Suivant(const Bloc& b) { return b.donnees + b.taille + (b.taille & 1u); }

// A field beyond the end of a short header reads as 0 instead of running past the buffer.
quint32 Mot(const QByteArray& d, int decalage) {
  return d.size() >= decalage + 4 ? qFromLittleEndian<quint32>(d.constData() + decalage) : 0;
}

void LitListeStrl(QFile& f, const Bloc& strl, EnTetesAVI& e) {
  const qint64 fin = strl.donnees + strl.taille;
  // The first 4 data bytes hold the list type, so the chunks start after them. Each step moves at
  // least 8 bytes forward, so even empty chunks cannot stall the loop.
  for (qint64 p = strl.donnees + 4; p + 8 <= fin;) {
    Bloc b;
    if (!LitBloc(f, p, b)) return;
    if (b.id == "strh") {
      // 36 bytes reach just to the end of dwLength, the last field needed (offset 32, 4 bytes).
      const QByteArray d = f.read(std::min<qint64>(b.taille, 36));
      FluxAVI s;
      s.fccType = d.left(4);
      s.dwScale = Mot(d, 20);
      s.dwRate = Mot(d, 24);
      s.dwLength = Mot(d, 32);
      s.positionStrh = b.donnees;
      e.flux.push_back(s);
      return;
    }
    p = Suivant(b);
  }
}

}  // namespace

double FluxAVI::Duree() const {
  // Converting before multiplying keeps the product from wrapping at 32 bits. A length of 250 with
  // scale 1 and rate 25 gives 10 seconds.
  return dwRate == 0 ? 0.0 : static_cast<double>(dwLength) * dwScale / dwRate;
}

bool LitEnTetesAVI(const QString& chemin, EnTetesAVI& e) {
  e = EnTetesAVI{};
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return false;
  Bloc riff;
  if (!LitBloc(f, 0, riff) || riff.id != "RIFF" || f.read(4) != "AVI ") return false;
  // The declared size is capped by the real one, so a truncated file ends the walk at its last
  // byte.
  const qint64 finRiff = std::min<qint64>(riff.donnees + riff.taille, f.size());
  // 12 skips the RIFF header (8 bytes) and the "AVI " form type (4).
  for (qint64 p = 12; p + 8 <= finRiff;) {
    Bloc b;
    if (!LitBloc(f, p, b)) break;
    if (b.id == "LIST") {
      const QByteArray type = f.read(4);
      const qint64 fin = std::min<qint64>(b.donnees + b.taille, finRiff);
      if (type == "hdrl") {
        for (qint64 q = b.donnees + 4; q + 8 <= fin;) {
          Bloc s;
          if (!LitBloc(f, q, s)) break;
          if (s.id == "avih") {
            e.positionAvih = s.donnees;
            e.dwMicroSecPerFrame = Mot(f.read(4), 0);
          } else if (s.id == "LIST" && f.read(4) == "strl") {
            LitListeStrl(f, s, e);
          }
          q = Suivant(s);
        }
      } else if (type == "movi") {
        for (qint64 q = b.donnees + 4; q + 8 <= fin;) {
          Bloc s;
          if (!LitBloc(f, q, s)) break;
          // A nested list is recorded by its type and stepped over whole; its inner chunks are not
          // listed.
          e.blocsMovi.push_back(s.id == "LIST" ? f.read(4) : s.id);
          q = Suivant(s);
        }
      }
    }
    p = Suivant(b);
  }
  return e.positionAvih >= 0;
}

HRESULT AppliqueFluxMaitre(const QString& chemin, int fluxMaitre) {
  if (fluxMaitre < 0) return S_FALSE;
  EnTetesAVI e;
  if (!LitEnTetesAVI(chemin, e)) return E_FAIL;
  if (fluxMaitre >= static_cast<int>(e.flux.size())) return E_INVALIDARG;
  const double duree = e.flux[static_cast<std::size_t>(fluxMaitre)].Duree();
  if (!(duree > 0)) return S_FALSE;  // a master stream without length sets no time
  QFile f(chemin);
  if (!f.open(QIODevice::ReadWrite)) return E_FAIL;
  auto ecrit = [&f](qint64 position, quint32 valeur) {
    char octets[4];
    qToLittleEndian(valeur, octets);
    return f.seek(position) && f.write(octets, 4) == 4;
  };
  constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
  bool change = false;
  bool videoPrincipale = true;
  for (std::size_t i = 0; i < e.flux.size(); ++i) {
    const FluxAVI& s = e.flux[i];
    // The master keeps its own timing, and an empty stream has no length to divide by.
    if (static_cast<int>(i) == fluxMaitre || s.dwLength == 0) continue;
    std::uint32_t scale = s.dwScale;
    std::uint32_t rate = s.dwRate;
    if (s.fccType == "vids") {
      // Frame duration in microseconds over a rate of one million.
      const double us = duree * 1e6 / s.dwLength;
      if (!(us >= 1 && us <= kMax)) continue;
      scale = static_cast<std::uint32_t>(platform::Round(us));
      rate = 1000000;
      // Only the first video stream fitted here sets the main header's frame duration; later ones
      // change just their own header.
      if (videoPrincipale) {
        if (!ecrit(e.positionAvih, scale)) return E_FAIL;
        videoPrincipale = false;
      }
    } else {
      // Other streams keep their scale and change only the rate: 441000 units of scale 1 over 10.5
      // seconds give 42000. A scale of 0 gives 0 and is skipped by the range test.
      const double r = static_cast<double>(s.dwLength) * s.dwScale / duree;
      if (!(r >= 1 && r <= kMax)) continue;
      rate = static_cast<std::uint32_t>(platform::Round(r));
    }
    // 20 and 24 are the offsets at which LitListeStrl read the scale and the rate.
    if (!ecrit(s.positionStrh + 20, scale) || !ecrit(s.positionStrh + 24, rate)) return E_FAIL;
    change = true;
  }
  return change ? S_OK : S_FALSE;
}

}  // namespace media
