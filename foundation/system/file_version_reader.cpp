#include "foundation/system/file_version_reader.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace system_queries {
namespace {

constexpr std::uint32_t kSectionNote = 7;  // SHT_NOTE
constexpr std::uint32_t kTypeNoteVersion = 1;
constexpr char kProprietaireNote[] = "Pelmorax";  // with its zero: 9 bytes
constexpr std::uint32_t kTailleNomNote = sizeof(kProprietaireNote);
constexpr std::uint32_t kTailleDescripteurNote = 16;
// Note sections of real binaries are a few hundred bytes; anything larger is not read.
constexpr std::uint64_t kTailleMaxSectionNote = 1 << 20;

// The integer fields of one ELF file, in its class (32 or 64 bits) and byte order.
class LecteurElf {
 public:
  LecteurElf(bool elf64, bool grandBoutiste) : elf64_(elf64), grandBoutiste_(grandBoutiste) {}

  bool Elf64() const { return elf64_; }

  // Unsigned integer of `taille` bytes at `position` of `octets`; nothing when it does not fit.
  std::optional<std::uint64_t> Entier(const QByteArray& octets, std::uint64_t position,
                                      int taille) const {
    if (position > static_cast<std::uint64_t>(octets.size()) ||
        static_cast<std::uint64_t>(octets.size()) - position < static_cast<std::uint64_t>(taille))
      return std::nullopt;
    std::uint64_t valeur = 0;
    for (int i = 0; i < taille; ++i) {
      const int rang = grandBoutiste_ ? i : taille - 1 - i;
      valeur = (valeur << 8) |
               static_cast<std::uint8_t>(octets[static_cast<qsizetype>(position) + rang]);
    }
    return valeur;
  }
  // A word of the class's address size (4 or 8 bytes).
  std::optional<std::uint64_t> Adresse(const QByteArray& octets, std::uint64_t position) const {
    return Entier(octets, position, elf64_ ? 8 : 4);
  }

