#pragma once

// Processor features for code that belongs to no class with a processor record. Each is asked of the system once.
namespace Ixo2 {

bool IsMMXpresent();
bool IsSSEpresent();
bool IsSSE2present();

/// A feature that is switched off counts as missing.
void EnableMMX(bool on);
void EnableSSE(bool on);
void EnableSSE2(bool on);

}  // namespace Ixo2
