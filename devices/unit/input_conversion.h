#pragma once
// The conversion of one input's codes into volts, as the unit's calibration stands at one
// moment. A unit hands it out for an input; a frame takes it once for a read and applies it to
// every code of that input without looking the calibration up again. A unit's Ux(input, code)
// applies the same conversion to one code, so both always give the same volts.
class TCentrale;

class TConversionEntree {
 public:
  TConversionEntree() = default;  // 0 V, as Nulle()
  // 0 V whatever the code (an input the unit does not describe).
  static TConversionEntree Nulle() { return TConversionEntree(Forme::Nulle); }
  // gain × code + offset, in double precision.
  static TConversionEntree Affine(double gain, double offset) {
    TConversionEntree c(Forme::Affine);
    c.gain_ = gain;
    c.offset_ = offset;
    return c;
  }
  // gain × code + offset held within ±borne.
  static TConversionEntree Bornee(double gain, double offset, double borne) {
    TConversionEntree c = Affine(gain, offset);
    c.forme_ = Forme::Bornee;
    c.borne_ = borne;
    return c;
  }
  // gain × code + offset worked out in single precision.
  static TConversionEntree Simple(float gain, float offset) {
    TConversionEntree c(Forme::Simple);
    c.gainSimple_ = gain;
    c.offsetSimple_ = offset;
    return c;
  }
  // gain × code + offset worked out in extended precision, then given as a double.
  static TConversionEntree Etendue(float gain, float offset) {
    TConversionEntree c = Simple(gain, offset);
    c.forme_ = Forme::Etendue;
    return c;
  }
  // Whatever the unit's Ux gives for the input, asked code by code: a unit without a
  // conversion of its own.
  static TConversionEntree ParUnite(TCentrale& unite, int entree) {
    TConversionEntree c(Forme::ParUnite);
    c.unite_ = &unite;
    c.entree_ = entree;
    return c;
  }

  // Inlined even where the build inlines nothing else: it runs for every sample.
  [[gnu::always_inline]] double operator()(int code) const {
    switch (forme_) {
      case Forme::Nulle: return 0.0;
      case Forme::Affine: return code * gain_ + offset_;
      case Forme::Bornee: {
        // std::clamp's comparisons, written out.
        const double valeur = code * gain_ + offset_;
        const double bas = valeur < -borne_ ? -borne_ : valeur;
        return borne_ < bas ? borne_ : bas;
      }
      case Forme::Simple: return code * gainSimple_ + offsetSimple_;
      case Forme::Etendue:
        return static_cast<double>(static_cast<long double>(code) * gainSimple_ + offsetSimple_);
      case Forme::ParUnite: return UxDeLUnite(code);
    }
    return 0.0;
  }

 private:
  enum class Forme { Nulle, Affine, Bornee, Simple, Etendue, ParUnite };
  explicit TConversionEntree(Forme forme) : forme_(forme) {}
  double UxDeLUnite(int code) const;

  Forme forme_ = Forme::Nulle;
  double gain_ = 0.0;
  double offset_ = 0.0;
  double borne_ = 0.0;
  float gainSimple_ = 0.0f;
  float offsetSimple_ = 0.0f;
  TCentrale* unite_ = nullptr;
  int entree_ = 0;
};