 private:
  bool elf64_;
  bool grandBoutiste_;
};

// `taille` bytes at `position` of the file, or nothing when they are not all there.
std::optional<QByteArray> LitPlage(QFile& fichier, std::uint64_t position, std::uint64_t taille) {
  const auto tailleFichier = static_cast<std::uint64_t>(fichier.size());
  if (position > tailleFichier || tailleFichier - position < taille) return std::nullopt;
  if (!fichier.seek(static_cast<qint64>(position))) return std::nullopt;
  QByteArray octets = fichier.read(static_cast<qint64>(taille));
  if (static_cast<std::uint64_t>(octets.size()) != taille) return std::nullopt;
  return octets;
}

std::uint64_t Aligne(std::uint64_t valeur, std::uint64_t alignement) {
  return (valeur + alignement - 1) / alignement * alignement;
}

// Walks the notes of one note section. Each note is its 12-byte header, its name and its
// descriptor; the descriptor and the next note start on the section's alignment (4 bytes, or
// 8 in sections that ask for it), counted from the start of the section.
std::optional<NumerosVersion> ChercheDansSection(const LecteurElf& elf, const QByteArray& section,
                                                 std::uint64_t alignement) {
  const auto taille = static_cast<std::uint64_t>(section.size());
  std::uint64_t position = 0;
  while (taille - position >= 12) {
    const std::uint64_t tailleNom = *elf.Entier(section, position, 4);
    const std::uint64_t tailleDescripteur = *elf.Entier(section, position + 4, 4);
    const std::uint64_t type = *elf.Entier(section, position + 8, 4);
    const std::uint64_t debutNom = position + 12;
    const std::uint64_t debutDescripteur = Aligne(debutNom + tailleNom, alignement);
    if (debutDescripteur > taille || taille - debutDescripteur < tailleDescripteur) break;
    if (type == kTypeNoteVersion && tailleNom == kTailleNomNote &&
        tailleDescripteur == kTailleDescripteurNote &&
        section.mid(static_cast<qsizetype>(debutNom), kTailleNomNote) ==
            QByteArray(kProprietaireNote, kTailleNomNote)) {
      NumerosVersion numeros{};
      for (std::size_t i = 0; i < numeros.size(); ++i)
        numeros[i] = static_cast<std::uint32_t>(*elf.Entier(section, debutDescripteur + 4 * i, 4));
      return numeros;
    }
    position = Aligne(debutDescripteur + tailleDescripteur, alignement);
    if (position > taille) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<NumerosVersion> LitVersionEmbarquee(const QString& nomFichier) {
  // Only regular files: opening a pipe or a device could block or have side effects.
  if (!QFileInfo(nomFichier).isFile()) return std::nullopt;
  QFile fichier(nomFichier);
  if (!fichier.open(QIODevice::ReadOnly)) return std::nullopt;

  const std::optional<QByteArray> identification = LitPlage(fichier, 0, 16);
  if (!identification || !identification->startsWith("\x7F"
                                                     "ELF"))
    return std::nullopt;
  const char classe = identification->at(4);
  const char codage = identification->at(5);
  if ((classe != 1 && classe != 2) || (codage != 1 && codage != 2)) return std::nullopt;
  const LecteurElf elf(classe == 2, codage == 2);

  // Where the section headers are: e_shoff, e_shentsize, e_shnum.
  const std::optional<QByteArray> entete = LitPlage(fichier, 0, elf.Elf64() ? 64 : 52);
  if (!entete) return std::nullopt;
  const std::uint64_t debutSections = *elf.Adresse(*entete, elf.Elf64() ? 0x28 : 0x20);
  const std::uint64_t tailleEnteteSection = *elf.Entier(*entete, elf.Elf64() ? 0x3A : 0x2E, 2);
  std::uint64_t nombreSections = *elf.Entier(*entete, elf.Elf64() ? 0x3C : 0x30, 2);
  const std::uint64_t tailleMinEnteteSection = elf.Elf64() ? 64 : 40;
  if (debutSections == 0 || tailleEnteteSection < tailleMinEnteteSection) return std::nullopt;

  // Offsets inside one section header: sh_type, sh_offset, sh_size, sh_addralign.
  const std::uint64_t champType = 4;
  const std::uint64_t champDebut = elf.Elf64() ? 0x18 : 0x10;
  const std::uint64_t champTaille = elf.Elf64() ? 0x20 : 0x14;
  const std::uint64_t champAlignement = elf.Elf64() ? 0x30 : 0x20;

  if (nombreSections == 0) {
    // More sections than the header can count: the count is the size of section 0.
    const std::optional<QByteArray> premiere =
        LitPlage(fichier, debutSections, tailleEnteteSection);
    if (!premiere) return std::nullopt;
    nombreSections = *elf.Adresse(*premiere, champTaille);
  }
  const auto tailleFichier = static_cast<std::uint64_t>(fichier.size());
  if (nombreSections == 0 || nombreSections > tailleFichier / tailleEnteteSection)
    return std::nullopt;
  const std::optional<QByteArray> entetes =
      LitPlage(fichier, debutSections, nombreSections * tailleEnteteSection);
  if (!entetes) return std::nullopt;

  for (std::uint64_t i = 0; i < nombreSections; ++i) {
    const std::uint64_t base = i * tailleEnteteSection;
    if (*elf.Entier(*entetes, base + champType, 4) != kSectionNote) continue;
    const std::uint64_t debut = *elf.Adresse(*entetes, base + champDebut);
    const std::uint64_t taille = *elf.Adresse(*entetes, base + champTaille);
    const std::uint64_t alignement = *elf.Adresse(*entetes, base + champAlignement) == 8 ? 8 : 4;
    if (taille > kTailleMaxSectionNote) continue;
    const std::optional<QByteArray> section = LitPlage(fichier, debut, taille);
    if (!section) continue;
    if (auto numeros = ChercheDansSection(elf, *section, alignement)) return numeros;
  }
  return std::nullopt;
}

}  // namespace system_queries
