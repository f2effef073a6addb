#pragma once
// The calibration of the board itself: the elements of the library's copy of the parameter block
// read and changed as text, the copy written back to the board, and the programming of the USB
// chip of a new board so that it presents itself as a Telmar unit. These serve the maker's
// calibration and production tools.
#include <string>

namespace telmar {

class TEtalonnageCarte {
 public:
  TEtalonnageCarte() = delete;

  // Elements of the parameter block.
  static constexpr int kGainEntree = 0;  // inputs 0 to 3, slot chosen by the calibre
  static constexpr int kOffsetEntree = 1;
  static constexpr int kNumeroSerie = 2;  // 16 characters
  static constexpr int kDateCalibration = 3;
  static constexpr int kGainSortie = 4;  // outputs 16 and 17
  static constexpr int kOffsetSortie = 5;

  // The description of a blank USB chip, as the chip's maker programs it.
  static constexpr const char* kDescriptionVierge = "FT232R USB UART";
  static constexpr const char* kErreurAcces = "Impossible d'accéder à la carte";
  static constexpr const char* kErreurProgrammation = "Impossible de programmer le FTDI";

  // An element as text (8-bit). 0; -1 when the block cannot be read from the board; -2 for a
  // channel the element does not have. Another element leaves the text as it is.
  static int LectureValeurElement(int elementALire, int indiceNumeroVoie, int calibreVoie,
                                  std::string& valeurElement);
  // Changes one element of the copy. 0; -2 bad channel; -3 calibre without a slot; -4 a number
  // text that is not a number. A refused change leaves the copy as it was.
  static int AffecteValeurElement(const std::string& valeurElement, int elementAEcrire,
                                  int indiceNumeroVoie, int calibreVoie);
  // Writes the copy to the board ("Y").
  static void CalibreEntree();
  // Programs the only blank chip of the machine with the identity of the plain unit, or of the
  // Vardo variant when the type text starts with "B". 0 when programmed; -1 when there is not
  // exactly one blank chip or it cannot be opened; -2 when the programming failed. The message
  // is the French text of the failure, empty on success.
  static int ProgrammeFTDIVierge(const std::string& strTypeCentrale, std::string& message);

  // The input slot of a calibre value (0: the sensor slot 4; 1, 10, 15, 30: slots 0 to 3; any
  // other: slot 1).
  static int SlotCalibre(int calibreVoie);
};

}  // namespace telmar
