// The QL7's emission operations: its tables are codes in the shared output memory.
#include <memory>

#include "devices/ql7/ql7_driver.h"
#include "devices/waveforms/output_tables.h"

namespace {

// Carries out the unit's emission operations by handing each one to a table builder created for
// that single call. The builder is tied to the calling unit, set to the QL7 kind, and given a
// filler that works on the same unit. It is destroyed when the call ends, so a result that must
// last has to end up in the unit or in the caller's reference arguments, not in the builder.
sorties::TTablesSortie TablesQL7(TQL7& unite) {
  return sorties::TTablesSortie(unite, sorties::GenreUnite::QL7,
                                std::make_unique<sorties::TRemplissageCodes>(unite));
}

}  // namespace

void TQL7::PrepareParTemp_UPer(TuPer& uPer1, int SA, int option) {
  TablesQL7(*this).PrepareParTemp_UPer(uPer1, SA, option);
}

// nbPtsG1 and dureeG1 are passed on by reference, so the builder can set them directly in the
// caller's variables.
void TQL7::prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                                double& dureeG1) {
  TablesQL7(*this).prepareParamPts_Uper(SA, per1, nbPtsMin1, nbPtsG1, dureeG1);
}

// The option is dropped here: whatever value the caller gives, the table data are prepared the
// same way, unlike PrepareParTemp_UPer, which forwards it.
void TQL7::prepareDATA_UPer(TuPer& uPer1, int SA, int /*option*/) {
  TablesQL7(*this).prepareDATA_UPer(uPer1, SA);
}

void TQL7::prepareParTemp_UContinue(float uContinue1, int SA) {
  TablesQL7(*this).prepareParTemp_UContinue(uContinue1, SA);
}

void TQL7::prepareDATA_UContinue(float uContinue1, int SA) {
  TablesQL7(*this).prepareDATA_UContinue(uContinue1, SA);
}

void TQL7::prepareParTemp_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesQL7(*this).prepareParTemp_Modulation(uMod, uPor1, SA, false);
}

// The last argument must match the one in prepareParTemp_ModAmpl: false for amplitude, true for
// frequency. Both kinds share one builder function, so a wrong flag would still compile.
void TQL7::prepareDATA_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesQL7(*this).prepareDATA_Modulation(uMod, uPor1, SA, false);
}

void TQL7::prepareParTemp_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesQL7(*this).prepareParTemp_Modulation(uMod, uPor1, SA, true);
}

void TQL7::prepareDATA_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesQL7(*this).prepareDATA_Modulation(uMod, uPor1, SA, true);
}

void TQL7::prepareParTemp_Salves(TuSalve& USalve1, int SA) {
  TablesQL7(*this).prepareParTemp_Salves(USalve1, SA);
}

void TQL7::prepareDATA_Salves(TuSalve& USalve1, int SA) {
  TablesQL7(*this).prepareDATA_Salves(USalve1, SA);
}

void TQL7::prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA) {
  TablesQL7(*this).prepareParTemp_Impulsion(uImp1, SA);
}

void TQL7::prepareDATA_Impulsion(TuImpulsion& uImp1, int SA) {
  TablesQL7(*this).prepareDATA_Impulsion(uImp1, SA);
}

void TQL7::ReprepareEmission(int mg9, int SAUt) { TablesQL7(*this).ReprepareEmission(mg9, SAUt); }

void TQL7::MAJEmissionQL7(int mg1, int voie1, int contexte) {
  TablesQL7(*this).MAJEmissionQL7(mg1, voie1, contexte);
}

// perEm and freqEm go through by reference and may come back changed; ampEm is a copy, so the
// caller's amplitude stays as it was.
void TQL7::EmissionFrequenceBodeZ(long double& perEm, long double& freqEm, long double ampEm,
                                  int SAUt) {
  TablesQL7(*this).EmissionFrequenceBodeZ(perEm, freqEm, ampEm, SAUt);
}

void TQL7::PartageRAMTorva(int mg9, int SAUt) { TablesQL7(*this).PartageRAMTorva(mg9, SAUt); }

void TQL7::PrepareParametresPeriode_Salve(int numSA) {
  TablesQL7(*this).PrepareParametresPeriode_Salve(numSA);
}
