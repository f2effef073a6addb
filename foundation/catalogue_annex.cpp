#include "foundation/catalogue_annex.h"

#include <array>
#include <cstddef>

namespace {

struct TDefinitionAnnexe {
  const char* cle;
  const char16_t* francais;
};

constexpr std::size_t kNombreAnnexes = static_cast<std::size_t>(TAnnexe::Nombre);

// In the order of TAnnexe.
constexpr std::array<TDefinitionAnnexe, kNombreAnnexes> kAnnexes = {{
    {"EntreeAudioGauche", u"Gauche"},
    {"EntreeAudioDroite", u"Droit"},
    {"EntreeAudioMono", u"Mono"},
    {"ChangerEntreeAudio", u"Changer"},
    {"LigneCarteSon", u"Micros USB, micros de Webcams, %0:scarte son de l'ordinateur ..."},
    {"PasMinimalFrequences", u" Pas minimal des fréquences "},
    {"IntervalleScanne", u"Intervalle scanné"},
    {"AuMoinsUneDecade", u"au moins une décade"},
    {"MoinsDUneDecade", u"permettre moins d'une décade "},
    {"LimitationAmplitudes", u"Autoriser la limitation des amplitudes des sorties"},
    {"DiagrammeZ", u"Diagramme Z"},
    {"TitreConfigurations", u"Fichier Configurations : %0:s"},
    {"ReglagesRepares", u"Fichier de réglages endommagé : %0:s ; réparé, sa copie telle qu'il était : %1:s"},
    {"ReglagesNonCopies",
     u"Fichier de réglages endommagé : %0:s ; aucune copie n'a pu en être gardée, il est lu tel qu'il est."},
    {"ConfigurationsIlisibles",
     u"Le fichier des configurations %0:s n'a pas pu être lu : il n'est pas remplacé, et la configuration "
     u"n'est pas enregistrée."},
    {"ConfigurationsNonEcrites", u"Le fichier des configurations %0:s n'a pas pu être écrit."},
    {"NomConfigurationRefuse",
     u"Le nom d'une configuration ne peut contenir ni « ({[]}) », ni « \\ », ni de retour à la ligne."},
    {"ConfigurationNonAppliquee", u"La configuration %0:s n'a pas pu être appliquée."},
    {"StylePastel", u"pastel"},
    {"StylePastelEncadre", u"pastel encadré"},
    {"StyleRectangleRelief", u"rectangle relief"},
    {"JeuCouleurs7", u"Kaki"},
    {"JeuCouleurs8", u"En campagne"},
    {"JeuCouleurs9", u"Noir flash"},
    {"JeuCouleurs10", u"Bleu nuit"},
    {"JeuCouleurs11", u"Myrtille"},
    {"JeuCouleurs12", u"Framboise"},
}};

std::array<QString, kNombreAnnexes>& TextesAnnexes() {
  static std::array<QString, kNombreAnnexes> textes;
  return textes;
}

std::size_t IndexAnnexe(TAnnexe a) { return static_cast<std::size_t>(a); }

bool AnnexeValide(TAnnexe a) { return a >= TAnnexe{} && a < TAnnexe::Nombre; }

}  // namespace

const QString& TexteAnnexe(TAnnexe a) {
  static const QString vide;
  return AnnexeValide(a) ? TextesAnnexes()[IndexAnnexe(a)] : vide;
}

QString TexteAnnexeParDefaut(TAnnexe a) {
  return AnnexeValide(a) ? QString::fromUtf16(kAnnexes[IndexAnnexe(a)].francais) : QString();
}

QString CleAnnexe(TAnnexe a) { return AnnexeValide(a) ? QString::fromLatin1(kAnnexes[IndexAnnexe(a)].cle) : QString(); }

std::optional<TAnnexe> AnnexeDeCle(const QString& cle) {
  for (std::size_t i = 0; i < kNombreAnnexes; ++i)
    if (cle == QLatin1String(kAnnexes[i].cle)) return static_cast<TAnnexe>(i);
  return std::nullopt;
}

void InitialiseTextesAnnexes() {
  for (std::size_t i = 0; i < kNombreAnnexes; ++i) TextesAnnexes()[i] = QString::fromUtf16(kAnnexes[i].francais);
}

namespace catalogue_detail {
void AffecteTexteAnnexe(TAnnexe a, const QString& texte) {
  if (AnnexeValide(a)) TextesAnnexes()[IndexAnnexe(a)] = texte;
}
}  // namespace catalogue_detail
