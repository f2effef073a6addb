// The K4's emission operations: one output, whose table of codes spans the acquisition window.
#include <memory>

#include "devices/k4/k4_driver.h"
#include "devices/waveforms/output_tables.h"

namespace {

// Builds a new tables object around this driver for each call and lets it go when the call ends.
// Nothing kept inside that object survives from a prepareParTemp step to the matching prepareDATA
// step, so whatever the second step needs must live in the driver or in the arguments.
sorties::TTablesSortie TablesK4(TTORVAK4& unite) {
  // The unique_ptr hands the code filler over to the tables object, so nothing here has to free
  // it.
  return sorties::TTablesSortie(unite, sorties::GenreUnite::K4,
                                std::make_unique<sorties::TRemplissageCodes>(unite));
}

}  // namespace

void TTORVAK4::PrepareParTemp_UPer(TuPer& uPer1, int SA, int option) {
  TablesK4(*this).PrepareParTemp_UPer(uPer1, SA, option);
}

// The point count and the duration come back through the two references, which are passed on
// untouched.
void TTORVAK4::prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                                    double& dureeG1) {
  TablesK4(*this).prepareParamPts_Uper(SA, per1, nbPtsMin1, nbPtsG1, dureeG1);
}

// The option is dropped here, whereas PrepareParTemp_UPer passes it on; a different option
// therefore has no effect on this step by itself.
void TTORVAK4::prepareDATA_UPer(TuPer& uPer1, int SA, int /*option*/) {
  TablesK4(*this).prepareDATA_UPer(uPer1, SA);
}

void TTORVAK4::prepareParTemp_UContinue(float uContinue1, int SA) {
  TablesK4(*this).prepareParTemp_UContinue(uContinue1, SA);
}

void TTORVAK4::prepareDATA_UContinue(float uContinue1, int SA) {
  TablesK4(*this).prepareDATA_UContinue(uContinue1, SA);
}

// Amplitude and frequency modulation share one routine, and its last argument tells them apart:
// false for amplitude, true for frequency. The prepareParTemp and prepareDATA calls of one kind
// must pass the same value.
void TTORVAK4::prepareParTemp_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesK4(*this).prepareParTemp_Modulation(uMod, uPor1, SA, false);
}

void TTORVAK4::prepareDATA_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesK4(*this).prepareDATA_Modulation(uMod, uPor1, SA, false);
}

void TTORVAK4::prepareParTemp_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesK4(*this).prepareParTemp_Modulation(uMod, uPor1, SA, true);
}

void TTORVAK4::prepareDATA_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesK4(*this).prepareDATA_Modulation(uMod, uPor1, SA, true);
}

void TTORVAK4::prepareParTemp_Salves(TuSalve& USalve1, int SA) {
  TablesK4(*this).prepareParTemp_Salves(USalve1, SA);
}

void TTORVAK4::prepareDATA_Salves(TuSalve& USalve1, int SA) {
  TablesK4(*this).prepareDATA_Salves(USalve1, SA);
}

void TTORVAK4::prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA) {
  TablesK4(*this).prepareParTemp_Impulsion(uImp1, SA);
}

void TTORVAK4::prepareDATA_Impulsion(TuImpulsion& uImp1, int SA) {
  TablesK4(*this).prepareDATA_Impulsion(uImp1, SA);
}

void TTORVAK4::ReprepareEmission(int mg9, int SAUt) {
  TablesK4(*this).ReprepareEmission(mg9, SAUt);
}

void TTORVAK4::PartageRAMTorva(int mg9, int SAUt) { TablesK4(*this).PartageRAMTorva(mg9, SAUt); }

void TTORVAK4::PrepareParametresPeriode_Salve(int numSA) {
  TablesK4(*this).PrepareParametresPeriode_Salve(numSA);
}
