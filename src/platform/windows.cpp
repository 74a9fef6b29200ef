/*
 * Provides the platform functions on Windows, mostly as thin calls to the system. Events are
 * kernel handles passed as void pointers, so CloseEvent must get what NewEvent returned. The
 * system family, clock rate and trace sink each have a fallback result for when the system does
 * not supply them.
 */
#include <windows.h>

#include <bit>

#include "platform/platform.h"

// The runtime's start-up builds the static objects; nothing is left to do here.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

namespace Ixo2::platform {

SystemFamily GetSystemFamily() {
  // Early systems know only the short form of the record.
  for (const DWORD size : {sizeof(OSVERSIONINFOEXW), sizeof(OSVERSIONINFOW)}) {
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = size;
    // A refused size moves on to the shorter record. The platform id lies in the part that both
    // records share, so it can be read after either call. If both sizes are refused, the family is
    // Unknown.
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) continue;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return SystemFamily::Windows9x;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT ? SystemFamily::WindowsNt : SystemFamily::Other;
  }
  return SystemFamily::Unknown;
}

bool HasProcessorFeature(ProcessorFeature feature) {
  switch (feature) {
    // Every 64-bit processor has MMX, though some systems deny it to 64-bit programs.
    case ProcessorFeature::Mmx: return sizeof(void*) == 8 || IsProcessorFeaturePresent(PF_MMX_INSTRUCTIONS_AVAILABLE);
    case ProcessorFeature::Sse: return IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE);
    case ProcessorFeature::Sse2: return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE);
  }
  return false;
}

uint32_t ProcessorCount() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return system.dwNumberOfProcessors;
}

std::optional<uint32_t> ProcessorClockMHz() {
  constexpr wchar_t kFirstProcessor[] = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFirstProcessor, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD megahertz = 0;
  DWORD size = sizeof megahertz;
  const auto result = RegQueryValueExW(key, L"~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&megahertz), &size);
  // The key is closed before the result is tested, so a missing value does not leak the handle.
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  return megahertz;
}

void PinThisThread(uint32_t index) {
  DWORD_PTR allowed = 0, all = 0;
  // A zero mask must stop here, since the remainder below would divide by zero. Windows reports
  // zero when the process has threads in several processor groups.
  if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &all) || allowed == 0) return;
  // Each step clears the lowest set bit. With a mask of binary 11010 and index 5, 5 % 3 = 2 bits
  // are cleared, which leaves 10000 and picks processor 4.
  for (uint32_t toSkip = index % std::popcount(allowed); toSkip > 0; --toSkip) allowed &= allowed - 1;
  SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << std::countr_zero(allowed));
}

int ThisThreadPriority() { return GetThreadPriority(GetCurrentThread()); }

void SetThisThreadPriority(int priority) { SetThreadPriority(GetCurrentThread(), priority); }

void* NewEvent(_SECURITY_ATTRIBUTES* attributes, bool manualReset, bool signalled, const wchar_t* name) {
  // If an event of this name already exists, the system opens that one and ignores manualReset and
  // signalled.
  return CreateEventW(attributes, manualReset, signalled, name);
}

void CloseEvent(void* event) { CloseHandle(event); }

void SignalEvent(void* event) { SetEvent(event); }

void AwaitEvent(void* event) { WaitForSingleObject(event, INFINITE); }

void WriteToDebugger(const char* text) { OutputDebugStringA(text); }

TraceSink LoadTraceSink() {
  const HMODULE library = LoadLibraryW(L"Murvik.dll");
  // The export is looked up by its decorated C++ name. The library is not freed, so the pointer
  // stays valid.
  return library ? std::bit_cast<TraceSink>(GetProcAddress(library, "?wPrintf@@YAXIIPBGZZ")) : nullptr;
}

}  // namespace Ixo2::platform
