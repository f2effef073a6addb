#pragma once
// The audio renderer block (`TAudioRenderer`): plays its stream on the machine's sound output
// with a volume in hundredths of a decibel (0 full volume, -10000 silence). The sound output is
// the engine's automatic choice; the configuration PELMORAX_AUDIO_OUTPUT=none (or
// SetSortieAudioMuette, for tests) replaces it by a sink that plays nothing, for machines without
// any sound output.
//
// No part of the program plays sound: nothing in it creates this block; only the tests build it.
#include "platform/media/filter_block.h"

class TAudioRenderer : public TBlocFiltre {
 public:
  TAudioRenderer(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);
  ~TAudioRenderer() override;

  float VdB = 100;    // last volume asked, 0 to 100
  int LVolume = 0;    // last volume set, hundredths of a decibel

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT Action(int typeAction) override;
  // VdB1 0 to 100: LVolume := VdB1 * 100 - 10000; a volume above 0 dB is refused.
  HRESULT Volume(int VdB1);
  // The volume given to the sound output (hundredths of a decibel); refuses values above 0.
  HRESULT put_Volume(int lVolume);
  static void SetSortieAudioMuette(bool muette);
  // True when the sound output is replaced by a sink that plays nothing.
  static bool SortieAudioMuette();
  // The gain of the engine's volume element (1 full volume, 0 silence).
  double Gain() const;

 private:
  GstElement* volume_ = nullptr;  // inside the bin
};
