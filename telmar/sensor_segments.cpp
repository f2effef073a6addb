// The two 64-byte segments of a sensor's memory, exchanged as 128 hexadecimal characters (two per
// byte, in byte order). Multi-byte values are stored least significant byte first, except the
// factory segment's dummy2, written high byte first; floats are IEEE singles.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "telmar/smart_sensors.h"
#include "telmar/wire_format.h"

namespace telmar {

namespace {

using Octets = std::vector<std::uint8_t>;

// The 64 bytes of a segment text; nothing when it is not 128 hexadecimal characters.
std::optional<Octets> OctetsSegment(const std::string& texte) {
  // Checking the length first guarantees that each step of the loop below finds a full pair of
  // characters.
  if (texte.size() != static_cast<std::size_t>(kLongueurTexteSegment)) return std::nullopt;
  Octets octets;
  octets.reserve(kTailleSegmentCapteur);
  for (std::size_t i = 0; i < texte.size(); i += 2) {
    const std::optional<std::int32_t> octet = LitHexa(std::string_view(texte).substr(i, 2));
    // One unreadable pair rejects the whole segment, so the callers never see a half-decoded
    // record.
    if (!octet) return std::nullopt;
    octets.push_back(static_cast<std::uint8_t>(*octet));
  }
  return octets;
}

// A cursor over the bytes of a segment: the order of the calls is the memory layout. It does not
// check the end, so the fields read must fit in the 64 bytes; the factory record takes 52 and the
// user record 45. It holds a reference, so the bytes must outlive it.
class Lecteur {
 public:
  explicit Lecteur(const Octets& octets) : octets_(octets) {}
  std::uint8_t octet() { return octets_[position_++]; }
  // Rebuilds a value from its low byte upwards: bytes 34 12 give 0x1234.
  std::uint32_t entier(int taille) {
    std::uint32_t valeur = 0;
    for (int i = 0; i < taille; ++i) valeur |= static_cast<std::uint32_t>(octet()) << (8 * i);
    return valeur;
  }
  // Reinterprets the four bytes without converting them: 00 00 80 BF is 0xBF800000, which is -1.0.
  float reel() { return std::bit_cast<float>(entier(4)); }
  void saute(int taille) { position_ += static_cast<std::size_t>(taille); }
  template <std::size_t N>
  void octets(std::array<std::uint8_t, N>& valeurs) {
    for (auto& v : valeurs) v = octet();
  }
  template <std::size_t N>
  void reels(std::array<float, N>& valeurs) {
    for (auto& v : valeurs) v = reel();
  }

 private:
  const Octets& octets_;
  std::size_t position_ = 0;
};

// The counterpart of Lecteur: appends fields as hexadecimal text in the order of the calls, which
// must match the order in which the parser reads them.
class Redacteur {
 public:
  // The mask lets entier pass a shifted value without cutting it first, and keeps each byte at two
  // digits.
  void octet(std::uint32_t valeur) { texte_ += Hexa(valeur & 0xFF, 2); }
  // Low byte first: 0x1234 on two bytes is written "3412".
  void entier(std::uint32_t valeur, int taille) {
    for (int i = 0; i < taille; ++i) octet(valeur >> (8 * i));
  }
  void reel(float valeur) { entier(std::bit_cast<std::uint32_t>(valeur), 4); }
  template <std::size_t N>
  void octets(const std::array<std::uint8_t, N>& valeurs) {
    for (auto v : valeurs) octet(v);
  }
  template <std::size_t N>
  void reels(const std::array<float, N>& valeurs) {
    for (auto v : valeurs) reel(v);
  }
  // For text that is already hexadecimal and must not go through the low-byte-first order.
  void texteBrut(const std::string& texte) { texte_ += texte; }
  // Pads with zero bytes to a whole segment.
  std::string segment() {
    while (texte_.size() < static_cast<std::size_t>(kLongueurTexteSegment)) texte_ += "00";
    return texte_;
  }

