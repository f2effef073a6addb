// The scale labels written on the screen: time per division and sensitivities.
#include <array>

#include "foundation/numbers.h"
#include "foundation/scientific_labels.h"
#include "platform/numerics.h"
#include "scope/display/scope_display.h"
#include "scope/display/scope_tables.h"

// Writes one row of labels, a division apart, and does nothing outside the sweep and XY modes.
void TAffichageOscillo::dessineEchelles(platform::TCanvas& canvas1) {
  const int m = DM1.modeGeneral;
  if (m != mgBalayage && m != mgXY) return;
  canvas1.SelectClipRgn(std::nullopt);
  canvas1.Font.Name = QStringLiteral("Arial");
  canvas1.Font.SetSize(10);
  canvas1.Font.Style = {};
  const int h = canvas1.TextHeight(QStringLiteral("tp"));
  const TEcranOscillo& e = EcranO;
  // Above 10 vertical divisions the labels stand two divisions apart instead of one.
  const float a = e.nbDivVO <= 10 ? 1.0f : 2.0f;
  // With ppdOv 50 and a text height of 16, y lies 33 px above mSupO + posYO + hauGO, which leaves
  // 17 px of the division on either side of the text.
  const int y = platform::Round32((e.ppdOv - h) / 2.0f - e.ppdOv) + e.mSupO + e.posYO + e.hauGO;
  auto xDiv = [&](float divisions) { return platform::Round32(divisions * e.ppdOh) + e.mGauO + e.posXO; };
  auto ecrit = [&](int x, platform::TColor cl, const QString& texte) {
    EcritEtiquette(canvas1, x, y, 0, 0, 0, 2, cl, -1002, platform::clBlack, texte);
  };
  auto texteSensibilite = [&](int k) {
    const auto kk = static_cast<std::size_t>(k);
    const float s = kk < etat.sensibilites.size() ? etat.sensibilites[kk] : 0.0f;
    // A missing or zero vernier counts as 1, so the division below is defined: 2 V with a vernier
    // of 2.5 reads 0.8 V.
    const float co = kk < etat.coDecalSens.size() && etat.coDecalSens[kk] != 0 ? etat.coDecalSens[kk] : 1.0f;
    return FormateNombre(3, 4, static_cast<long double>(s) / co) + QStringLiteral("V");
  };
  const auto& actifs = etat.CnxActifsBalXY;
  if (m == mgBalayage) {
    ecrit(xDiv(a), platform::clWhite,
          FormateNombre(3, 4, static_cast<long double>(TempsParDivision(DM1.idxBalayageDo)) / DM1.decalBalDo) +
              QStringLiteral("s"));
    // The time label holds division a, so the channels start at 2a: with a = 1, three channels
    // stand at 2, 3 and 4.
    for (std::size_t i = 0; i < actifs.size(); ++i)
      ecrit(xDiv((static_cast<float>(i) + 2) * a), couleurVoie(actifs[i]), texteSensibilite(actifs[i]));
  } else {
    const QString sAbs = QStringLiteral("Abs:");
    const QString sOrd = QStringLiteral("Ord:");
    // Starting 1.3 text widths before division 2a, the title ends 0.3 of its width short of the
    // value written there.
    ecrit(platform::Round32(2 * a * e.ppdOh - 1.3f * canvas1.TextWidth(sAbs)) + e.mGauO + e.posXO,
          platform::clWhite, sAbs);
    ecrit(platform::Round32(4 * a * e.ppdOh - 1.3f * canvas1.TextWidth(sOrd)) + e.mGauO + e.posXO,
          platform::clWhite, sOrd);
    const int abs = curseurs.CanalAbsPhys;
    ecrit(xDiv(2 * a), couleurVoie(abs), texteSensibilite(abs));
    for (std::size_t i = 0; i < actifs.size(); ++i) {
      if (actifs[i] == abs) continue;  // its place stays empty
      ecrit(xDiv((static_cast<float>(i) + 3) * a), couleurVoie(actifs[i]), texteSensibilite(actifs[i]));
    }
  }
}
