#pragma once

#include <cstdint>

namespace Ixo2 {

/// The result of an operation. Each operation's header lists the values it returns, and names those that are its own.
/// A call that is refused has written nothing.
using Status = int32_t;

inline constexpr Status kOk = 0;
inline constexpr Status kMissingMemory = 1;       ///< No image, an invalid image, or a plane without memory.
inline constexpr Status kUnsupportedPacking = 2;  ///< A pixel packing or a pitch that the kernel cannot walk.
inline constexpr Status kNegativeWidth = 3;       ///< A width with bit 31 set.
inline constexpr Status kUnsupportedFormat = 4;   ///< A format, format pair or style that the operation lacks.
inline constexpr Status kUnsupportedVariant = 5;  ///< A conversion variant that is unknown or needs a better processor.
inline constexpr Status kNoProcessorRecord = 72;  ///< The processor-feature record could not be built.
inline constexpr Status kUnknownStyle = 100;      ///< A processing style that the operation does not know.
inline constexpr Status kExceptionCaught = 100;   ///< The call failed inside, for lack of memory, say.

/// The extended codes are 0x80000000 | n, and so negative.
constexpr Status ExtendedStatusCode(uint32_t n) { return static_cast<Status>(0x80000000u | n); }

inline constexpr Status kErrorCatastrophicFailure = ExtendedStatusCode(0x00);
inline constexpr Status kErrorNotImplemented = ExtendedStatusCode(0x01);
inline constexpr Status kErrorOutOfMemory = ExtendedStatusCode(0x02);
inline constexpr Status kErrorInvalidArgument = ExtendedStatusCode(0x03);
inline constexpr Status kErrorNoSuchInterface = ExtendedStatusCode(0x04);
inline constexpr Status kErrorInvalidPointer = ExtendedStatusCode(0x05);
inline constexpr Status kErrorInvalidHandle = ExtendedStatusCode(0x06);
inline constexpr Status kErrorOperationAborted = ExtendedStatusCode(0x07);
inline constexpr Status kErrorUnspecifiedError = ExtendedStatusCode(0x08);
inline constexpr Status kErrorAccessDenied = ExtendedStatusCode(0x09);
inline constexpr Status kErrorVersionCheckFailed = ExtendedStatusCode(0x0A);
inline constexpr Status kErrorNotInitialized = ExtendedStatusCode(0x0B);
inline constexpr Status kErrorTaskNotRunning = ExtendedStatusCode(0x0C);
inline constexpr Status kErrorArgumentOutOfRange = ExtendedStatusCode(0x0D);
inline constexpr Status kErrorDuplicateEntry = ExtendedStatusCode(0x0E);
inline constexpr Status kErrorObjectNotFound = ExtendedStatusCode(0x0F);
inline constexpr Status kErrorImageNotValid = ExtendedStatusCode(0x10);
inline constexpr Status kErrorMessageNotSent = ExtendedStatusCode(0x11);
inline constexpr Status kErrorTooManyElements = ExtendedStatusCode(0x12);
inline constexpr Status kErrorThreadCreationFailed = ExtendedStatusCode(0x13);
inline constexpr Status kErrorRenderingCancelled = ExtendedStatusCode(0x14);
inline constexpr Status kErrorRenderSubsystemFailed = ExtendedStatusCode(0x15);
inline constexpr Status kErrorFrameNotAvailable = ExtendedStatusCode(0x16);
inline constexpr Status kErrorAlreadyInitialized = ExtendedStatusCode(0x17);
inline constexpr Status kErrorSemaphoreCreationFailed = ExtendedStatusCode(0x18);
inline constexpr Status kErrorConversionFailed = ExtendedStatusCode(0x19);
inline constexpr Status kErrorAlgorithmFailed = ExtendedStatusCode(0x1A);
inline constexpr Status kErrorInitializationFailed = ExtendedStatusCode(0x1B);
inline constexpr Status kErrorUnknownFormat = ExtendedStatusCode(0x1C);
inline constexpr Status kErrorMemoryLockFailed = ExtendedStatusCode(0x1D);
inline constexpr Status kErrorPageTableFailed = ExtendedStatusCode(0x1E);
inline constexpr Status kErrorFormatNotSupported = ExtendedStatusCode(0x1F);
inline constexpr Status kErrorNothingToDo = ExtendedStatusCode(0x20);

}  // namespace Ixo2
