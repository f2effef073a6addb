/*
 * Puts the catalogue's texts on the measurement window's controls. TextesFenetreMesures first
 * builds a plain list of control name, property and text, choosing some entries by the software
 * installed and the printer's state. MAJTextes then looks up each name under the window and lets
 * Ecrit set the tooltip or caption. The names in the list must therefore match the widgets' object
 * names.
 */
#include "measurements/window/window_texts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "measurements/render/printer_metrics.h"

namespace {
// Fills the entry's placeholder with a line break, for the hints that take one.
QString Formate(int entree) { return FormateTexte(TextesUI[entree], {QStringLiteral("\r\n")}); }

// A caption reaches buttons and labels only; on another kind of widget it does nothing. A hint
// suits them all.
void Ecrit(QWidget* w, const TTexteControle& t) {
  if (t.propriete == TProprieteTexte::Hint) {
    w->setToolTip(t.texte);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(t.texte);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(t.texte);
  }
}
}  // namespace

std::vector<TTexteControle> TextesFenetreMesures(const TLogicielsInstalles& logiciels, bool excelActif) {
  using P = TProprieteTexte;
  std::vector<TTexteControle> t;
  auto hint = [&](const char* nom, QString texte) { t.push_back({QString::fromLatin1(nom), P::Hint, std::move(texte)}); };

  switch (logiciels.officeLibreUtilise) {
    case 0: hint("SBTransfertOOLOCalc", TextesUI[437]); break;
    case 1: hint("SBTransfertOOLOCalc", TextesUI[798]); break;
    default:
      // Both suites found, or neither: the sheet is written for either.
      hint("SBTransfertOOLOCalc", TexteAnnexe(TAnnexe::TransfertCalc));
      break;
  }
  // An inactive Excel button gets a different hint from an active one.
  hint("SBTransfertExcel", excelActif ? TextesUI[439] : Formate(440));
  switch (logiciels.fenra()) {
    case TEtatFenra::Absent: hint("SBTransfertFENRAPRO", Formate(441)); break;
    case TEtatFenra::TropAncien: hint("SBTransfertFENRAPRO", Formate(442)); break;
    case TEtatFenra::Utilisable: hint("SBTransfertFENRAPRO", TextesUI[443]); break;
  }
  hint("SBEnregistrerRW3", Formate(444));
  hint("SBEnregistrerTXT", Formate(445));
  hint("SBEnregistrerPm", Formate(802));
  hint("SBOuvrirPm", Formate(803));
  hint("SBTransfertDirectREG", TextesUI[446]);
  hint("SBFermerGestion", TextesUI[447]);
  // A print button that is off says why.
  switch (ParametresImprimante().etatImprimante) {
    case kImprimanteLue: hint("SBImprimer", TextesUI[448]); break;
    case kImprimanteAbsente: hint("SBImprimer", TextesUI[8]); break;
    default: hint("SBImprimer", Formate(9)); break;
  }
  hint("SBenregistrerImage", TextesUI[449]);
  hint("SBMesuresEcran", TextesUI[450]);
  hint("SBAideExploitation", TextesUI[29]);
  // The zoom actions' hints go to the buttons that run them.
  hint("BitBtnZoomHplus", TextesUI[451]);
  hint("BitBtnZoomHMoins", TextesUI[452]);
  hint("TBZoomExp", Formate(749));
  hint("SBModeBalayage", TextesUI[656]);
  hint("SBModeXY", TextesUI[657]);
  hint("SBModeSpectre", TextesUI[658]);
  hint("SBModeBode", TextesUI[735]);
  const char* bode[] = {"SBBodeGain", "SBBodePhase", "SBBodeNyquist", "SBBodeBlack", "SBFreqLog", "SBFreqLin", "SBGAinDB", "SBH"};
  // The array's order is tied to the catalogue's: entry 699 goes to SBBodeGain, 703 to SBFreqLog
  // and 706 to SBH. Moving a name shifts its hint.
  for (int k = 0; k < 8; ++k) hint(bode[k], Formate(699 + k));
  hint("CBCourbeX", Formate(455));
  // This control has two entries, one for its hint and one for its caption, and each is applied
  // separately.
  t.push_back({QStringLiteral("CBCourbeX"), P::Caption, TextesUI[544]});
  hint("CBVoieAbscisse", Formate(456));
  t.push_back({QStringLiteral("LVoieEnAbscisse"), P::Caption, QStringLiteral("   ") + TextesUI[543]});
  return t;
}

void MAJTextes(QWidget* fiche, const TLogicielsInstalles& logiciels) {
  // The search by name covers nested children too. A name found nowhere is passed over without
  // error, and one shared by several widgets reaches them all.
  for (const TTexteControle& t : TextesFenetreMesures(logiciels, logiciels.msOfficeInstallee))
    for (QWidget* w : fiche->findChildren<QWidget*>(t.controle)) Ecrit(w, t);
}
