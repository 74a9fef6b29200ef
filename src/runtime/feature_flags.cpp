/*
 * Answers whether MMX, SSE and SSE2 may be used, from one atomic state per feature. The system's
 * answer is kept, while the level cap is consulted on each query.
 */
#include "runtime/feature_flags.h"

#include <atomic>

#include "platform/platform.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

class FeatureFlag {
 public:
  constexpr FeatureFlag(platform::ProcessorFeature feature, CPUinstructionSetEnum level)
      : feature_(feature), level_(level) {}

  bool IsPresent() {
    if (state_ == State::NotAsked) {
      Replace(State::NotAsked, platform::HasProcessorFeature(feature_) ? State::Present : State::Missing);
    }
    return state_ == State::Present && ProcessorLevelCap() >= level_;
  }

  void Enable(bool on) {
    if (on) {
      // Goes back to NotAsked, so the next query asks the system again; a feature that is not
      // switched off keeps its state.
      Replace(State::SwitchedOff, State::NotAsked);
    } else {
      state_ = State::SwitchedOff;
    }
  }

 private:
  enum class State { NotAsked, SwitchedOff, Missing, Present };

  // Changes the state only if it is still `from`, so an answer arriving late cannot undo a
  // concurrent switch-off.
  void Replace(State from, State to) { state_.compare_exchange_strong(from, to); }

  platform::ProcessorFeature feature_;
  CPUinstructionSetEnum level_;
  std::atomic<State> state_ = State::NotAsked;
};

// Constant initialization makes the flags usable from the constructors of other static objects.
constinit FeatureFlag mmx(platform::ProcessorFeature::Mmx, CPUinstructionSetEnum::Mmx);
constinit FeatureFlag sse(platform::ProcessorFeature::Sse, CPUinstructionSetEnum::Sse);
constinit FeatureFlag sse2(platform::ProcessorFeature::Sse2, CPUinstructionSetEnum::Sse2);

}  // namespace

bool IsMMXpresent() { return mmx.IsPresent(); }
bool IsSSEpresent() { return sse.IsPresent(); }
bool IsSSE2present() { return sse2.IsPresent(); }

void EnableMMX(bool on) { mmx.Enable(on); }
void EnableSSE(bool on) { sse.Enable(on); }
void EnableSSE2(bool on) { sse2.Enable(on); }

}  // namespace Ixo2