 private:
  std::string texte_;
};

// Stands for a factory segment that could not be decoded. The amplifications are -1, the value
// that DonneParametreAmplification also gives for an impossible mode.
TSegmentUsine SegmentUsineVierge() {
  TSegmentUsine segment;
  segment.NumeroSerie = 0xFFFFFFFFu;
  segment.potentiometre.fill(255);
  segment.amplification.fill(-1.0f);
  segment.offset.fill(0.0f);
  return segment;
}

TSegmentUtilisateur SegmentUtilisateurVierge() {
  TSegmentUtilisateur segment;
  segment.potentiometre.fill(255);
  segment.amplification.fill(-1.0f);
  segment.offset.fill(0.0f);
  return segment;
}

// Guards the indexing of the four-element arrays; valid modes are 0 to 3.
bool EstModeCapteur(int mode) { return mode >= 0 && mode < kNombreModesCapteur; }

}  // namespace

// Reads the fields in memory order: serial number at byte 0, timer at 7, potentiometers at 11,
// amplifications at 19, initial mode at 35, offsets at 36 to 51. The remaining bytes are ignored.
TSegmentUsine TCapteur::AnalyseSegmentUsine(const std::string& Segment) {
  const std::optional<Octets> octets = OctetsSegment(Segment);
  // A text of the wrong length or with a bad digit raises no error; the caller receives the blank
  // record instead.
  if (!octets) return SegmentUsineVierge();
  Lecteur lecteur(*octets);
  TSegmentUsine segment;
  segment.NumeroSerie = lecteur.entier(4);
  segment.Config_I2C = lecteur.octet();
  segment.nombrePotentiometre = lecteur.octet();
  segment.dummy1 = lecteur.octet();
  segment.timer = static_cast<std::uint16_t>(lecteur.entier(2));
  // The skip keeps the following fields aligned. The member stays 0, so a record that is parsed
  // and formatted again carries zeros there.
  lecteur.saute(2);  // dummy2 is not read
  lecteur.octets(segment.potentiometre);
  lecteur.reels(segment.amplification);
  segment.Mode_Acq_Init = lecteur.octet();
  lecteur.reels(segment.offset);
  return segment;
}

// The user layout has no serial number or configuration: timer at byte 0, potentiometers at 4,
// amplifications at 12, the flag at 28, offsets at 29 to 44.
TSegmentUtilisateur TCapteur::AnalyseSegmentUtilisateur(const std::string& Segment) {
  const std::optional<Octets> octets = OctetsSegment(Segment);
  if (!octets) return SegmentUtilisateurVierge();
  Lecteur lecteur(*octets);
  TSegmentUtilisateur segment;
  segment.timer = static_cast<std::uint16_t>(lecteur.entier(2));
  lecteur.saute(2);  // dummy2
  lecteur.octets(segment.potentiometre);
  lecteur.reels(segment.amplification);
  lecteur.saute(1);  // Flag_Programmation is not read
  lecteur.reels(segment.offset);
  return segment;
}

// Writes the fields in the order AnalyseSegmentUsine reads them. They fill 52 bytes, or 104
// characters, and segment() adds the last 12 bytes as zeros.
std::string TCapteur::FormateSegmentUsine(const TSegmentUsine& segmentSource) {
  Redacteur redacteur;
  redacteur.entier(segmentSource.NumeroSerie, 4);
  redacteur.octet(segmentSource.Config_I2C);
  redacteur.octet(2);  // two potentiometers per use mode, whatever the record says
  redacteur.octet(segmentSource.dummy1);
  redacteur.entier(segmentSource.timer, 2);
  // Four digits written high byte first: 0x1234 becomes "1234", where entier would give "3412".
  redacteur.texteBrut(Hexa(segmentSource.dummy2, 4));
  redacteur.octets(segmentSource.potentiometre);
  redacteur.reels(segmentSource.amplification);
  redacteur.octet(segmentSource.Mode_Acq_Init);
  redacteur.reels(segmentSource.offset);
  return redacteur.segment();
}

// Writes the layout that AnalyseSegmentUtilisateur reads. The second word and the programming flag
// are written as zero whatever the record holds; 19 bytes of padding follow the 45 bytes of
// fields.
std::string TCapteur::FormateSegmentUtilisateur(const TSegmentUtilisateur& segmentSource) {
  Redacteur redacteur;
  redacteur.entier(segmentSource.timer, 2);
  redacteur.entier(0, 2);
  redacteur.octets(segmentSource.potentiometre);
  redacteur.reels(segmentSource.amplification);
  redacteur.octet(0);  // Flag_Programmation
  redacteur.reels(segmentSource.offset);
  return redacteur.segment();
}

float TCapteur::DonneParametreAmplification(int modeCapteur,
                                            const TSegmentUtilisateur& segmentUtilisateur) {
  return EstModeCapteur(modeCapteur) ? segmentUtilisateur.amplification[modeCapteur] : -1.0f;
}

float TCapteur::DonneParametreOffset(int modeCapteur,
                                     const TSegmentUtilisateur& segmentUtilisateur) {
  // An impossible mode gives offset 0, which adds nothing in ConvertitValeurNumeriqueEnAnalogique.
  return EstModeCapteur(modeCapteur) ? segmentUtilisateur.offset[modeCapteur] : 0.0f;
}

}  // namespace telmar
