#pragma once
// The scope window and what the unit offers around its channels: the sensors plugged into the
// inputs (the start-up check and the poll) and, for the sound card, the audio inputs of the
// computer, which come and go while the program runs. The window's operations are in
// sensor_detection.cpp; the rules below are what they decide, without the window.
#include <QString>
#include <array>
#include <vector>

#include "devices/unit/unit_records.h"

// The inputs that carry a sensor at start-up, as the message names them: their digits side by
// side (sensors on inputs 1 and 3 give "13"); empty when none counts. On the QL7 (unit type 1)
// the identifiers 33, 38, 39, 43, 45 and 66 count only on inputs 1 and 3; on the Telmar unit
// (type 3) every identifier but 0 and 69 counts; other units have no such check.
QString TexteCapteursPresents(int typeCentrale, const std::vector<int>& capteurs);

// Which audio input feeds each of the four scope channels after the inputs changed, and whose
// settings it takes.
struct TAffectationAudio {
  std::array<int, 4> entree{-1, -1, -1, -1};   // index in the input list; -1: none
  std::array<int, 4> reglage{-1, -1, -1, -1};  // saved record restored; -1: default settings
};

// The saved channel records in order: each takes the input of the same device and device
// channel that no earlier record took, for the next scope channel; the inputs left over follow
// in list order with default settings; the channels left over get no input. The inputs' assignee
// flags say afterwards which were given by a record.
TAffectationAudio AffecteEntreesAudio(std::vector<TVoieDeMicro>& entrees,
                                      const std::array<TReglagesVoiesAudioPm, 4>& sauves);

// The quantity name of scope channel k fed by an audio input: "u[k M]" with the channel's own
// number.
QString GrandeurVoieAudio(int canal);
