#include "scope/acquisition/record_checks.h"

#include <cstddef>
#include <functional>

namespace {

// One index list over an array of series: the count within the list, every entry below the
// count of series, and the series' back index equal to its position when `posDe` is given.
QString VerifieListe(const char* nom, const TArrayOfInteger& liste, std::int32_t nbListe,
                     std::int32_t nbSeries, std::size_t tailleSeries,
                     const std::function<std::int32_t(std::size_t)>& posDe) {
  if (nbListe < 0 || static_cast<std::size_t>(nbListe) > liste.size())
    return QStringLiteral("%1: count %2 outside its list of %3").arg(nom).arg(nbListe).arg(liste.size());
  if (nbSeries < 0 || static_cast<std::size_t>(nbSeries) > tailleSeries)
    return QStringLiteral("%1: %2 series counted, %3 held").arg(nom).arg(nbSeries).arg(tailleSeries);
  for (std::int32_t k = 0; k < nbListe; ++k) {
    const std::int32_t i = liste[static_cast<std::size_t>(k)];
    if (i < 0 || i >= nbSeries)
      return QStringLiteral("%1[%2] = %3 outside 0..%4").arg(nom).arg(k).arg(i).arg(nbSeries - 1);
    if (posDe && posDe(static_cast<std::size_t>(i)) != k)
      return QStringLiteral("%1[%2] = %3 whose back index is %4")
          .arg(nom).arg(k).arg(i).arg(posDe(static_cast<std::size_t>(i)));
  }
  return {};
}

}  // namespace

QString VerifieListesIndex(const TDonnees& dm) {
  const std::function<std::int32_t(std::size_t)> aucun;
  QString e = VerifieListe("VD", dm.VD, dm.nbVD, dm.nbVM, dm.VM.size(),
                           [&](std::size_t i) { return dm.VM[i].posVD; });
  if (e.isEmpty()) e = VerifieListe("LDX", dm.LDX, dm.nbLDX, dm.nbVD, dm.VD.size(), aucun);
  if (e.isEmpty())
    e = VerifieListe("CDS", dm.CDS, dm.nbCDS, dm.nbVMS, dm.VMS.size(),
                     [&](std::size_t i) { return dm.VMS[i].posVD; });
  if (e.isEmpty()) e = VerifieListe("LDS", dm.LDS, dm.nbLDS, dm.nbCDS, dm.CDS.size(), aucun);
  if (e.isEmpty())
    e = VerifieListe("CDB", dm.CDB, dm.nbCDB, dm.nbCourbesBode, dm.CMB.size(),
                     [&](std::size_t i) { return dm.CMB[i].posCDB; });
  if (e.isEmpty()) e = VerifieListe("LDB", dm.LDB, dm.nbLDB, dm.nbCDB, dm.CDB.size(), aucun);
  if (e.isEmpty())
    e = VerifieListe("CDZ", dm.CDZ, dm.nbCDZ, dm.nbCourbesZ, dm.CMZ.size(),
                     [&](std::size_t i) { return dm.CMZ[i].posCDZ; });
  if (e.isEmpty()) e = VerifieListe("LDZ", dm.LDZ, dm.nbLDZ, dm.nbCDZ, dm.CDZ.size(), aucun);
  return e;
}

QString VerifieEnregistrementStocke(const TDonnees& dm) {
  if (dm.trameADess != 0) return QStringLiteral("trameADess = %1").arg(dm.trameADess);
  if (dm.nbPtsDo[1] != 0) return QStringLiteral("nbPtsDo[1] = %1").arg(dm.nbPtsDo[1]);
  if (dm.nbVM < 0 || static_cast<std::size_t>(dm.nbVM) > dm.VM.size())
    return QStringLiteral("nbVM = %1 of %2").arg(dm.nbVM).arg(dm.VM.size());
  for (std::int32_t i = 0; i < dm.nbVM; ++i) {
    const TVoieMesuree& v = dm.VM[static_cast<std::size_t>(i)];
    if (!v.tvA[1].empty()) return QStringLiteral("VM[%1]: frame 1 holds samples").arg(i);
    if (static_cast<std::int64_t>(v.tvA[0].size()) != dm.nbPtsDo[0])
      return QStringLiteral("VM[%1]: %2 samples, %3 counted").arg(i).arg(v.tvA[0].size()).arg(dm.nbPtsDo[0]);
  }
  for (std::int32_t i = 0; i < dm.nbVMS && static_cast<std::size_t>(i) < dm.VMS.size(); ++i)
    if (!dm.VMS[static_cast<std::size_t>(i)].tvA[1].empty())
      return QStringLiteral("VMS[%1]: frame 1 holds samples").arg(i);
  return {};
}

QString VerifieTrames(const TDonnees& dm) {
  for (std::int32_t t : {dm.trame, dm.trameAMemo, dm.trameADess})
    if (t != 0 && t != 1) return QStringLiteral("frame index %1").arg(t);
  if (dm.nbVM < 0 || static_cast<std::size_t>(dm.nbVM) > dm.VM.size())
    return QStringLiteral("nbVM = %1 of %2").arg(dm.nbVM).arg(dm.VM.size());
  for (std::int32_t i = 0; i < dm.nbVM; ++i)
    for (int t = 0; t < 2; ++t)
      if (static_cast<std::int64_t>(dm.VM[static_cast<std::size_t>(i)].tvA[t].size()) < dm.nbPtsDo[t])
        return QStringLiteral("VM[%1]: frame %2 shorter than %3").arg(i).arg(t).arg(dm.nbPtsDo[t]);
  return {};
}
