/*
 * Evaluates a transfer curve chosen by type and exponent. Every way of setting the type ends in
 * the two-argument SetType, so Evaluate only ever meets a known type.
 */
#include "ixo2/gamma_correction.h"

#include <cmath>

#include "adjust/transfer_curve.h"

namespace Ixo2 {
namespace {

using namespace adjust;

double OwnExponent(TypeOfGamma type) {
  constexpr double kBt709Exponent = 0.45;
  switch (type) {
    case TypeOfGamma::Bt709:
    case TypeOfGamma::Bt709Extended: return kBt709Exponent;
    case TypeOfGamma::Bt709Inverse:
    case TypeOfGamma::Bt709InverseExtended: return 1 / kBt709Exponent;
    // Power also lands here, and so is the identity until an exponent is given.
    default: return 1;
  }
}

}  // namespace

GammaCorrection::GammaCorrection(TypeOfGamma type) { SetType(type); }

void GammaCorrection::SetType(TypeOfGamma type) { SetType(type, OwnExponent(type)); }

void GammaCorrection::SetType(TypeOfGamma type, double exponent) {
  // Relies on Linear being the first enumerator and Bt709InverseExtended the last. For an unknown
  // type the caller's exponent is dropped too.
  const bool known = type >= TypeOfGamma::Linear && type <= TypeOfGamma::Bt709InverseExtended;
  type_ = known ? type : TypeOfGamma::Linear;
  exponent_ = known ? exponent : 1;
}

double GammaCorrection::Evaluate(double x) const {
  switch (type_) {
    case TypeOfGamma::Linear: return x;
    // A negative x with a fractional exponent gives NaN.
    case TypeOfGamma::Power: return std::pow(x, exponent_);
    case TypeOfGamma::Bt709: return IsFraction(x) ? Rec709Extended(x, exponent_) : x;
    case TypeOfGamma::Bt709Inverse: return IsFraction(x) ? Rec709InverseExtended(x, exponent_) : x;
    case TypeOfGamma::Bt709Extended: return Rec709Extended(x, exponent_);
    case TypeOfGamma::Bt709InverseExtended: return Rec709InverseExtended(x, exponent_);
  }
  return 0;
}

}  // namespace Ixo2
