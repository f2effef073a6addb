/*
 * Turns bus frames and their answers into bytes and back. Encoding builds the body first, since
 * the header in front of it carries its length. Decoding first judges the header through
 * TailleAnnoncee, so a receiver can wait for the rest or refuse a wrong mark or an excessive
 * length early. The output parameters are written only on success.
 */
#include "platform/bus/bus_frame.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr char kMarqueTrame[] = "PMXB";
constexpr char kMarqueReponse[] = "PMXA";

// The type fixes the size on the wire, so the calls name it rather than leave it to the argument.
template <typename T>
void AjouteEntier(QByteArray& octets, T valeur) {
  char tampon[sizeof(T)];
  qToBigEndian(valeur, tampon);
  octets.append(tampon, static_cast<qsizetype>(sizeof(T)));
}

// A reader that never goes past the end of its bytes.
class LecteurTrame {
 public:
  // Keeps only a pointer: the bytes must outlive the reader.
  LecteurTrame(const char* debut, qsizetype taille) : p_(debut), reste_(taille) {}
  template <typename T>
  bool Lit(T& valeur) {
    if (reste_ < static_cast<qsizetype>(sizeof(T))) return false;
    valeur = qFromBigEndian<T>(p_);
    p_ += sizeof(T);
    reste_ -= static_cast<qsizetype>(sizeof(T));
    return true;
  }
  bool LitOctets(qsizetype n, QByteArray& octets) {
    // Where qsizetype has 32 bits, a huge announced count turns negative in the cast and is
    // refused here.
    if (n < 0 || reste_ < n) return false;
    octets = QByteArray(p_, n);
    p_ += n;
    reste_ -= n;
    return true;
  }
  qsizetype Reste() const { return reste_; }

 private:
  const char* p_;
  qsizetype reste_;
};

}  // namespace

QByteArray EncodeTrame(const TrameBus& trame) {
  // DecodeTrame refuses a name over 255 units, so a longer one is cut before its length is
  // written.
  const QString nom = trame.nom.left(kLongueurMaxNom);
  QByteArray corps;
  AjouteEntier<std::uint8_t>(corps, static_cast<std::uint8_t>(trame.genre));
  AjouteEntier<std::int32_t>(corps, trame.expediteur);
  AjouteEntier<std::uint16_t>(corps, static_cast<std::uint16_t>(nom.size()));
  for (const QChar c : nom) AjouteEntier<std::uint16_t>(corps, c.unicode());
  AjouteEntier<std::int32_t>(corps, trame.typeDonnees);
  AjouteEntier<std::uint32_t>(corps, static_cast<std::uint32_t>(trame.octets.size()));
  corps.append(trame.octets);
  QByteArray trameEcrite(kMarqueTrame, 4);
  AjouteEntier<std::uint32_t>(trameEcrite, static_cast<std::uint32_t>(corps.size()));
  trameEcrite.append(corps);
  return trameEcrite;
}

std::int64_t TailleAnnoncee(QByteArrayView tampon) {
  // Compares only the bytes that have arrived: "PM" may still become a frame and gives 0 below,
  // while "PX" is refused at once.
  const qsizetype marque = std::min<qsizetype>(tampon.size(), 4);
  if (std::memcmp(tampon.data(), kMarqueTrame, static_cast<std::size_t>(marque)) != 0) return -1;
  if (tampon.size() < kEnteteTrame) return 0;
  const std::uint32_t longueur = qFromBigEndian<std::uint32_t>(tampon.data() + 4);
  if (longueur > kTailleMaxTrame) return -1;
  // A two-letter name and 3 data bytes make a body of 1 + 4 + 2 + 4 + 4 + 4 + 3 = 22, hence 30 in
  // all.
  return kEnteteTrame + static_cast<std::int64_t>(longueur);
}

EtatDecodage DecodeTrame(QByteArrayView tampon, TrameBus& trame, qsizetype& lus) {
  const std::int64_t taille = TailleAnnoncee(tampon);
  if (taille < 0) return EtatDecodage::Invalide;
  if (taille == 0 || tampon.size() < taille) return EtatDecodage::Incomplete;

  // The reader covers this frame's body alone, so a wrong inner count cannot run into the next
  // frame in the buffer.
  LecteurTrame l(tampon.data() + kEnteteTrame, static_cast<qsizetype>(taille - kEnteteTrame));
  std::uint8_t genre = 0;
  std::uint16_t longueurNom = 0;
  std::uint32_t nbOctets = 0;
  TrameBus t;
  if (!l.Lit(genre) || genre < 1 || genre > 4) return EtatDecodage::Invalide;
  t.genre = static_cast<GenreTrame>(genre);
  if (!l.Lit(t.expediteur) || !l.Lit(longueurNom)) return EtatDecodage::Invalide;
  if (longueurNom > kLongueurMaxNom) return EtatDecodage::Invalide;
  t.nom.reserve(longueurNom);
  for (int i = 0; i < longueurNom; ++i) {
    std::uint16_t c = 0;
    if (!l.Lit(c)) return EtatDecodage::Invalide;
    t.nom.append(QChar(c));
  }
  if (!l.Lit(t.typeDonnees) || !l.Lit(nbOctets)) return EtatDecodage::Invalide;
  // The counts must use up the body exactly: leftover bytes make the frame invalid, just as
  // missing ones do.
  if (!l.LitOctets(static_cast<qsizetype>(nbOctets), t.octets) || l.Reste() != 0) return EtatDecodage::Invalide;
  trame = std::move(t);
  lus = static_cast<qsizetype>(taille);
  return EtatDecodage::Complete;
}

QByteArray EncodeReponse(std::int32_t reponse) {
  QByteArray r(kMarqueReponse, 4);
  AjouteEntier<std::int32_t>(r, reponse);
  return r;
}

bool DecodeReponse(QByteArrayView octets, std::int32_t& reponse) {
  if (octets.size() != kTailleReponse || std::memcmp(octets.data(), kMarqueReponse, 4) != 0) return false;
  reponse = qFromBigEndian<std::int32_t>(octets.data() + 4);
  return true;
}

}  // namespace platform
