#pragma once

#include <cstdint>

#include "ixo2/export.h"

namespace Ixo2 {

/// A transfer curve, with g for its exponent.
enum class TypeOfGamma : int32_t {
  Linear = 0,
  Power = 1,          ///< x^g.
  Bt709 = 2,          ///< 4.5 x below 0.018, then 1.099 x^g - 0.099. Outside 0..1 it gives x.
  Bt709Inverse = 3,   ///< x / 4.5 below 0.0812, then ((x + 0.099) / 1.099)^g. Outside 0..1 it gives x.
  Bt709Extended = 4,  ///< The same two, continued beyond 0..1.
  Bt709InverseExtended = 5,
};

/// A transfer curve and its exponent. An unknown type counts as Linear.
class IXO2_API GammaCorrection {
 public:
  explicit GammaCorrection(TypeOfGamma type);

  /// Takes the type's own exponent: 0.45 for BT.709, 1 / 0.45 for its inverse, and 1 for Power.
  void SetType(TypeOfGamma type);
  void SetType(TypeOfGamma type, double exponent);

  double Evaluate(double x) const;

 private:
  TypeOfGamma type_ = TypeOfGamma::Linear;
  double exponent_ = 1;
};

}  // namespace Ixo2
