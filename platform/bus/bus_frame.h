#pragma once
// The frames of the programs' bus and their wire form.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace platform {

enum class GenreTrame : std::uint8_t { Identite = 1, DemandeIdentite = 2, Fermeture = 3, Donnees = 4 };

struct TrameBus {
  GenreTrame genre = GenreTrame::Identite;
  std::int32_t expediteur = 0;  // the sender's handle
  QString nom;                  // the sender's application name (at most kLongueurMaxNom)
  std::int32_t typeDonnees = 0;
  QByteArray octets;
};

// The largest frame accepted (a curve transfer stays far below it).
inline constexpr std::int64_t kTailleMaxTrame = 32LL * 1024 * 1024;
// Names are cut to this many characters when written and when read.
inline constexpr int kLongueurMaxNom = 255;
// The mark and the length that start every frame.
inline constexpr qsizetype kEnteteTrame = 8;

// Wire form of a frame: "PMXB", the length of the rest (unsigned 32 bits), the kind (8 bits),
// the sender (32 bits), the name's UTF-16 length (16 bits) and units, the data type (32 bits),
// the byte count (32 bits) and the bytes; integers big-endian.
QByteArray EncodeTrame(const TrameBus& trame);
enum class EtatDecodage { Complete, Incomplete, Invalide };
// Reads one frame from the start of `tampon`; on Complete, `lus` is the number of bytes it took.
EtatDecodage DecodeTrame(QByteArrayView tampon, TrameBus& trame, qsizetype& lus);
// What the header at the start of `tampon` announces: the whole frame's size (header
// included); 0 while the header is incomplete, -1 when it is not a frame's or announces more
// than kTailleMaxTrame.
std::int64_t TailleAnnoncee(QByteArrayView tampon);

// The answer to a data frame: "PMXA" and the receiver's 32-bit result.
inline constexpr qsizetype kTailleReponse = 8;
QByteArray EncodeReponse(std::int32_t reponse);
bool DecodeReponse(QByteArrayView octets, std::int32_t& reponse);

}  // namespace platform
