#include "foundation/french_language_file.h"

#include <QString>

#include "foundation/catalogue_annex.h"
#include "foundation/catalogue_defaults.h"
#include "foundation/language_file.h"

namespace {

// The value line whose text the loader takes out of its enclosing quotes (the text filter of
// the text export): quoted here, so that the loaded text is the French text whatever its ends.
constexpr int kLigneFiltreTexte = 450;

}  // namespace

QByteArray FichierLangueFrancais() {
  const QString finLigne = QStringLiteral("\r\n");
  QString texte = kIdentifiantFichierLangue + finLigne + QStringLiteral("Language=Français") + finLigne;
  for (int i = 0; i < kNombreLignesValeur; ++i) {
    const int position = PositionLigneValeur(i);
    QString valeur = TexteUIParDefaut(position);
    if (i == kLigneFiltreTexte) valeur = u'"' + valeur + u'"';
    texte += QString::number(position) + u'=' + valeur + finLigne;
  }
  for (int a = 0; a < static_cast<int>(TAnnexe::Nombre); ++a) {
    const auto annexe = static_cast<TAnnexe>(a);
    texte += CleAnnexe(annexe) + u'=' + TexteAnnexeParDefaut(annexe) + finLigne;
  }
  return QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8();
}
